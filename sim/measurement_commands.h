// The automatic measurements and the sample rate of the simulated instrument.
#pragma once

#include "sim/command_line.h"
#include "sim/instrument_commands.h"

// ":ACQUIRE:SAMP? CHANNELn": the channel's sample rate in samples per second, 50 to a
// division of its time base, at most 1 GSa/s.
CommandOutcome SampleRateQuery(InstrumentState& state, const CommandLine& command);

// ":MEASURE:<word>? CHANNELn" for the 18 words: the measurement of the channel's signal
// (CH1 sine, CH2 square) as a number in volts, hertz, seconds or, for the duty cycles and
// the over- and preshoot, as a ratio. "****" when the instrument could not measure: the
// channel is off, the trace leaves the screen's eight divisions (the voltages), or the
// screen does not hold a whole period or cannot resolve one (the times). A text stored under
// ":MEASURE:<word> CHANNELn" (SetSetting from a test) is sent as it stands instead.
CommandOutcome MeasurementQuery(InstrumentState& state, const CommandLine& command);
