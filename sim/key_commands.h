// The instrument's front-panel keys pressed by command: ":KEY:" and the key's word, the knob,
// position, level keys also with a step. The run key toggles the acquisition and the vertical
// position keys move CH1's position, which its waveform blocks and its trace on the screen
// follow; every other key is understood and changes nothing the queries report.
#pragma once

#include <optional>

#include "sim/command_line.h"
#include "sim/instrument_commands.h"

// The outcome of a key command; nothing for a header that names no key. A key that takes no
// step given one, a step that is no whole number, and the LA key on a model without the
// logic analyser are not understood.
std::optional<CommandOutcome> ExecuteKeyCommand(InstrumentState& state, const CommandLine& command);

// CH1's position in screen rows (25 to a division), from its offset and scale.
int Ch1PositionRows(const InstrumentState& state);
