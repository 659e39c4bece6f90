#include "modal_answerer.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialog>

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

void ModalAnswerer::QueueAnswers(std::vector<QMessageBox::StandardButton> answers)
{
    queued = std::move(answers);
}

void ModalAnswerer::SetMessageWatcher(std::function<void(QMessageBox*)> watcher)
{
    messageWatcher = std::move(watcher);
}

void ModalAnswerer::Clear()
{
    messages.clear();
    dialogsSeen = 0;
}

void ModalAnswerer::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
        return;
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
