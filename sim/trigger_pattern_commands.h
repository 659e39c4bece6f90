// The logic analyser's pattern and duration triggers of the simulated instrument:
// ":TRIGGER:PATTERN:PATTERN" and ":TRIGGER:DURATION:PATTERN", set and queried.
#pragma once

#include "sim/command_line.h"
#include "sim/instrument_commands.h"

// "VALUE,MASK" or "VALUE,MASK,LINE,EDGE" (decimal; value and mask 0 to 65535, line 0 to 15,
// edge 1 rising or 0 falling). Stored under the header in the form the query answers.
CommandOutcome SetTriggerPattern(InstrumentState& state, const CommandLine& command);

// "VALUE,MASK,None" without an edge, "VALUE,MASK,CHANn,Positive" or "...,Negative" with one;
// a fresh instrument answers "65535,65535,None" (every line high).
CommandOutcome QueryTriggerPattern(InstrumentState& state, const CommandLine& command);
