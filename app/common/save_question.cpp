// The save question on QMessageBox, modal over the active window.
#include "common/save_question.h"

#include <QApplication>
#include <QMessageBox>

#include "common/message_box.h"

SaveAnswer AskToSaveChanges(const QString& question, const QString& path)
{
    QMessageBox box(QMessageBox::Question, AppTitle, question + path,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}
