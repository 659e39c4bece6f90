// The overlay pass on a picture built here: the cursor shapes pixel by pixel, the clamps
// that stay stored, and the colours of both schemes.
#include "waveform/cursor_overlay.h"

#include "picture_records.h"
#include "common/interface_texts.h"
#include "waveform/wave_screen.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb Pen = qRgb(230, 200, 150);

WaveCursorState CursorsAt(double x1, double x2, double y1, std::int16_t y2)
{
    WaveCursorState cursors;
    cursors.CursorX1 = x1;
    cursors.CursorX2 = x2;
    cursors.CursorY1 = y1;
    cursors.CursorY2 = y2;
    cursors.CursorXOn = true;
    cursors.CursorYOn = true;
    return cursors;
}

QImage Overlaid(const WaveWindowRecord& record, WaveCursorState& cursors, double zoom = 1)
{
    QImage picture = NewWavePicture(zoom);
    WaveCanvas canvas(picture);
    DrawScrGrid(canvas, record, zoom);
    DrawCursorOverlay(picture, cursors, record, zoom);
    return picture;
}

WaveWindowRecord EmptyRecord(bool colour)
{
    WaveWindowRecord record;
    record.ColorMode = colour;
    return record;
}

} // namespace

TEST(CursorOverlayPass, DrawsDottedLinesAndClosedMarkersWithoutTheLinesEndPoints)
{
    WaveCursorState cursors = CursorsAt(100.5, 200, 80, 150);
    const QImage picture = Overlaid(EmptyRecord(true), cursors);
    // X1 at 100.5 is drawn at 100 (halves to even): 3 pixels on, 3 off, from row 30.
    for (int y = 30; y < 42; ++y)
        EXPECT_EQ(picture.pixel(100, y) == Pen, (y - 30) / 3 % 2 == 0) << y;
    EXPECT_NE(picture.pixel(101, 31), Pen);
    // The top marker is a closed triangle from (95, 25) to (105, 25) pointing down to
    // (100, 30); the bottom one points up from row B = 225.
    for (int x = 95; x <= 105; ++x) {
        EXPECT_EQ(picture.pixel(x, 25), Pen) << x;
        EXPECT_EQ(picture.pixel(x, 225), Pen) << x;
    }
    EXPECT_EQ(picture.pixel(100, 30), Pen);
    EXPECT_EQ(picture.pixel(100, 220), Pen);
    EXPECT_NE(picture.pixel(94, 25), Pen);
    // The Y line runs from x = 30 to R - 5 = 320, its end point left out.
    EXPECT_EQ(picture.pixel(30, 80), Pen);
    const bool lastOn = (319 - 30) / 3 % 2 == 0;
    EXPECT_EQ(picture.pixel(319, 80) == Pen, lastOn);
    // Left marker from (25, 75) down to (25, 85) and in to (30, 80); right marker mirrored.
    for (int y = 75; y <= 85; ++y) {
        EXPECT_EQ(picture.pixel(25, y), Pen) << y;
        EXPECT_EQ(picture.pixel(325, y), Pen) << y;
    }
}

TEST(CursorOverlayPass, ClampsWhatItDrawsAndKeepsTheClampedPlaces)
{
    struct Case {
        bool split;
        double zoom;
        WaveCursorState cursors;
        WaveCursorState clamped;
    };
    WaveCursorState far = CursorsAt(-10, 900, -5, 900);
    far.CursorX1Lower = 1;
    far.CursorX2Lower = 1000;
    far.CursorY1Lower = 0;
    far.CursorY2Lower = 2;
    // Zoom 2: R = 625, B = 425, M = 225.
    WaveCursorState whole = CursorsAt(27, 623, 27, 423);
    whole.CursorX1Lower = 1;
    whole.CursorX2Lower = 1000;
    whole.CursorY1Lower = 0;
    whole.CursorY2Lower = 2;
    WaveCursorState split = CursorsAt(27, 623, 27, 223);
    split.CursorX1Lower = 27;
    split.CursorX2Lower = 623;
    split.CursorY1Lower = 227;
    split.CursorY2Lower = 227;
    for (const Case& c : {Case{false, 2, far, whole}, Case{true, 2, far, split}}) {
        WaveWindowRecord record = EmptyRecord(true);
        record.SplitScreen = c.split;
        WaveCursorState cursors = c.cursors;
        Overlaid(record, cursors, c.zoom);
        EXPECT_DOUBLE_EQ(cursors.CursorX1, c.clamped.CursorX1) << c.split;
        EXPECT_DOUBLE_EQ(cursors.CursorX2, c.clamped.CursorX2) << c.split;
        EXPECT_DOUBLE_EQ(cursors.CursorY1, c.clamped.CursorY1) << c.split;
        EXPECT_EQ(cursors.CursorY2, c.clamped.CursorY2) << c.split;
        EXPECT_DOUBLE_EQ(cursors.CursorX1Lower, c.clamped.CursorX1Lower) << c.split;
        EXPECT_DOUBLE_EQ(cursors.CursorX2Lower, c.clamped.CursorX2Lower) << c.split;
        EXPECT_DOUBLE_EQ(cursors.CursorY1Lower, c.clamped.CursorY1Lower) << c.split;
        EXPECT_EQ(cursors.CursorY2Lower, c.clamped.CursorY2Lower) << c.split;
    }
    // The X positions are clamped even with the X cursors off; nothing is drawn then.
    WaveCursorState off = far;
    off.CursorXOn = off.CursorYOn = false;
    const QImage plain = Overlaid(EmptyRecord(true), off);
    EXPECT_DOUBLE_EQ(off.CursorX1, 27);
    EXPECT_DOUBLE_EQ(off.CursorY1, -5);
    QImage expected = NewWavePicture(1);
    WaveCanvas canvas(expected);
    DrawScrGrid(canvas, EmptyRecord(true), 1);
    EXPECT_EQ(plain, expected);
}

TEST(CursorOverlayPass, DrawsBlackLinesAndLightGreyTextsOnWhiteInBlackAndWhite)
{
    LoadSettingValueNames(1);
    WaveWindowRecord record = PlainYTRecord();
    record.ColorMode = false;
    record.TimeDivText = QStringLiteral("1.000ms");
    WaveCursorState cursors = CursorsAt(100, 200, 80, 150);
    const QImage picture = Overlaid(record, cursors);
    EXPECT_EQ(picture.pixel(100, 31), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(100, 34), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(31, 80), qRgb(0, 0, 0));
    const QRect readouts(185, 30, 140, 80);
    EXPECT_GT(ColourCount(picture, readouts, qRgb(192, 192, 192)), 100);
    EXPECT_EQ(ColourCount(picture, readouts, qRgb(255, 0, 255)), 0);
    EXPECT_EQ(ColourCount(picture, readouts, qRgb(255, 255, 0)), 0);
}
