// The control settings: the instrument's setting set as display texts of the current
// interface language, owned by the controller. For now it holds the fields the connection
// and the waveform request write; the controller adds the rest of the record.
#pragma once

#include <QString>

struct CtrlSettingsRecord {
    // The channels' display on/off words.
    QString Ch1Display;
    QString Ch2Display;
    // The maths and FFT displays' on/off words.
    QString MathDisplay;
    QString FftDisplay;
};

extern CtrlSettingsRecord CtrlSettings;
