// Answers the program's file dialog as a user does: the folder and the typed name of `path`
// (and the filter picked, when given), then OK; an empty path cancels.
#pragma once

#include <QString>

class QFileDialog;

void AnswerFileDialogWith(QFileDialog& dialog, const QString& path, const QString& nameFilter = QString());
