// The cursor read-outs of a waveform picture: the time difference of the X cursors and its
// reciprocal, the voltage differences of the Y cursors for CH1 and CH2 and, with the FFT
// shown, its frequency and level differences, computed from the clamped positions, the zoom
// and the scale texts of the window's snapshot, and stacked in columns at the right of the
// trace area.
#pragma once

#include "waveform/wave_canvas.h"
#include "waveform/wave_cursors.h"
#include "waveform/wave_window_record.h"

#include <QPoint>
#include <QString>

#include <vector>

// Which text colour of the overlay a line takes.
enum class ReadoutColour { X, Ch1, Ch2, Fft };

struct CursorReadout {
    QString Text;
    // The top-left corner of the text.
    QPoint Place;
    ReadoutColour Colour;
};

// The lines in drawing order. Lines of a time base, a channel or the FFT whose scale text is
// empty (or an FFT not shown) are left out; the X lines need the X cursors on, the voltage
// and FFT level lines the Y cursors. Every display format reads as Y-T.
std::vector<CursorReadout> CursorReadouts(const WaveCursorState& cursors, const WaveWindowRecord& record, double zoom);

// Writes the read-outs in the overlay's text colours on a transparent background, in the
// read-out font, onto `canvas` (the overlay's image during a pass).
void DisplayCursorM(WaveCanvas& canvas, const WaveCursorState& cursors, const WaveWindowRecord& record, double zoom);
