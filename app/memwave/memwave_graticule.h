// The background of the memory-waveform picture: the waveform screen's frame, axes, ticks,
// dotted grid and logo, split into two halves for an ALTERNATION capture.
#pragma once

#include "memwave/memwave_record.h"
#include "waveform/wave_canvas.h"

// Repaints the whole picture by the record's ColorMode, GridOn and Alternation. Every redraw
// paints it afresh; nothing of it is kept between redraws.
void DrawScrGrid(WaveCanvas& canvas, const MemWaveRecord& record, double zoom);
