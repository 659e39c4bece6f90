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
// a question, is met by the answerer's next poll.
void ClickLater(QPushButton* button)
{
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

} // namespace

PageSetupShown AnswerPageSetup(ModalAnswerer& answerer, const PageSetupChoice& choice, const std::function<void()>& open)
{
    PageSetupShown shown;
    QDialog* properties = nullptr;
    bool propertiesAnswered = false;
    bool closing = false;
    answerer.SetDialogHandler([&](QDialog* dialog) {
        if (auto* printDialog = qobject_cast<QPrintDialog*>(dialog)) {
            if (closing) {
                // Still open after its OK: it refused the choice (and said why in a box).
                shown.answered = false;
                dialog->reject();
                return;
            }
            if (properties == nullptr) {
                shown.title = printDialog->windowTitle();
                shown.objectName = printDialog->objectName();
                auto* printers = Named<QComboBox>(dialog, "printers");
                for (int k = 0; printers != nullptr && k < printers->count(); ++k)
                    shown.printers.append(printers->itemText(k));
                if (auto* file = Named<QLineEdit>(dialog, "filename"))
                    shown.fileName = file->text();
                if (QPushButton* ok = ButtonOf(dialog, QDialogButtonBox::Ok))
                    shown.okText = ok->text();
                if (!choice.pdf.isEmpty() && printers != nullptr) {
                    QTest::keyClick(printers, Qt::Key_End);
                    auto* file = Named<QLineEdit>(dialog, "filename");
                    file->selectAll();
                    QTest::keyClicks(file, choice.pdf);
                }
                properties = dialog;
                ClickLater(Named<QPushButton>(dialog, "properties"));
                return;
            }
            if (!propertiesAnswered)
                return;
            if (choice.look)
                choice.look(dialog);
            closing = true;
            shown.answered = true;
            ClickLater(ButtonOf(dialog, choice.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
            return;
        }
        auto* paper = Named<QComboBox>(dialog, "pageSizeCombo");
        if (paper == nullptr || propertiesAnswered) {
            dialog->reject();
            return;
        }
        shown.paper = paper->currentText();
        shown.portrait = Named<QRadioButton>(dialog, "portrait")->isChecked();
        const int wanted = paper->findText(QPageSize(choice.paper).name());
        paper->setCurrentIndex(wanted);
        QTest::keyClick(Named<QRadioButton>(dialog, choice.orientation == QPageLayout::Portrait ? "portrait" : "landscape"),
                        Qt::Key_Space);
        if (choice.look)
            choice.look(dialog);
        propertiesAnswered = true;
        ClickLater(ButtonOf(dialog, QDialogButtonBox::Ok));
    });
    open();
    answerer.SetDialogHandler(nullptr);
    return shown;
}
