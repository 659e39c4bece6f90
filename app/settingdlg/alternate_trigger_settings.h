// The value dialog's alternate-trigger items of one channel: each first selects the channel
// as the alternation source, then sends the item for the channel's own type and keeps it in
// that channel's fields and nodes only. A new type re-reads the channel and rebuilds the tree.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct CtrlDialogBranch;

// `channel` 1 is CH1, any other CH2. A list item (Slope, Coupling, Level, Sensitivity, Pulse
// mode, Slope mode, LevelA, LevelB, Polarity, Sync, Line number, Video Standard).
void ApplyAltTriggerListItem(std::uint8_t channel, int label, const QString& text);
// A typed time (Holdoff, Pulse width, Slope time). `seconds` is read after the source
// selection; without a number nothing more is sent or kept and false is returned.
bool ApplyAltTriggerTime(std::uint8_t channel, int label, const std::function<std::optional<double>()>& seconds);
// The channel's trigger type.
void ApplyAltTrigType(std::uint8_t channel, const QString& type);

void AddAlternateTriggerBranches(std::vector<CtrlDialogBranch>& branches);
