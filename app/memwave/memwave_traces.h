// The content of the memory-waveform picture, drawn over its background from the window's
// record: per analog channel the ground-level flag, the offset text and the trace of its
// screen points (CH1 in the upper and CH2 in the lower half of an ALTERNATION split screen),
// the logic-analyser labels and lines, and the trigger flags with the delay texts; or, for a
// record in X-Y display, the X-Y dots and their labels.
#pragma once

#include "memwave/memwave_record.h"
#include "waveform/wave_canvas.h"

// Draws nothing for a record without data or at a zoom that is not drawable. A volts/div,
// time/div or point count of 0 (or a position that is not finite) leaves that flag or trace
// out and still writes its texts; a trace whose columns carry the off-screen marks is left
// out.
void DrawOSC(WaveCanvas& canvas, const MemWaveRecord& record, double zoom);
