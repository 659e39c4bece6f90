// The memory-waveform picture drawn from a record: its background and its content (flags,
// traces, time bases, the X-Y display), checked pixel by pixel.
#include "memwave/memwave_graticule.h"
#include "memwave/memwave_traces.h"

#include "common/trace_colours.h"
#include "waveform/wave_screen.h"

#include <QRect>

#include "picture_probes.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// A loaded EDGE record: CH1 at 1 V/div with no offset, its trace flat on the centre line over
// the whole screen, trigger at the centre.
MemWaveRecord EdgeRecord()
{
    MemWaveRecord record;
    record.HasData = true;
    record.YTDisplay = true;
    record.ColorMode = true;
    record.GridOn = true;
    record.TriggerMode = QStringLiteral("EDGE");
    record.Ch1On = true;
    record.ScreenParams.Ch1Shown = 1;
    record.Ch1VoltDiv = 1;
    record.Ch2VoltDiv = 1;
    record.Ch1FileVoltDiv = 1;
    record.Ch2FileVoltDiv = 1;
    record.TimeDiv = 1e-3;
    record.ScreenPoints = 600;
    record.ScreenParams.FirstColumn = 0;
    record.ScreenParams.LastColumn = 299;
    record.Ch1Screen.fill(100);
    record.Ch2Screen.fill(100);
    return record;
}

MemWaveRecord AlternationRecord()
{
    MemWaveRecord record = EdgeRecord();
    record.TriggerMode = QStringLiteral("ALTERNATION");
    record.Alternation = true;
    record.Ch2On = true;
    record.ScreenParams.Ch2Shown = 1;
    record.AltCh1TimeDiv = 1e-3;
    record.AltCh2TimeDiv = 1e-3;
    record.ScreenParams.AltCh1FirstColumn = 0;
    record.ScreenParams.AltCh1LastColumn = 299;
    record.ScreenParams.AltCh2FirstColumn = 0;
    record.ScreenParams.AltCh2LastColumn = 299;
    return record;
}

QImage Background(const MemWaveRecord& record, double zoom)
{
    QImage picture = NewWavePicture(zoom);
    WaveCanvas canvas(picture);
    DrawScrGrid(canvas, record, zoom);
    return picture;
}

// The content alone, on the background colour of the record's display.
QImage Content(const MemWaveRecord& record, double zoom = 1)
{
    QImage picture = NewWavePicture(zoom);
    picture.fill(record.ColorMode ? ScreenBlack : ScreenWhite);
    WaveCanvas canvas(picture);
    DrawOSC(canvas, record, zoom);
    return picture;
}

// The first and the last x of the run of `colour` along row y that starts at x = 25; the
// run must hold every pixel between them.
std::pair<int, int> TraceColumns(const QImage& picture, int y, QRgb colour)
{
    int x = 25;
    while (x < picture.width() && picture.pixel(x, y) == colour)
        ++x;
    for (int rest = x; rest < picture.width(); ++rest)
        if (picture.pixel(rest, y) == colour)
            return {-1, -1};
    return {25, x - 1};
}

// The left margin, where the ground flags stand, and the screen area with the trace.
const QRect LeftMargin(0, 0, 25, 250);
const QRect TraceArea(25, 25, 325, 201);

TEST(MemWaveBackground, DrawsTheGraticuleOfANewWindowAndItsVariants)
{
    MemWaveRecord record;
    record.ColorMode = true;
    record.GridOn = true;
    // Column 60 lies between the grid columns: the dotted rows, the border, the centre line
    // and the row ticks cross it. Column 26 holds the left edge's minor ticks, every 5 pixels.
    const std::set<int> ticksOfColumn26 = [] {
        std::set<int> rows{24, 224};
        for (int y = 25; y <= 225; y += 5)
            rows.insert(y);
        return rows;
    }();
    const QImage colour = Background(record, 1);
    EXPECT_EQ(colour.pixel(0, 0), ScreenBlack);
    EXPECT_EQ(RowsIn(colour, 60, ScreenGrey),
              (std::set<int>{24, 25, 26, 50, 75, 100, 124, 125, 126, 150, 175, 200, 223, 224, 225}));
    EXPECT_EQ(ColumnsIn(colour, 35, ScreenGrey),
              (std::set<int>{24, 25, 26, 50, 75, 100, 125, 150, 174, 175, 176, 200, 225, 250, 275, 300, 323, 324, 325}));
    EXPECT_EQ(RowsIn(colour, 26, ScreenGrey), ticksOfColumn26);
    EXPECT_GT(CountIn(colour, ScreenOrange, QRect(25, 10, 40, 12)), 20);
    EXPECT_EQ(CountIn(colour, ScreenOrange), CountIn(colour, ScreenOrange, QRect(25, 10, 40, 12)));

    record.GridOn = false;
    EXPECT_EQ(RowsIn(Background(record, 1), 60, ScreenGrey), (std::set<int>{24, 25, 26, 124, 125, 126, 223, 224, 225}));

    record.GridOn = true;
    record.ColorMode = false;
    const QImage mono = Background(record, 1);
    EXPECT_EQ(mono.pixel(0, 0), ScreenWhite);
    EXPECT_EQ(RowsIn(mono, 60, ScreenBlack), RowsIn(colour, 60, ScreenGrey));
    EXPECT_EQ(CountIn(mono, ScreenBlack) + CountIn(mono, ScreenWhite), 350 * 250);
}

TEST(MemWaveBackground, SplitsTheGridOfAnAlternationCapture)
{
    MemWaveRecord record;
    record.ColorMode = true;
    record.GridOn = true;
    record.Alternation = true;
    const QImage picture = Background(record, 1);
    // 17 dotted rows 12.5 pixels apart, the half-centre rows thickened away from the middle.
    EXPECT_EQ(RowsIn(picture, 60, ScreenGrey),
              (std::set<int>{24, 25, 26, 37, 50, 62, 74, 75, 87, 100, 112, 124, 125, 126, 137, 150, 162, 175, 176,
                             187, 200, 212, 223, 224, 225}));
    // Dots and minor ticks down the columns every 6.25 pixels.
    std::set<int> sixes{24, 224};
    for (double y = 25; y <= 225; y += 6.25)
        sixes.insert(static_cast<int>(y));
    EXPECT_EQ(RowsIn(picture, 26, ScreenGrey), sixes);
}

TEST(MemWaveBackground, ScalesTheScreenAtZoomTwoButKeepsItsMarginsAndLogo)
{
    MemWaveRecord record;
    record.ColorMode = true;
    record.GridOn = false;
    const QImage one = Background(record, 1);
    const QImage two = Background(record, 2);
    // Ten tick passes t = 1.0 .. 1.9 along the top edge: minor ticks 25 + t, major 25 + 2t.
    EXPECT_EQ(RowsIn(two, 35, ScreenGrey, QRect(0, 26, 700, 10)), (std::set<int>{26}));
    EXPECT_EQ(RowsIn(two, 75, ScreenGrey, QRect(0, 26, 700, 10)), (std::set<int>{26, 27, 28}));
    // The bottom edge's ticks at 2t and 3t inside: rows 421 .. 423 and 419 .. 422.
    EXPECT_EQ(RowsIn(two, 35, ScreenGrey, QRect(0, 410, 700, 14)), (std::set<int>{421, 422, 423}));
    EXPECT_EQ(RowsIn(two, 75, ScreenGrey, QRect(0, 410, 700, 14)), (std::set<int>{419, 420, 421, 422, 423}));
    EXPECT_EQ(two.pixel(24, 100), ScreenGrey);
    EXPECT_EQ(two.pixel(24, 24), ScreenGrey);
    EXPECT_EQ(two.pixel(624, 424), ScreenGrey);
    EXPECT_EQ(one.copy(0, 0, 80, 24), two.copy(0, 0, 80, 24));
}

TEST(MemWaveTraces, DrawNothingWithoutData)
{
    MemWaveRecord record = EdgeRecord();
    record.HasData = false;
    EXPECT_EQ(CountIn(Content(record), ScreenBlack), 350 * 250);
}

TEST(MemWaveTraces, DrawTheFlagTextTraceAndTimeBaseOfACh1File)
{
    const QImage picture = Content(EdgeRecord());
    // The flag points at the centre row, the trace lies on it from x = 25 to 323.
    EXPECT_EQ(picture.pixel(23, 125), Ch1Colour);
    EXPECT_EQ(TraceColumns(picture, 125, Ch1Colour), (std::pair{25, 323}));
    EXPECT_GT(CountIn(picture, Ch1Colour, QRect(25, 228, 75, 14)), 20);
    EXPECT_EQ(CountIn(picture, Ch2Colour), 0);
    // The centre triangle and the trigger flag at the centre, the "Delay:" text.
    EXPECT_EQ(picture.pixel(175, 30), ScreenOrange);
    EXPECT_EQ(picture.pixel(175, 44), ScreenOrange);
    EXPECT_GT(CountIn(picture, ScreenOrange, QRect(175, 228, 80, 14)), 20);
}

TEST(MemWaveTraces, PointTheGroundFlagAtTheGroundRowOrAtTheEdgeBeyondIt)
{
    // The offset in divisions gives the ground row e = 100 - 25 * divisions; the outline's
    // side at x covers rows side.first .. side.second, the whole flag rows top .. bottom.
    const struct {
        double divisions;
        int top, bottom;
        int x;
        std::pair<int, int> side;
        QPoint tip;
    } cases[] = {
        {-4, 210, 227, 12, {210, 223}, {17, 227}}, {-6, 210, 227, 12, {210, 223}, {17, 227}},
        {4, 23, 40, 12, {27, 40}, {17, 23}},       {5, 23, 40, 12, {27, 40}, {17, 23}},
        {1.52, 81, 92, 6, {82, 92}, {23, 87}},
    };
    for (const auto& c : cases) {
        MemWaveRecord record = EdgeRecord();
        record.ScreenParams.Ch1Shown = 0;
        record.Ch1VoltDiv = 0.5f;
        record.Ch1OffsetVolts = static_cast<float>(c.divisions * 0.5);
        const QImage picture = Content(record);
        std::set<int> rows;
        for (int x = 0; x < 25; ++x)
            for (int y : RowsIn(picture, x, Ch1Colour, LeftMargin))
                rows.insert(y);
        ASSERT_FALSE(rows.empty()) << c.divisions;
        EXPECT_GE(*rows.begin(), c.top) << c.divisions;
        EXPECT_LE(*rows.rbegin(), c.bottom) << c.divisions;
        const std::set<int> side = RowsIn(picture, c.x, Ch1Colour, LeftMargin);
        EXPECT_EQ(std::pair(*side.begin(), *side.rbegin()), c.side) << c.divisions;
        EXPECT_EQ(side.size(), static_cast<std::size_t>(c.side.second - c.side.first + 1)) << c.divisions;
        EXPECT_EQ(picture.pixel(c.tip), Ch1Colour) << c.divisions;
    }
}

TEST(MemWaveTraces, MarkTheTriggerColumnWithAFlagOrAnArrowBeyondTheEdges)
{
    const struct {
        double column;
        QPoint mark;
        QPoint notThere;
    } cases[] = {
        {3, {26, 35}, {28, 44}},
        {296, {324, 35}, {321, 44}},
        {3.5, {28, 44}, {26, 35}},
    };
    for (const auto& c : cases) {
        MemWaveRecord record = EdgeRecord();
        record.Delay = (150 - c.column) / 25 * record.TimeDiv;
        const QImage picture = Content(record);
        EXPECT_EQ(picture.pixel(c.mark), ScreenOrange) << c.column;
        EXPECT_NE(picture.pixel(c.notThere), ScreenOrange) << c.column;
        EXPECT_EQ(picture.pixel(175, 30), ScreenOrange) << c.column;
    }
}

TEST(MemWaveTraces, DrawNoTraceForColumnsMarkedOffScreen)
{
    for (const auto& [first, last] : {std::pair{0, 300}, std::pair{-1, -2}, std::pair{-1, 0}}) {
        MemWaveRecord record = EdgeRecord();
        record.ScreenParams.FirstColumn = static_cast<std::int16_t>(first);
        record.ScreenParams.LastColumn = static_cast<std::int16_t>(last);
        const QImage picture = Content(record);
        EXPECT_EQ(CountIn(picture, Ch1Colour, TraceArea), 0) << first << " " << last;
        EXPECT_EQ(picture.pixel(23, 125), Ch1Colour);
    }
}

TEST(MemWaveTraces, LeaveOutPointTwoAndEndAFullScreenOnPoint599AtColumn324)
{
    MemWaveRecord record = EdgeRecord();
    // Point 2 would reach the top row; point 599 does, from the centre row at point 598.
    record.Ch1Screen[2] = 0;
    record.Ch1Screen[599] = 0;
    const QImage picture = Content(record);
    EXPECT_EQ(CountIn(picture, Ch1Colour, QRect(25, 25, 290, 90)), 0);
    EXPECT_EQ(picture.pixel(323, 125), Ch1Colour);
    EXPECT_EQ(picture.pixel(324, 26), Ch1Colour);
    EXPECT_NE(picture.pixel(324, 25), Ch1Colour);
    EXPECT_EQ(CountIn(picture, Ch1Colour, QRect(325, 0, 25, 228)), 0);
}

TEST(MemWaveTraces, SplitAnAlternationScreenIntoHalvesWithTwoDelayTexts)
{
    const QImage picture = Content(AlternationRecord());
    // Points 100 stand at half scale on the centre row of each half.
    EXPECT_EQ(TraceColumns(picture, 75, Ch1Colour), (std::pair{25, 323}));
    EXPECT_EQ(TraceColumns(picture, 175, Ch2Colour), (std::pair{25, 323}));
    EXPECT_EQ(picture.pixel(23, 75), Ch1Colour);
    EXPECT_EQ(picture.pixel(23, 175), Ch2Colour);
    // Trigger flags in both halves, "Delay1: " in yellow and "Delay2: " in cyan, no "Delay:".
    EXPECT_EQ(picture.pixel(175, 44), ScreenOrange);
    EXPECT_EQ(picture.pixel(175, 144), ScreenOrange);
    EXPECT_GT(CountIn(picture, ScreenYellow, QRect(175, 228, 78, 14)), 20);
    EXPECT_GT(CountIn(picture, ScreenCyan, QRect(255, 228, 95, 14)), 20);
    EXPECT_EQ(CountIn(picture, ScreenOrange, QRect(0, 226, 350, 24)), 0);
}

TEST(MemWaveTraces, DrawEverythingBlackInBlackAndWhite)
{
    for (MemWaveRecord record : {EdgeRecord(), AlternationRecord()}) {
        record.ColorMode = false;
        record.LaOn = true;
        record.ScreenParams.LaShown = 1;
        record.ScreenParams.Reserved72 = 3;
        record.ScreenParams.LaChannelRow[0] = 222;
        record.ScreenParams.LaChannelRow[1] = 210;
        const QImage picture = Content(record);
        EXPECT_GT(CountIn(picture, ScreenBlack), 1000);
        EXPECT_EQ(CountIn(picture, ScreenBlack) + CountIn(picture, ScreenWhite), 350 * 250);
    }
}

TEST(MemWaveTraces, ShowAnXYRecordAsGreenDotsWithThreeLabels)
{
    MemWaveRecord record = EdgeRecord();
    record.YTDisplay = false;
    record.XYMode = true;
    record.Ch2On = true;
    // 600 points 3 pixels apart: 50 across, 12 down.
    for (int i = 0; i < 600; ++i) {
        record.Ch1Screen[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(50 + 3 * (i % 50));
        record.Ch2Screen[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(20 + 3 * (i / 50));
    }
    const QImage picture = Content(record);
    EXPECT_EQ(CountIn(picture, ScreenGreen, QRect(0, 25, 350, 200)), 600 * 4);
    // The dot of CH1 50 and CH2 20 covers (224, 44) and its neighbours to the left and above.
    EXPECT_EQ(picture.pixel(225, 45), ScreenGreen);
    EXPECT_EQ(picture.pixel(224, 44), ScreenGreen);
    EXPECT_GT(CountIn(picture, ScreenGreen, QRect(135, 10, 70, 14)), 20);
    EXPECT_GT(CountIn(picture, ScreenYellow, QRect(25, 229, 75, 14)), 20);
    EXPECT_GT(CountIn(picture, ScreenCyan, QRect(100, 229, 75, 14)), 20);
    EXPECT_EQ(CountIn(picture, ScreenOrange), 0);
    EXPECT_EQ(CountIn(picture, Ch1Colour, QRect(0, 0, 350, 228)), 0);
}

TEST(MemWaveTraces, LeaveOutFlagsAndTracesOfZeroScalesAndKeepTheirTexts)
{
    MemWaveRecord record = EdgeRecord();
    record.Ch1VoltDiv = 0;
    record.Ch1OffsetVolts = 0.5f;
    record.TimeDiv = 0;
    record.Delay = 1e-3;
    record.ScreenPoints = 0;
    const QImage picture = Content(record);
    EXPECT_EQ(CountIn(picture, Ch1Colour, QRect(0, 0, 350, 226)), 0);
    EXPECT_GT(CountIn(picture, Ch1Colour, QRect(25, 228, 75, 14)), 20);
    EXPECT_EQ(CountIn(picture, ScreenOrange, QRect(0, 31, 350, 190)), 0);
    EXPECT_EQ(CountIn(picture, ScreenOrange, QRect(26, 26, 20, 20)), 0);
    EXPECT_GT(CountIn(picture, ScreenOrange, QRect(175, 228, 80, 14)), 20);
}

} // namespace
