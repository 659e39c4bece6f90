// The trace pass of a waveform picture: what a WaveWindowRecord holds, drawn over the screen
// that DrawScrGrid has just painted. A Y-T or roll screen gets the CH1, CH2 and Math or FFT
// traces with their position markers and scale read-outs, then the trigger markers and the
// time-base read-outs; an X-Y screen gets its dots and its three read-outs.
#pragma once

#include "waveform/wave_canvas.h"
#include "waveform/wave_window_record.h"

// Draws nothing for a record without data or at a zoom that is not drawable. A trace never reads outside its sample array:
// where one would, the pass ends there, keeping what it has drawn.
void DrawOSC(WaveCanvas& canvas, const WaveWindowRecord& record, double zoom);
