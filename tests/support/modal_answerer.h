// Answers the modal dialogs and message boxes that code under test opens, so that a test
// never hangs on one, and records what each message box said.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    // The texts of its buttons, in the order the box lays them out.
    QStringList buttons;
};

class ModalAnswerer : public QObject {
public:
    // Message boxes are answered with `button` (their default button when NoButton).
    // Other modal dialogs go to `dialogHandler`, which must close them; without a
    // handler they are rejected.
    explicit ModalAnswerer(QMessageBox::StandardButton button = QMessageBox::NoButton);

    void SetDialogHandler(std::function<void(QDialog*)> handler);
    // Gives each dialog shown to `answer` once, run from the dialog's own loop so that the
    // answerer goes on meeting what the answer opens (a replace question, a message box). Polls
    // that come while the answer is on its way leave the dialog alone, whatever the order of
    // the timers; one that finds the dialog still open after its answer ran (it refused the
    // answer, or its question was answered No) rejects it.
    void AnswerEachDialogOnce(std::function<void(QDialog*)> answer);
    // Called with each message box before it is answered (to look at it, take a picture).
    void SetMessageWatcher(std::function<void(QMessageBox*)> watcher);
    // Answers for the message boxes to come, in order; after the last, the constructor's.
    void QueueAnswers(std::vector<QMessageBox::StandardButton> answers);

    const std::vector<ShownMessage>& Messages() const { return messages; }
    int DialogsSeen() const { return dialogsSeen; }
    void Clear();

private:
    void Poll();

    QTimer timer;
    QMessageBox::StandardButton defaultAnswer;
    std::vector<QMessageBox::StandardButton> queued;
    std::function<void(QDialog*)> dialogHandler;
    std::function<void(QMessageBox*)> messageWatcher;
    std::vector<ShownMessage> messages;
    int dialogsSeen = 0;
};
