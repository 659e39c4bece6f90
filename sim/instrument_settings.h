// The settings the simulated instrument keeps: one table of headers, each with the
// parameters its set command takes and the form in which its query reports the setting,
// so that a set command is answered by the next query as the instrument answers it.
#pragma once

#include <optional>
#include <string>

#include "sim/command_line.h"
#include "sim/instrument_commands.h"

// The outcome of a set command or query of a header in the table; nothing for a header the
// table does not hold. A parameter the header does not take, an empty one among them, is
// not understood.
std::optional<CommandOutcome> ExecuteTableSetting(InstrumentState& state, const CommandLine& command);

// The logic analyser's commands (":LA:", the pattern and duration triggers) on a model
// without it: not understood. The threshold query is answered on every model, since the
// trigger levels of a source without a scale read it.
bool RefusedWithoutLogicAnalyser(const InstrumentState& state, const CommandLine& command);

// Every header of the table at the value a freshly started instrument reports.
void StoreStartSettings(InstrumentState& state);

// "CHANNEL1" or "CHANNEL2": the alternate-trigger source last selected, whose alternate
// settings are kept under "HEADER CHANNELn".
std::string AlternateSource(const InstrumentState& state);
