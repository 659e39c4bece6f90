// Answers the program's file dialog as a user does: the folder and the typed name of `path`
// (and the filter picked from the dialog's list, when given), then OK; an empty path cancels.
#pragma once

#include <QString>

class QFileDialog;

void AnswerFileDialogWith(QFileDialog& dialog, const QString& path, const QString& nameFilter = QString());
