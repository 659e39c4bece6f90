// The hit test behind the memory-waveform picture's pointer and grab: whether a grid row and
// column lie on the CH1 or CH2 trace or on a logic-analyser line, from the record's screen
// points; and the row an LA line dragged to a picture row snaps to. The window's mouse
// handlers (memwave_cursors.cpp) use them with the waveform window's cursor functions.
#pragma once

#include "memwave/memwave_record.h"

#include <cstdint>
#include <span>

// min(a, b) <= q <= max(a, b).
bool ValueBetween(double q, double a, double b);

enum class TraceKind { Ch1 = 0, Ch2 = 1, La = 2 };

// Whether grid row `r` at grid column `c` lies on the trace of `kind`, whose screen points
// (two per column, from column `first`) are `screen` and whose last column is `last`: within
// 3 rows of either point of the column or, where a neighbouring column belongs to the trace,
// of its points or of the step between them. For the LA it tries the lines D0 .. D15 that the
// record's mask shows, in order, and puts the first one hit into `laChannel`.
bool HitTestTrace(TraceKind kind, int r, std::span<const std::int16_t> screen, int c, int first, int last,
                  const MemWaveRecord& record, std::uint8_t& laChannel);

// The row (unzoomed, margin included) of an LA line dragged to picture row `y`: the nearest
// of 42 .. 222 in steps of 12.
std::int16_t SnappedLaRow(double y, double zoom);
