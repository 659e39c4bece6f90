// The Page Setup dialog answered through the widgets Qt's print dialog is made of.
#include "page_setup_answer.h"

#include "modal_answerer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

template <typename Control>
Control* Named(QDialog* dialog, const char* name)
{
    return dialog->findChild<Control*>(QLatin1String(name));
}

QPushButton* ButtonOf(QDialog* dialog, QDialogButtonBox::StandardButton which)
{
    // The dialog's own button box, not one of a page inside it.
    for (auto* buttons : dialog->findChildren<QDialogButtonBox*>()) {
        if (buttons->window() == dialog && buttons->button(which) != nullptr)
            return buttons->button(which);
    }
    return nullptr;
}

// Clicks `button` from the dialog's own loop, so that what the click opens, a nested dialog or
// a question, is met by the answerer's next poll; `done` runs once the click has returned.
void ClickLater(QPushButton* button, const std::function<void()>& done)
{
    QTimer::singleShot(0, button, [button, done] {
        QTest::mouseClick(button, Qt::LeftButton);
        done();
    });
}

} // namespace

PageSetupShown AnswerPageSetup(ModalAnswerer& answerer, const PageSetupChoice& choice,
                               const std::function<void()>& open)
{
    PageSetupShown shown;
    // Each step is taken from the dialog's own loop: the printer list and the file name, then
    // the properties with the paper and the orientation, then OK or Cancel. While a click is
    // on its way the answer waits.
    enum class Step { Printer, Properties, Close, Closed, Waiting } step = Step::Printer;
    const auto then = [&step](Step next) { return [&step, next] { step = next; }; };
    answerer.SetDialogHandler([&](QDialog* dialog) {
        auto* printDialog = qobject_cast<QPrintDialog*>(dialog);
        if (printDialog != nullptr && step == Step::Printer) {
            shown.title = printDialog->windowTitle();
            shown.objectName = printDialog->objectName();
            auto* printers = Named<QComboBox>(dialog, "printers");
            auto* file = Named<QLineEdit>(dialog, "filename");
            for (int k = 0; k < printers->count(); ++k)
                shown.printers.append(printers->itemText(k));
            shown.fileName = file->text();
            shown.okText = ButtonOf(dialog, QDialogButtonBox::Ok)->text();
            if (!choice.pdf.isEmpty()) {
                QTest::keyClick(printers, Qt::Key_End);
                file->selectAll();
                QTest::keyClicks(file, choice.pdf);
            }
            step = Step::Properties;
            ClickLater(Named<QPushButton>(dialog, "properties"), [] {});
        } else if (printDialog != nullptr && step == Step::Close) {
            if (choice.look)
                choice.look(dialog);
            step = Step::Waiting;
            shown.answered = true;
            const auto answer = choice.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
            ClickLater(ButtonOf(dialog, answer), then(Step::Closed));
        } else if (printDialog != nullptr && step == Step::Closed) {
            // Still open after its OK: it refused the choice (and said why in a box).
            shown.answered = false;
            dialog->reject();
        } else if (auto* paper = Named<QComboBox>(dialog, "pageSizeCombo");
                   paper != nullptr && step == Step::Properties) {
            shown.paper = paper->currentText();
            shown.portrait = Named<QRadioButton>(dialog, "portrait")->isChecked();
            paper->setCurrentIndex(paper->findText(QPageSize(choice.paper).name()));
            const char* orientation = choice.orientation == QPageLayout::Portrait ? "portrait" : "landscape";
            QTest::keyClick(Named<QRadioButton>(dialog, orientation), Qt::Key_Space);
            if (choice.look)
                choice.look(dialog);
            step = Step::Waiting;
            ClickLater(ButtonOf(dialog, QDialogButtonBox::Ok), then(Step::Close));
        } else if (printDialog == nullptr && step != Step::Waiting) {
            dialog->reject();
        }
    });
    open();
    answerer.SetDialogHandler(nullptr);
    return shown;
}
