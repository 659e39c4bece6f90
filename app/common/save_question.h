// The question before a modified document is given up: Yes/No/Cancel, titled with the
// application title, the question of the current language followed by the document's path.
#pragma once

#include <QString>

enum class SaveAnswer { Yes, No, Cancel };

// `question` is "Save the changes to the Data Sheet File? " or its kind; `path` is empty
// for an untitled document. Closing the box counts as Cancel.
SaveAnswer AskToSaveChanges(const QString& question, const QString& path);
