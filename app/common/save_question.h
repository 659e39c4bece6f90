// The question before a modified document is given up: Yes/No/Cancel, titled with the
// application title, the question of the current language followed by the document's path.
#pragma once

#include <QString>

#include <functional>

enum class SaveAnswer { Yes, No, Cancel };

// `question` is "Save the changes to the Data Sheet File? " or its kind; `path` is empty
// for an untitled document. Closing the box counts as Cancel.
SaveAnswer AskToSaveChanges(const QString& question, const QString& path);

// The question before a command gives up a document: true when the command may go on. Nothing
// is asked while `modified` is false; No goes on, Cancel ends the command, and Yes goes on only
// when `save` completed, so that a cancelled save dialog or a failed write never loses the
// changes it was meant to keep.
bool SaveIfWanted(bool modified, const QString& question, const QString& path, const std::function<bool()>& save);
