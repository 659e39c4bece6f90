// The coarse/fine volts/div adjustment without its window: which channel it edits, the step
// mode each channel remembers while the program runs, one step of the shown value and the
// OK that keeps and sends it.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// 0: CH1 volts/div, 1: CH2 volts/div.
extern std::uint8_t AdjustKind;
// The step modes, 0 coarse, 1 fine; CH1's starts unset, which counts as coarse.
extern std::optional<int> Ch1VoltDivFine;
extern std::uint8_t Ch2VoltDivFine;

// The probe factor of a probe text: 1, 2, 5, 10, 50, 100, 500, 1000; 0 for any other text.
int GetCHProbeNum(const QString& probe);
// Whether the channel of AdjustKind steps fine.
bool AdjustStepsFine();
// The mode option picked for the channel of AdjustKind.
void SetAdjustMode(int option);
// `shown` (probe included) moved `steps` steps along the channel's mode's ladder.
QString StepVoltDivText(const QString& shown, std::int16_t steps);
// Keeps `shown` as the channel's volts/div, rewrites its node, sends the probe and the scale
// and marks the control settings modified.
void ApplyAdjustedVoltDiv(const QString& shown);
