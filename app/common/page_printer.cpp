// The one page printer of the program and its page set-up.
#include "common/page_printer.h"

#include "common/message_box.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

QPrinter& SharedPagePrinter()
{
    // Never deleted: a printer outliving the application object would tear down after the
    // platform it prints through.
    static QPrinter* const printer = [] {
        auto* made = new QPrinter(QPrinter::HighResolution);
        // The print job's title, and the name the dialog proposes for a PDF file.
        made->setDocName(AppTitle);
        // The pictures are laid out for Letter.
        made->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        made->setFullPage(true);
        return made;
    }();
    return *printer;
}

void ShowPageSetup(QWidget* parent)
{
    QPrintDialog dialog(&SharedPagePrinter(), parent);
    dialog.setObjectName(QStringLiteral("PageSetup"));
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    // Every print is one page: there is no range to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
                      | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog keeps a choice and prints nothing: its accepting button says OK, in the words
    // of the toolkit's own OK buttons.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    }
    dialog.exec();
}

void CopyPrintChoice(const QPrinter& chosen, QPrinter& printer)
{
    printer.setOutputFormat(chosen.outputFormat());
    if (chosen.outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(chosen.printerName());
    printer.setOutputFileName(chosen.outputFileName());
    printer.setPageLayout(chosen.pageLayout());
    printer.setFullPage(true);
}

void TakePageSetupChoice(QPrinter& printer)
{
    CopyPrintChoice(SharedPagePrinter(), printer);
}
