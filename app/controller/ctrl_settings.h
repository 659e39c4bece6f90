// The control settings: the instrument's setting set as display texts of the current
// interface language, owned by the controller. For now it holds the fields the connection
// writes; the controller adds the rest of the record.
#pragma once

#include <QString>

struct CtrlSettingsRecord {
    // The maths display's on/off word.
    QString MathDisplay;
};

extern CtrlSettingsRecord CtrlSettings;
