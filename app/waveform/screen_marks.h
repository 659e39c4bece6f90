// The marker shapes that the waveform and the memory-waveform pictures share: the position
// flag of a channel in the left margin, and the centre triangle and trigger flag of a time
// base along the top edge. Positions are picture pixels; the shapes do not scale with the zoom.
#pragma once

#include "waveform/wave_canvas.h"

// A flag pointing right in the left margin, from (6, y) to its tip (23, y + 5) on the
// channel's ground row.
void DrawPositionFlag(WaveCanvas& canvas, double y);
// The small triangle over column `centre`, pointing down to its tip at row `tip`.
void DrawCentreTriangle(WaveCanvas& canvas, double centre, double tip);
// The trigger flag pointing down, its left side at `left` and its top at row `top`, its tip
// 4 pixels right of its left side, with the letter "T" in it, not bold.
void DrawTriggerFlag(WaveCanvas& canvas, double left, double top);
