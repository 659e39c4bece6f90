// The program's version text, shown by the splash window and the about box.
#pragma once

#include <QString>

inline const QString ProgramVersion = QStringLiteral("07.11.00");
