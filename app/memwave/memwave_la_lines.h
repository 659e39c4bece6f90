// The logic-analyser lines of the memory-waveform picture: the labels "D0" .. "D15" at the
// left edge and one line a digital channel, stepping between its low row and a high level
// 9 divisions of a pixel above it, for the channels of the display mask, the selected channel
// last and in its own colour.
#pragma once

#include "link/system_params.h"
#include "waveform/wave_canvas.h"

#include <cstdint>
#include <span>

// The labels of the channels whose bit is set in the mask `params.Reserved72`, 12 pixels
// above each channel's low row, not bold.
void DrawLaLabels(WaveCanvas& canvas, const SystemParamRecord& params, bool colorMode, double zoom);
// The lines of those channels over the columns `params.FirstColumn` .. `params.LastColumn`,
// from the screen words `laWords` (two a column, bit k = channel Dk). Columns that carry the
// off-screen marks (negative, or beyond 299) draw no line.
void DrawLaTraces(WaveCanvas& canvas, std::span<const std::int16_t> laWords, const SystemParamRecord& params,
                  bool colorMode, double zoom);
