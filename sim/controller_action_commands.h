// The instrument's immediate actions that the controller tree runs (auto set, trigger at
// 50 %, force trigger) and the logic analyser's per-line and per-group commands, kept in
// what ":LA:STATUS?" and ":LA:LOCATION?" report.
#pragma once

#include <optional>

#include "sim/command_line.h"
#include "sim/instrument_commands.h"

// ":AUTO": both channels shown at scales that fit their signals, no offsets, a time base
// that shows a few periods, an edge trigger on CH1 at the middle of its signal.
CommandOutcome AutoSet(InstrumentState& state, const CommandLine& command);
// ":TRIG%50": the active method's level (both levels of a slope trigger, each alternate
// channel's level of its type) goes to the middle of its source's signal; a source without a
// signal of the instrument's own (EXT, EXT5, the AC line, a digital line) keeps its level.
CommandOutcome TriggerToHalf(InstrumentState& state, const CommandLine& command);
// ":FORCETRIG": understood; the simulated acquisition always runs.
CommandOutcome ForceTrigger(InstrumentState& state, const CommandLine& command);
// ":LA:POSITION:RESET": line Dn back at position n.
CommandOutcome ResetLinePositions(InstrumentState& state, const CommandLine& command);
// ":LA:GROUP1 ON|OFF" (D7-D0), ":LA:GROUP2 ON|OFF" (D15-D8).
CommandOutcome SwitchLineGroup(InstrumentState& state, const CommandLine& command);

// ":DIGITALn:TURN ON|OFF" and ":DIGITALn:POSITION k" for n and k from 0 to 15; nothing for
// another header.
std::optional<CommandOutcome> ExecuteDigitalLine(InstrumentState& state, const CommandLine& command);
