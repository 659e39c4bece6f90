// The value dialog's trigger items under the methods other than the alternate trigger: each
// keeps its value in the control settings, rewrites its node under Trigger and sends the
// command of the current method. The four times keep what the instrument reports back.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct CtrlDialogBranch;

// A list item (`label` an entry of CtrlTreeLabels: Source, Slope, Mode, Coupling, Polarity,
// Sync, Line number, Video Standard, Level, LevelA, LevelB, Sensitivity, Pulse mode, Slope
// mode, Qualifier) set to the chosen text; any other label does nothing.
void ApplyTriggerListItem(int label, const QString& text);
// A time item (Holdoff, Pulse width, Slope time, Duration time) set to `seconds`.
void ApplyTriggerTime(int label, double seconds);
// The code of line D`line` of the pattern or duration trigger; the whole pattern is sent.
void ApplyTriggerCode(std::uint8_t line, const QString& code);

// The method change, the items and the codes, keyed "Trigger" and the item's label.
void AddTriggerBranches(std::vector<CtrlDialogBranch>& branches);
