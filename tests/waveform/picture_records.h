// Waveform records and pixel probes for the picture tests and the picture benchmark.
#pragma once

#include "waveform/wave_window_record.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstdint>

// `count` samples of one row value, counted from 1 (element 0 holds `value` too, never read).
WaveSamples ConstantSamples(int count, std::int32_t value);

// A Y-T record with data in colour display and without grid: columns 0..299, every source
// displayed by the instrument, CH1 and CH2 at 1.00V/div with no offset, 500us/div, no delay,
// the FFT display word off. Which sources it holds is left to the caller.
WaveWindowRecord PlainYTRecord();

// The simulator's sine on CH1 and square on CH2, both fetched, 1024 points.
WaveWindowRecord SineAndSquareRecord(bool colourMode);

// The bounding box of the pixels of `colour` within `area`; empty when there are none.
QRect ColourBounds(const QImage& picture, const QRect& area, QRgb colour);
// The number of pixels of `colour` within `area`.
int ColourCount(const QImage& picture, const QRect& area, QRgb colour);
