/*
 * Closes modal windows from a timer, so that code blocked in a dialog's own event loop goes on.
 * Each tick looks at the active modal widget: a message box is recorded, shown to the watcher and
 * clicked, while another dialog goes to the handler or is rejected. Queued answers are used before
 * the default one.
 */
#include "modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>

namespace {

// Where a dialog stands with its answer, kept on the dialog itself: a new dialog has none,
// even one that the program builds at the address of the one before.
constexpr char AnswerProperty[] = "modalAnswer";
enum class Answer { OnItsWay = 1, Given };

} // namespace

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton button)
    : defaultAnswer(button)
{
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::Poll);
    timer.start(10);
}

void ModalAnswerer::SetDialogHandler(std::function<void(QDialog*)> handler)
{
    dialogHandler = std::move(handler);
}

void ModalAnswerer::AnswerEachDialogOnce(std::function<void(QDialog*)> answer)
{
    dialogHandler = [answer = std::move(answer)](QDialog* dialog) {
        const QVariant state = dialog->property(AnswerProperty);
        if (!state.isValid()) {
            // Marked before the answer is queued, so that a poll arriving in between does not
            // queue a second one.
            dialog->setProperty(AnswerProperty, static_cast<int>(Answer::OnItsWay));
            // With the dialog as context, the answer is dropped if the dialog dies first. The
            // QPointer covers a dialog deleted by the answer itself.
            QTimer::singleShot(0, dialog, [answer, shown = QPointer<QDialog>(dialog)] {
                answer(shown);
                if (shown)
                    shown->setProperty(AnswerProperty, static_cast<int>(Answer::Given));
            });
        } else if (state.toInt() == static_cast<int>(Answer::Given)) {
            dialog->reject();
        }
    };
}

void ModalAnswerer::QueueAnswers(std::vector<QMessageBox::StandardButton> answers)
{
    // Replaces answers still waiting rather than adding to them.
    queued = std::move(answers);
}

void ModalAnswerer::SetMessageWatcher(std::function<void(QMessageBox*)> watcher)
{
    messageWatcher = std::move(watcher);
}

void ModalAnswerer::Clear()
{
    // Only the records are emptied; queued answers, handler and watcher stay in force.
    messages.clear();
    dialogsSeen = 0;
}

void ModalAnswerer::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
        return;
    // Tested first because a message box is a QDialog too.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QStringList buttons;
        for (const QAbstractButton* shown : box->buttons())
            buttons.append(shown->text());
        messages.push_back({box->windowTitle(), box->text(), box->icon(), buttons});
        if (messageWatcher)
            messageWatcher(box);
        QMessageBox::StandardButton answer = defaultAnswer;
        if (!queued.empty()) {
            answer = queued.front();
            // The entry is used up even if the box lacks that button. With Yes queued for a box
            // that has only OK, the lookup below gives null and the default button is taken, then
            // the escape button.
            queued.erase(queued.begin());
        }
        QAbstractButton* button = answer == QMessageBox::NoButton ? nullptr : box->button(answer);
        if (button == nullptr)
            button = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : box->escapeButton();
        if (button != nullptr)
            button->click();
        else
            box->done(0);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        ++dialogsSeen;
        if (dialogHandler)
            dialogHandler(dialog);
        else
            dialog->reject();
    }
}
