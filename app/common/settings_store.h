// The one way the program writes its settings file. QSettings writes through QSaveFile, whose
// commit() on this Qt ignores a failed flush of the last part: on a full disk it would put a
// cut-off or empty file in place of the old one and report success, and after a write it saw
// fail it keeps the changes and tries again at its next use, unchecked. So QSettings never
// writes the settings file itself: it writes a copy beside it, the copy is checked for every
// line QSettings meant to write, and only a whole copy is then written whole over the file.
#pragma once

#include <QSettings>

#include <functional>

// Makes `change` on the settings (a store on the copy, holding what the file holds; `change`
// leaves no group open) and writes the file. True when the file holds it all; otherwise the file
// is as it was, and a critical box gives the file and the reason, in the interface language,
// once until a write succeeds again.
bool WriteSettings(const std::function<void(QSettings&)>& change);
