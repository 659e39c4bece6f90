#include "file_dialog_answer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

void AnswerFileDialogWith(QFileDialog& dialog, const QString& path, const QString& nameFilter)
{
    if (path.isEmpty()) {
        dialog.reject();
        return;
    }
    if (!nameFilter.isEmpty())
        dialog.selectNameFilter(nameFilter);
    dialog.setDirectory(QFileInfo(path).absolutePath());
    // A file the dialog proposed stays selected in its list until the user types: the name
    // is selected as typing it would.
    dialog.selectFile(QFileInfo(path).fileName());
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(path).fileName());
    // accept() is protected; the dialog's own slot takes the typed name as OK does.
    QMetaObject::invokeMethod(&dialog, "accept");
}
