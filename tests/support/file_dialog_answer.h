// Answers the program's file dialog as a user does: the folder and the typed name of `path`
// (and the filter picked from the dialog's list, when given), then OK; an empty path cancels.
// Also each file dialog answered so through the modal answerer.
#pragma once

#include <QString>

#include <functional>

class ModalAnswerer;
class QFileDialog;

void AnswerFileDialogWith(QFileDialog& dialog, const QString& path, const QString& nameFilter = QString());

// Answers each file dialog shown once, from its own loop (ModalAnswerer::AnswerEachDialogOnce),
// with the path that `look` gives once it has looked at the dialog; other dialogs are rejected.
void AnswerFileDialogsOnce(ModalAnswerer& answerer, std::function<QString(const QFileDialog&)> look);
