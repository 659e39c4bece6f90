// The cursor overlay of a waveform picture: the last step of every redraw. A pass copies the
// picture drawn so far into an off-screen image, clamps the cursors, draws their dotted lines
// and solid end markers and the read-outs there, and copies the result back in one piece, so
// that cursors and read-outs never show half drawn. The objects of a pass live in one
// program-wide set, made at the start of the pass and released at its end; the
// memory-waveform window fills the same set with passes of its own.
#pragma once

#include "waveform/wave_cursors.h"
#include "waveform/wave_window_record.h"

#include <QFont>
#include <QImage>
#include <QRgb>

#include <optional>

struct CursorPen {
    QRgb Colour = 0;
    bool Dotted = false;
};

struct CursorOverlayObjects {
    // The off-screen copy of the picture that the pass draws on; none outside a pass.
    std::optional<QImage> OverlayDC;
    std::optional<CursorPen> CursorPenDotted;
    std::optional<CursorPen> CursorPenSolid;
    QRgb CursorTextCh1 = 0;
    QRgb CursorTextCh2 = 0;
    QRgb CursorTextX = 0;
    QRgb CursorTextBackColour = 0;
    // The background the read-outs would have behind them; they are drawn transparent.
    QRgb BackgroundColour = 0;
};

extern CursorOverlayObjects CursorOverlay;

// Makes the objects of a pass over `picture` in the colours of a colour (or black-and-white)
// display.
void CreateCursorDC(const QImage& picture, bool colourMode);
// Releases whatever a pass made; a second call finds nothing left.
void FreeCursorDC();

// The font of the read-outs: a fixed-pitch face whose characters advance exactly 8 pixels,
// which the right-aligned FFT read-outs count on.
QFont CursorReadoutFont();

class WaveCanvas;

// The cursor lines and markers of a pass, drawn on `canvas` with the pass's pens after the
// clamps: the upper X positions always, the others where their pair is drawn.
void DrawCursorLines(WaveCanvas& canvas, WaveCursorState& cursors, bool split, double zoom);

// One overlay pass of a waveform window onto `picture`, which holds the graticule and the
// traces of `record` at `zoom`. Clamps the positions it draws (the upper X positions always),
// so the clamped values are what stays stored.
void DrawCursorOverlay(QImage& picture, WaveCursorState& cursors, const WaveWindowRecord& record, double zoom);
