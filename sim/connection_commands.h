// The simulated instrument's system-parameter block, the reply to ":SYSTEM:DATA?".
#pragma once

#include "sim/command_line.h"
#include "sim/instrument_commands.h"

// 80 data bytes in the instrument's layout, built from the settings: the trace area over the
// whole screen (columns 0 to 299, also per channel for the alternate trigger), which traces
// are shown (":CHANNEL1:DISPLAY", ":CHANNEL2:DISPLAY", ":MATH:DISPLAY", ":FFT:DISPLAY",
// ":LA:DISPLAY" set to "ON"), the maths and FFT scales and positions. Bytes stored under
// ":SYSTEM:DATA" (SetSetting from a test) are sent as they stand instead, whatever their count.
CommandOutcome SystemParameterData(InstrumentState& state, const CommandLine& command);
