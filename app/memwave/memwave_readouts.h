// The cursor read-outs of a memory-waveform picture: the time between the X cursors and the
// frequency of that period, and per channel the voltage between the Y cursors, from the
// record's current time/div and volts/div, stacked at the right of the trace area: one
// column on a single screen, one per half on the split screen of an ALTERNATION file.
#pragma once

#include "memwave/memwave_record.h"
#include "waveform/cursor_readouts.h"
#include "waveform/wave_cursors.h"

#include <vector>

// The lines in drawing order; none while the record holds no channel, and none on a split
// screen whose trigger mode is not "ALTERNATION".
std::vector<CursorReadout> MemWaveReadouts(const WaveCursorState& cursors, const MemWaveRecord& record, double zoom);
