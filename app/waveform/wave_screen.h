// The waveform screen: the background, graticule and logo of a waveform picture, and the
// places of the text read-outs that the trace pass writes on it. The same drawing serves the
// window, the bitmap export and the printed page.
#pragma once

#include "waveform/wave_canvas.h"
#include "waveform/wave_window_record.h"

#include <QPoint>
#include <QRgb>

// The fixed colours of the screen and its read-outs.
constexpr QRgb ScreenBlack = qRgb(0, 0, 0);
constexpr QRgb ScreenWhite = qRgb(255, 255, 255);
constexpr QRgb ScreenGrey = qRgb(192, 192, 192);
constexpr QRgb ScreenOrange = qRgb(255, 128, 0);
constexpr QRgb ScreenYellow = qRgb(255, 255, 0);
constexpr QRgb ScreenCyan = qRgb(0, 255, 255);
constexpr QRgb ScreenGreen = qRgb(0, 255, 0);

// Colours of the screen in colour display and in black-and-white.
struct ScreenColours {
    QRgb Background;
    QRgb Graticule;
    QRgb Logo;
};
ScreenColours ScreenColoursFor(bool colourMode);

// What the background of a screen depends on: colour or black-and-white display, the dotted
// grid, and one full-height screen or two half-height ones.
struct ScreenLook {
    bool ColorMode;
    bool GridOn;
    bool SplitScreen;
};

// Repaints `picture` (sized by NewWavePicture for `zoom`, which is above 0) with the
// background, frame, centre lines, tick marks, the grid when GridOn is set (split by
// SplitScreen) and the logo, in the colours of ColorMode. Leaves the canvas with a 1-pixel
// pen, the regular font and the logo colour. At a zoom that is not drawable it paints the
// background only. The waveform and the memory-waveform pictures share this background.
void DrawScreenBackground(WaveCanvas& canvas, ScreenLook look, double zoom);
// The background of a waveform picture by the record's ColorMode, GridOn and SplitScreen.
void DrawScrGrid(WaveCanvas& canvas, const WaveWindowRecord& record, double zoom);

// The read-outs of the trace pass.
enum class Readout {
    Ch1Scale,
    Ch2Scale,
    MathScale,
    FftVerticalScale,
    FftHorizontalScale,
    Delay,
    TimeDiv,
    AltCh1Delay,
    AltCh1TimeDiv,
    AltCh2Delay,
    AltCh2TimeDiv,
    XYTitle,
    XYHorizontalSource,
    XYVerticalSource,
};

// Top-left corner of a read-out's text at `zoom`: the positions scale with the zoom, rounded
// halves to even; the text size does not.
QPoint ReadoutPosition(Readout readout, double zoom);
