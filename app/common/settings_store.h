// The one way the program writes its settings file. QSettings writes it through QSaveFile,
// whose commit() on this Qt ignores a failed flush of the last part: on a full disk it puts a
// cut-off or empty file in place of the old one and reports success. So every write is checked
// against what QSettings meant to write, and a file that came out short is replaced by the
// earlier bytes again.
#pragma once

#include <QSettings>

#include <functional>

// Makes `change` on the settings store (leaving no group open) and writes the file. True when
// the file holds it all; otherwise the file is the earlier one, and a critical box gives the
// file and the reason, in the interface language, once until a write succeeds again.
bool WriteSettings(const std::function<void(QSettings&)>& change);
