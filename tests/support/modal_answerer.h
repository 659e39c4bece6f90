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
