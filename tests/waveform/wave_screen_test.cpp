// The graticule, logo and read-out places of the waveform picture, checked pixel by pixel.
#include "waveform/wave_screen.h"

#include "waveform/trace_drawing.h"

#include "picture_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

namespace {

QImage DrawnScreen(const WaveWindowRecord& record, double zoom)
{
    QImage picture = NewWavePicture(zoom);
    WaveCanvas canvas(picture);
    DrawScrGrid(canvas, record, zoom);
    return picture;
}

WaveWindowRecord ScreenRecord(bool colour, bool grid, bool split)
{
    WaveWindowRecord record;
    record.ColorMode = colour;
    record.GridOn = grid;
    record.SplitScreen = split;
    return record;
}

// Offsets below the top edge (y = 25) that hold graticule pixels in column x.
std::set<int> TickOffsetsBelowTop(const QImage& picture, int x)
{
    std::set<int> offsets;
    for (int y = 26; y < 40; ++y)
        if (picture.pixel(x, y) == ScreenGrey)
            offsets.insert(y - 25);
    return offsets;
}

struct TickCase {
    double zoom;
    std::set<int> minor;
    std::set<int> majorAndMinor;
};

void PrintTo(const TickCase& c, std::ostream* out) { *out << "zoom " << c.zoom; }

class TickPasses : public testing::TestWithParam<TickCase> {};

// Each pass u = 1, 1.1, ... <= zoom adds a minor dot u and a major dot 2u below the top edge;
// an extra pass would reach the next pixel (u 1.5 at zoom 1.5 gives 28, u 2.0 at zoom 2
// gives 27 and 29).
TEST_P(TickPasses, GrowTheTopEdgeTicksOnePassPerTenthOfZoom)
{
    const TickCase& c = GetParam();
    const QImage picture = DrawnScreen(ScreenRecord(true, false, false), c.zoom);
    const int minorOnlyColumn = static_cast<int>(25 + 5 * c.zoom);
    const int majorColumn = static_cast<int>(25 + 25 * c.zoom);
    EXPECT_EQ(TickOffsetsBelowTop(picture, minorOnlyColumn), c.minor);
    EXPECT_EQ(TickOffsetsBelowTop(picture, majorColumn), c.majorAndMinor);
}

INSTANTIATE_TEST_SUITE_P(Zooms, TickPasses,
    testing::Values(TickCase{0.5, {}, {}}, TickCase{0.99, {}, {}}, TickCase{1.0, {1}, {1, 2}},
        TickCase{1.5, {1}, {1, 2}}, TickCase{2.0, {1}, {1, 2, 3}}),
    [](const testing::TestParamInfo<TickCase>& info) {
        return "Zoom" + std::to_string(static_cast<int>(info.param.zoom * 100));
    });

TEST(WaveScreen, PutsFrameCentreLinesAndEdgeTicksAtZoomOne)
{
    const QImage picture = DrawnScreen(ScreenRecord(true, false, false), 1);
    struct Probe {
        int x, y;
        QRgb colour;
    };
    const Probe probes[] = {
        {101, 25, ScreenGrey}, {101, 24, ScreenGrey}, {101, 26, ScreenBlack}, // top, 2 pixels
        {25, 100, ScreenGrey}, {24, 100, ScreenGrey}, // left
        {324, 100, ScreenGrey}, {325, 100, ScreenGrey}, {326, 100, ScreenBlack}, // right
        {100, 225, ScreenGrey}, {100, 224, ScreenGrey}, // bottom
        {101, 125, ScreenGrey}, {175, 61, ScreenGrey}, // centre lines
        {30, 223, ScreenGrey}, {30, 222, ScreenBlack}, {50, 222, ScreenGrey}, // bottom ticks
        {323, 30, ScreenGrey}, {322, 30, ScreenBlack}, {322, 50, ScreenGrey}, // right ticks
        {30, 124, ScreenGrey}, {30, 126, ScreenGrey}, {50, 123, ScreenGrey}, {50, 127, ScreenGrey},
        {31, 124, ScreenBlack}, {60, 60, ScreenBlack}, // no grid
    };
    for (const Probe& p : probes)
        EXPECT_EQ(picture.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(WaveScreen, DrawsTheLogoAtTheSamePlaceAtEveryZoom)
{
    for (double zoom : {0.5, 1.0, 3.0}) {
        const QImage picture = DrawnScreen(ScreenRecord(true, false, false), zoom);
        const QRect logo = ColourBounds(picture, picture.rect(), ScreenOrange);
        ASSERT_FALSE(logo.isEmpty()) << zoom;
        EXPECT_GE(logo.left(), 25);
        EXPECT_LT(logo.right(), 90);
        EXPECT_GE(logo.top(), 10);
        EXPECT_LT(logo.bottom(), 25);
    }
}

TEST(WaveScreen, ReachesTheBordersOfTheHalfSizePicture)
{
    const QImage picture = DrawnScreen(ScreenRecord(true, false, false), 0.5);
    EXPECT_EQ(picture.size(), QSize(175, 125));
    EXPECT_EQ(picture.pixel(174, 60), ScreenGrey);
    EXPECT_EQ(picture.pixel(60, 124), ScreenGrey);
    // No tick passes below zoom 1.
    EXPECT_EQ(picture.pixel(32, 26), ScreenBlack);
}

struct GridProbe {
    bool split;
    int x, y;
    bool grey;
};

TEST(WaveScreen, SpacesTheGridAndTheVerticalTicksForWholeAndSplitScreens)
{
    const GridProbe probes[] = {
        // Dotted rows every 25 pixels, or 12.5 on a split screen (row 37.5 falls in 37).
        {false, 30, 50, true}, {false, 30, 37, false}, {true, 30, 37, true}, {true, 32, 37, false},
        // Dotted columns: dots every 5 pixels, or 6.25 on a split screen (31.25 falls in 31).
        {false, 50, 30, true}, {false, 50, 31, false}, {true, 50, 31, true}, {true, 50, 30, false},
        // Vertical minor ticks beside the left edge follow the same spacing.
        {false, 26, 30, true}, {true, 26, 30, false}, {true, 26, 31, true},
        // Tick rows on the centre lines of the halves of a split screen.
        {true, 30, 74, true}, {true, 30, 176, true}, {false, 30, 74, false},
    };
    for (const GridProbe& p : probes) {
        const QImage picture = DrawnScreen(ScreenRecord(true, true, p.split), 1);
        EXPECT_EQ(picture.pixel(p.x, p.y) == ScreenGrey, p.grey)
            << (p.split ? "split " : "whole ") << p.x << "," << p.y;
    }
}

TEST(WaveScreen, DrawsHalfScreenTickRowsOnlyFromZoomOne)
{
    const QImage picture = DrawnScreen(ScreenRecord(true, true, true), 0.75);
    // A pass would put the upper tick row at 50z + 25 - 1 = 61.5, a dot every 3.75 pixels.
    for (int x : {28, 32, 36, 40})
        EXPECT_EQ(picture.pixel(x, 61), ScreenBlack) << x;
}

TEST(WaveScreen, DrawsBlackOnWhiteInBlackAndWhite)
{
    const QImage picture = DrawnScreen(ScreenRecord(false, true, true), 1.5);
    const int black = ColourCount(picture, picture.rect(), ScreenBlack);
    const int white = ColourCount(picture, picture.rect(), ScreenWhite);
    EXPECT_EQ(black + white, picture.width() * picture.height());
    EXPECT_EQ(picture.pixel(0, 0), ScreenWhite);
    EXPECT_GT(ColourCount(picture, QRect(25, 10, 60, 14), ScreenBlack), 20);
    EXPECT_EQ(picture.pixel(32, 26), ScreenBlack);
}

TEST(WaveScreen, PaintsOnlyTheBackgroundAtAZoomItCannotDraw)
{
    // Each of these would leave a row of dots without end.
    for (double zoom : {0.0, -1.0, 1e-300, std::nan("")}) {
        QImage picture = NewWavePicture(1);
        WaveCanvas canvas(picture);
        const WaveWindowRecord record = SineAndSquareRecord(true);
        DrawScrGrid(canvas, record, zoom);
        DrawOSC(canvas, record, zoom);
        EXPECT_EQ(ColourCount(picture, picture.rect(), ScreenBlack), picture.width() * picture.height())
            << zoom;
    }
}

struct PlaceCase {
    Readout readout;
    double zoom;
    QPoint place;
};

TEST(WaveScreen, RoundsReadoutPlacesHalvesToEven)
{
    const PlaceCase cases[] = {
        {Readout::Ch1Scale, 1, {25, 228}},
        {Readout::Ch2Scale, 0.5, {62, 126}}, // 62.5 and 126.5 go down
        {Readout::Ch2Scale, 1.5, {138, 330}}, // 137.5 and 329.5 go up
        {Readout::MathScale, 2, {25, 453}},
        {Readout::FftHorizontalScale, 1, {175, 239}},
        {Readout::Delay, 1, {225, 228}},
        {Readout::AltCh1TimeDiv, 2, {301, 195}},
        {Readout::AltCh2Delay, 1.5, {370, 330}},
        {Readout::AltCh2TimeDiv, 0.5, {94, 118}}, // 94 and 117.5
        {Readout::XYTitle, 1.5, {190, 10}},
        {Readout::XYVerticalSource, 1, {100, 229}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(ReadoutPosition(c.readout, c.zoom), c.place)
            << static_cast<int>(c.readout) << " at " << c.zoom;
}

} // namespace
