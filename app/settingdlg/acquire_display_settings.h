// The value dialog's acquire and display settings: each sends the chosen word as the
// instrument's token, keeps the value and rewrites its node; the sampling mode and the
// display type keep what the instrument reports back instead of the choice.
#pragma once

#include <QString>

#include <vector>

struct CtrlDialogBranch;

// Applies `choice` to the setting of `label` (LSamplingMode, LAcquisition, LAverages,
// LDisplayType, LPersist or LGrid); any other label does nothing.
void ApplyAcquireDisplaySetting(int label, const QString& choice);

void AddAcquireDisplayBranches(std::vector<CtrlDialogBranch>& branches);
