// The value dialog's acquire and display settings: each sends the chosen word as the
// instrument's token, keeps the value and rewrites its node; the sampling mode and the
// display type keep what the instrument reports back instead of the choice.
#pragma once

#include <QString>

// The controller labels of the six settings, as the value dialog's keys name them.
enum AcquireDisplayLabel : int {
    LabelSamplingMode = 71,
    LabelAcquisition = 73,
    LabelAverages = 74,
    LabelDisplayType = 78,
    LabelPersist = 79,
    LabelGrid = 80,
};

// Applies `choice` to the setting of `label`; any other label does nothing.
void ApplyAcquireDisplaySetting(int label, const QString& choice);
