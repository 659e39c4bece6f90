// The save question on QMessageBox, modal over the active window.
#include "common/save_question.h"

#include <QApplication>
#include <QMessageBox>

#include "common/message_box.h"

// The path follows the question directly, so any space or line break between them must come with
// the question.
SaveAnswer AskToSaveChanges(const QString& question, const QString& path)
{
    QMessageBox box(QMessageBox::NoIcon, AppTitle, question + path,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    // Cancel, and closing the box by Escape, which Qt maps to the Cancel button.
    default:
        return SaveAnswer::Cancel;
    }
}

// True when there was nothing to save, the user declined, or the save succeeded; false on Cancel
// or a failed save.
bool SaveIfWanted(bool modified, const QString& question, const QString& path, const std::function<bool()>& save)
{
    if (!modified)
        return true;
    switch (AskToSaveChanges(question, path)) {
    case SaveAnswer::Yes:
        // Calling an empty std::function would throw, so a missing save counts as a failed one.
        return save && save();
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}
