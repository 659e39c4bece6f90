// What the program says when a file it writes could not be written whole: which file, and the
// system's reason, in the interface language.
#pragma once

#include <QString>

enum class SavedFile {
    DataSheet,
    ControlFile,
    Export,   // a data, measurement or sample list the user exports
    Settings, // the program's own settings file
};

// The plain reason for a write that stopped short where the system gave none: "The disk did
// not take the whole file." (English for any language but 0).
QString ShortWriteText(int language);

// "The data sheet could not be saved to <path>." and the like, with `reason` on a line of its
// own (English for any language but 0).
QString SaveFailureText(SavedFile file, int language, const QString& path, const QString& reason);

// The failure in a critical box, in the current language.
void ShowSaveFailure(SavedFile file, const QString& path, const QString& reason);
