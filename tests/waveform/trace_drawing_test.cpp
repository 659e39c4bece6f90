// The trace pass of the waveform picture: which samples, markers and read-outs land where.
#include "waveform/trace_drawing.h"

#include "picture_records.h"
#include "common/interface_texts.h"
#include "common/trace_colours.h"
#include "waveform/wave_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The trace area with a pixel to spare, and the margins where markers and read-outs go.
const QRect TraceArea(25, 25, 301, 202);
// At zoom 1, screen column c lies at x = c + 25 and screen row r at y = r + 25. The margin is
// therefore everything left of column 0.
const QRect LeftMargin(0, 25, 25, 220);
// Starts at y 228, which is row 203, and covers columns 0 to 149, where the two channel scales
// stand.
const QRect ChannelReadoutRow(25, 228, 150, 11);
// Row 214, directly below the 11 pixels of the channel read-outs.
const QRect MathReadoutRow(25, 239, 300, 11);
const QRect TriggerMarkerRows(25, 26, 310, 19);
// From column 200 to the right edge of the 350 pixel wide picture.
const QRect DelayReadout(225, 228, 125, 11);

class TraceDrawing : public testing::Test {
protected:
    // Fills SettingValueNames, from which FftRecord takes the word that switches the FFT display
    // on.
    void SetUp() override { LoadSettingValueNames(1); }

    static QImage Draw(const WaveWindowRecord& record, double zoom = 1)
    {
        QImage picture = NewWavePicture(zoom);
        WaveCanvas canvas(picture);
        // The same two passes in the order a picture needs them: the screen first, then the traces
        // on top of it. A colour found by a probe may come from either pass.
        DrawScrGrid(canvas, record, zoom);
        DrawOSC(canvas, record, zoom);
        return picture;
    }

    static WaveWindowRecord Ch1Record(int points, int arraySize, int shownFrom, int shownTo)
    {
        WaveWindowRecord record = PlainYTRecord();
        record.ShownCh1 = true;
        record.Points = points;
        // Row 50 for the elements that should be drawn, row 150 for all others: a stray
        // element draws a step down into the lower half.
        record.Ch1Data = ConstantSamples(arraySize, 150);
        // Elements are counted from 1, and shownTo must not exceed arraySize, as the index is not
        // checked.
        for (int i = shownFrom; i <= shownTo; ++i)
            record.Ch1Data[i] = 50;
        return record;
    }

    static WaveWindowRecord FftRecord(int zoomCode, int position, bool fullScreen)
    {
        WaveWindowRecord record = PlainYTRecord();
        record.ShownMath = true;
        record.FftDisplayText = SettingValueNames[WordOn];
        record.FftData = ConstantSamples(600, 0);
        // Fills all 601 elements, including element 0, because the FFT counts its elements from 0
        // while the channels count from 1. The values run from 40 to 46, so the line is not flat.
        for (int i = 0; i < 601; ++i)
            record.FftData[i] = 40 + i % 7;
        SystemParamRecord& params = record.ScreenParams;
        // Operator 3 together with the display word makes the maths source an FFT. The maths tests
        // that use MathData leave it at another value.
        params.MathOperator = 3;
        params.FftZoomCode = static_cast<std::int16_t>(zoomCode);
        params.FftHorizontalPosition = static_cast<std::int16_t>(position);
        params.FftFullScreen = fullScreen ? 1 : 0;
        params.FftPosition = 50;
        params.FftVoltScale = 1.0F;
        params.FftHzScale = 1000.0F;
        return record;
    }
};

// One record length with the block of elements that should be traced. Elements outside the block
// lie on row 150, so a block that is off by one shows as a step in the line.
struct CentringCase {
    int points;
    int arraySize;
    int firstElement;
    int lastElement;
};

TEST_F(TraceDrawing, DrawsTheCentredSixHundredSamplesOfALongRecord)
{
    // The block starts at (points - 600) / 2 + 1, and not before element 1. For 1024 points that
    // is 212 + 1 = 213, for 700 points 50 + 1 = 51. It ends 598 elements later, at 811 and 649.
    const CentringCase cases[] = {
        {1024, 1024, 213, 811}, // the second sample of the last column stays out
        {600, 1024, 1, 599},
        {601, 1024, 1, 599}, // half an offset rounds to the even 0
        {700, 700, 51, 649},
        {300, 1024, 1, 599}, // short records start at the first element too
    };
    for (const CentringCase& c : cases) {
        const QImage picture = Draw(Ch1Record(c.points, c.arraySize, c.firstElement, c.lastElement));
        // The box must be one pixel high: row 50 is y 75, and a stray element would stretch it
        // towards y 175. Columns 0 to 299 are x 25 to 324, and the last point of a line is not
        // drawn, which leaves 323.
        EXPECT_EQ(ColourBounds(picture, TraceArea, Ch1Colour), QRect(QPoint(25, 75), QPoint(323, 75)))
            << c.points << " points";
    }
}

TEST_F(TraceDrawing, KeepsTheTraceWithinTheColumnsThatHoldData)
{
    WaveWindowRecord record = Ch1Record(600, 600, 1, 600);
    record.RollFormat = true;
    record.YTFormat = false;
    // Columns 100 to 199 are x 125 to 224, and without the last point the line ends at 223. All
    // 600 elements lie on row 50, so the box depends on the columns alone.
    record.ScreenParams.FirstColumn = 100;
    record.ScreenParams.LastColumn = 199;
    const QImage picture = Draw(record);
    EXPECT_EQ(ColourBounds(picture, TraceArea, Ch1Colour), QRect(QPoint(125, 75), QPoint(223, 75)));
}

// An offset and a maths position that lead to the same row, so that one expectation serves both
// sources.
struct MarkerCase {
    const char* offset; // CH1 offset at 1.00V/div
    int mathPosition;
    bool markerDrawn;
};

TEST_F(TraceDrawing, DrawsMarkersAndReadoutsOnlyStrictlyInsideTheScreen)
{
    // Zero is row 100, and a division is 25 rows: 3.96V at 1.00V/div is 99 rows up, which gives
    // row 1. The maths position counts rows directly, so 99 gives row 1 too. Rows 0 and 200 are
    // the edges and already count as outside.
    const MarkerCase cases[] = {
        {"4.00V", 100, false}, // row 0
        {"-4.00V", -100, false}, // row 200
        {"3.96V", 99, true}, // row 1
        {"0.00V", 0, true},
    };
    for (const MarkerCase& c : cases) {
        WaveWindowRecord record = Ch1Record(600, 600, 1, 600);
        record.Ch1OffsetText = QString::fromLatin1(c.offset);
        QImage picture = Draw(record);
        EXPECT_EQ(ColourCount(picture, LeftMargin, Ch1Colour) > 0, c.markerDrawn) << c.offset;
        EXPECT_EQ(ColourCount(picture, ChannelReadoutRow, Ch1Colour) > 0, c.markerDrawn) << c.offset;
        // The trace must be there in all cases: the samples are rows already and do not depend on
        // whether the marker fits.
        EXPECT_FALSE(ColourBounds(picture, TraceArea, Ch1Colour).isEmpty()) << c.offset;

        WaveWindowRecord math = PlainYTRecord();
        math.ShownMath = true;
        math.MathData = ConstantSamples(600, 50);
        math.ScreenParams.MathPosition = static_cast<std::int16_t>(c.mathPosition);
        picture = Draw(math);
        EXPECT_EQ(ColourCount(picture, LeftMargin, MathColour) > 0, c.markerDrawn) << c.mathPosition;
        EXPECT_EQ(ColourCount(picture, MathReadoutRow, MathColour) > 0, c.markerDrawn) << c.mathPosition;
        EXPECT_FALSE(ColourBounds(picture, TraceArea, MathColour).isEmpty()) << c.mathPosition;
    }
}

TEST_F(TraceDrawing, LeavesAChannelWithAZeroScaleWithoutMarkerButWithItsTrace)
{
    WaveWindowRecord record = Ch1Record(600, 600, 1, 600);
    // Offset divided by scale has no usable result here, so neither marker nor read-out has a
    // place. The trace needs no scale and stays.
    record.Ch1VoltDivText = QStringLiteral("0.00V");
    const QImage picture = Draw(record);
    EXPECT_EQ(ColourCount(picture, LeftMargin, Ch1Colour), 0);
    EXPECT_EQ(ColourCount(picture, ChannelReadoutRow, Ch1Colour), 0);
    EXPECT_FALSE(ColourBounds(picture, TraceArea, Ch1Colour).isEmpty());
}

// The first and last x at which the FFT line is expected for a zoom code and a horizontal
// position.
struct FftSpanCase {
    int zoomCode;
    int position;
    int firstX; // -1: nothing drawn
    int lastX;
};

TEST_F(TraceDrawing, SpansTheFftByItsZoomCodeAndPosition)
{
    // The line starts at column 150 - position, but not before 0, and ends by column (span + 300)
    // / 2 - position, but not beyond the screen. Code 6 at position 100 gives 150 - 100 = 50 and
    // 400 / 2 - 100 = 100, so x runs from 75 to 124.
    const FftSpanCase cases[] = {
        {7, 150, 25, 36}, // span 25: columns 0 to 11
        {7, 162, 25, 25}, // (25 + 300) / 2 = 162.5 is still beyond the position
        {7, 163, -1, -1},
        {4, 0, 175, 323}, // span 500 from the centre on
        {99, 0, 175, 323}, // unknown codes span 500 as well
        {6, 100, 75, 124}, // span 100: columns 50 to 99
        {1, 0, 175, 323},
    };
    for (const FftSpanCase& c : cases) {
        const QImage picture = Draw(FftRecord(c.zoomCode, c.position, true));
        const QRect trace = ColourBounds(picture, TraceArea, MathColour);
        // An empty box has no meaningful edges, so the checks below are skipped for it.
        if (c.firstX < 0) {
            EXPECT_TRUE(trace.isEmpty()) << c.zoomCode << "/" << c.position;
            continue;
        }
        EXPECT_EQ(trace.left(), c.firstX) << c.zoomCode << "/" << c.position;
        // The last point of the line is left out, as the screen always drew it.
        EXPECT_GE(trace.right(), c.lastX - 1) << c.zoomCode << "/" << c.position;
        // Together with the check above this allows one column of play, for the point at the end
        // of the line that is not drawn.
        EXPECT_LE(trace.right(), c.lastX) << c.zoomCode << "/" << c.position;
    }
}

TEST_F(TraceDrawing, StopsTheFftAfterItsFiveHundredthElement)
{
    // Span 5000 from position 0: 300 columns would take elements past 500.
    WaveWindowRecord record = FftRecord(1, 0, true);
    record.ScreenParams.FftHorizontalPosition = 200;
    // Elements after 500 lie on row 150, so tracing even one of them would pull the line down from
    // y 65 towards y 175.
    record.FftData = ConstantSamples(1000, 150);
    for (int i = 0; i <= 500; ++i)
        record.FftData[i] = 40;
    const QRect trace = ColourBounds(Draw(record), TraceArea, MathColour);
    EXPECT_EQ(trace.bottom(), 65);
    // Element 500 lies on column 199.5, drawn at x 224 as the end of its line.
    EXPECT_EQ(trace.right(), 223);
}

TEST_F(TraceDrawing, ClampsTheSplitScreenFftToItsHalf)
{
    WaveWindowRecord record = FftRecord(4, 0, false);
    record.SplitScreen = true;
    record.FftData = ConstantSamples(600, 180);
    const QImage picture = Draw(record);
    // Row 200, the lower edge of the screen, is y 225. TraceArea reaches one pixel further, to y
    // 226, so a line that left its half by a single row would be noticed.
    EXPECT_EQ(ColourBounds(picture, TraceArea, MathColour).bottom(), 225);

    // SplitScreen stays set. The full-screen flag alone decides that row 150 is drawn where it
    // stands, at y 175.
    record.ScreenParams.FftFullScreen = 1;
    record.FftData = ConstantSamples(600, 150);
    EXPECT_EQ(ColourBounds(Draw(record), TraceArea, MathColour).bottom(), 175);
}

TEST_F(TraceDrawing, PutsAlternationChannelsInTheirHalves)
{
    WaveWindowRecord record = PlainYTRecord();
    record.TriggerMode = QStringLiteral("ALTERNATION");
    record.ShownCh1 = true;
    record.ShownCh2 = true;
    // Both channels hold the same row, so the difference in height comes from the halves alone:
    // row 100 is halved to 50 for CH1, at y 75, and lands on 50 + 100 = 150 for CH2, at y 175.
    record.Ch1Data = ConstantSamples(600, 100);
    record.Ch2Data = ConstantSamples(600, 100);
    SystemParamRecord& params = record.ScreenParams;
    params.AltCh1FirstColumn = 0;
    params.AltCh1LastColumn = 299;
    params.AltCh2FirstColumn = 0;
    // Half the width of CH1, to show that each channel keeps to its own column range. Column 149
    // is x 174, and without the last point the line ends at 173.
    params.AltCh2LastColumn = 149;
    record.AltCh1TimeDivText = QStringLiteral("1.000ms");
    record.AltCh2TimeDivText = QStringLiteral("2.000ms");
    record.AltCh1DelayText = QStringLiteral("0.000s");
    record.AltCh2DelayText = QStringLiteral("0.000s");
    const QImage picture = Draw(record);
    // CH1 and the CH1 time base share yellow, CH2 and its time base cyan: look above the
    // time/div read-outs of each half.
    EXPECT_EQ(ColourBounds(picture, QRect(25, 25, 301, 80), Ch1Colour), QRect(QPoint(25, 75), QPoint(323, 75)));
    EXPECT_EQ(ColourBounds(picture, QRect(25, 25, 301, 180), Ch2Colour), QRect(QPoint(25, 175), QPoint(173, 175)));
    // Both trigger markers, the lower one moved down by half the screen, and their read-outs
    // in yellow and cyan; the time/div read-outs of the two halves lie inside the trace area.
    EXPECT_GT(ColourCount(picture, QRect(170, 26, 12, 19), ScreenOrange), 0);
    // The same box as for the upper marker, 100 rows further down.
    EXPECT_GT(ColourCount(picture, QRect(170, 126, 12, 19), ScreenOrange), 0);
    // The two delay read-outs start at columns 150 and 230, which are x 175 and 255.
    EXPECT_GT(ColourCount(picture, QRect(175, 228, 80, 11), ScreenYellow), 0);
    EXPECT_GT(ColourCount(picture, QRect(255, 228, 95, 11), ScreenCyan), 0);
    EXPECT_GT(ColourCount(picture, QRect(163, 110, 60, 11), ScreenYellow), 0);
    EXPECT_GT(ColourCount(picture, QRect(163, 210, 60, 11), ScreenCyan), 0);
}

// A delay and a time base, with the expectation for the marker kept apart from the one for the
// read-outs, as the marker can leave the screen while the texts remain.
struct TriggerCase {
    const char* delay; // at 1.000ms/div
    const char* timeDiv;
    bool markerDrawn;
    bool readoutsDrawn;
};

TEST_F(TraceDrawing, DrawsTheTriggerMarkerOnlyStrictlyInsideTheScreen)
{
    // The marker stands at column 150 - 25 * delay / time base. 6.000ms at 1.000ms/div gives 150 -
    // 150 = 0, and -6.000ms gives 300. Both edges count as outside.
    const TriggerCase cases[] = {
        {"0.000s", "1.000ms", true, true},
        {"6.000ms", "1.000ms", false, true}, // column 0
        {"-6.000ms", "1.000ms", false, true}, // column 300
        {"1.000ms", "0.000s", false, false}, // no finite column: no read-outs either
        {"0.000s", "0.000s", false, false},
    };
    for (const TriggerCase& c : cases) {
        // No source is shown in this record: the time-base marks do not depend on a trace.
        WaveWindowRecord record = PlainYTRecord();
        record.DelayText = QString::fromLatin1(c.delay);
        record.TimeDivText = QString::fromLatin1(c.timeDiv);
        const QImage picture = Draw(record);
        EXPECT_EQ(ColourCount(picture, TriggerMarkerRows, ScreenOrange) > 0, c.markerDrawn)
            << c.delay << " " << c.timeDiv;
        EXPECT_EQ(ColourCount(picture, DelayReadout, ScreenOrange) > 0, c.readoutsDrawn)
            << c.delay << " " << c.timeDiv;
        // The time/div read-out starts at column 150 and has 50 columns before the delay begins.
        EXPECT_EQ(ColourCount(picture, QRect(175, 228, 50, 11), ScreenWhite) > 0, c.readoutsDrawn)
            << c.delay << " " << c.timeDiv;
    }
}

struct XYCase {
    int points;
    int dots;
};

TEST_F(TraceDrawing, DrawsXYDotsFromTheCentredBlockAndItsReadouts)
{
    // A record without points has no dots, but its title and scales must still be drawn, so the
    // checks after the dots run for both cases.
    const XYCase cases[] = {{0, 0}, {600, 4}};
    for (const XYCase& c : cases) {
        WaveWindowRecord record = PlainYTRecord();
        record.YTFormat = false;
        record.XYMode = true;
        record.Points = c.points;
        // Every displayed point lands on the centre; the elements outside 213..812 would not.
        record.Ch1Data = ConstantSamples(1024, 0);
        record.Ch2Data = ConstantSamples(1024, 0);
        // The block is the middle 600 of the 1024 elements, (1024 - 600) / 2 + 1 = 213, although
        // Points is 600. In Y-T format the same Points value starts at element 1. Here element 812
        // is used as well.
        for (int i = 213; i <= 812; ++i)
            record.Ch1Data[i] = record.Ch2Data[i] = 100;
        const QImage picture = Draw(record);
        EXPECT_EQ(ColourCount(picture, TraceArea, ScreenGreen), c.dots) << c.points;
        if (c.dots > 0) {
            // All 600 points fall on one dot of 2 by 2 pixels around column 150 and row 100, that
            // is x 175 and y 125. This is why the count is 4.
            EXPECT_EQ(ColourBounds(picture, TraceArea, ScreenGreen), QRect(174, 124, 2, 2));
        }
        EXPECT_GT(ColourCount(picture, QRect(135, 10, 80, 14), ScreenGreen), 0) << c.points;
        EXPECT_GT(ColourCount(picture, QRect(25, 229, 70, 11), ScreenYellow), 0) << c.points;
        EXPECT_GT(ColourCount(picture, QRect(100, 229, 70, 11), ScreenCyan), 0) << c.points;
        // No time-base marks on the X-Y screen: orange is the logo's alone.
        EXPECT_EQ(ColourCount(picture, QRect(0, 25, 350, 225), ScreenOrange), 0) << c.points;
    }
}

TEST_F(TraceDrawing, EndsThePassWhereATraceRunsOutOfSamples)
{
    // Points promises 600 samples while the array holds 300, enough for half of the 300 columns.
    WaveWindowRecord record = Ch1Record(600, 300, 1, 300);
    record.ShownCh2 = true;
    // CH2 is complete, so its absence from the picture can only come from CH1 having ended the
    // pass.
    record.Ch2Data = ConstantSamples(600, 150);
    const QImage picture = Draw(record);
    // CH1 up to its last element (column 149, the end of its line), then nothing: no CH2, no
    // time base.
    EXPECT_EQ(ColourBounds(picture, TraceArea, Ch1Colour), QRect(QPoint(25, 75), QPoint(173, 75)));
    EXPECT_EQ(ColourCount(picture, picture.rect(), Ch2Colour), 0);
    EXPECT_EQ(ColourCount(picture, DelayReadout, ScreenOrange), 0);
}

struct ShownByteCase {
    bool colourMode;
    bool roll;
    bool traced;
};

TEST_F(TraceDrawing, TracesAnUndisplayedSourceOnlyOnABlackAndWhiteRollScreen)
{
    const ShownByteCase cases[] = {
        {true, true, false}, {false, true, true}, {false, false, false}, {true, false, false}};
    for (const ShownByteCase& c : cases) {
        WaveWindowRecord record = Ch1Record(600, 600, 1, 600);
        // The instrument did not display CH1, although the record holds its data and ShownCh1
        // stays true.
        record.ScreenParams.Ch1Shown = 0;
        record.ColorMode = c.colourMode;
        record.RollFormat = c.roll;
        record.YTFormat = !c.roll;
        const QImage picture = Draw(record);
        // Without colour the trace is black like other parts of the screen, so the probe below
        // needs a spot that the screen leaves free.
        const QRgb ink = c.colourMode ? Ch1Colour : ScreenBlack;
        // Row 75 holds nothing of the screen itself.
        EXPECT_EQ(ColourCount(picture, QRect(100, 75, 50, 1), ink) > 0, c.traced)
            << c.colourMode << c.roll;
    }
}

TEST_F(TraceDrawing, DrawsNothingForARecordWithoutData)
{
    WaveWindowRecord empty = Ch1Record(600, 600, 1, 600);
    empty.HasData = false;
    // Holds data, but its Y-T format is switched off and no other format is switched on in its
    // place.
    WaveWindowRecord noFormat = Ch1Record(600, 600, 1, 600);
    noFormat.YTFormat = false;
    for (const WaveWindowRecord& record : {empty, noFormat}) {
        // The reference has the screen pass alone. Equality with Draw means that DrawOSC changed
        // not a single pixel.
        QImage screen = NewWavePicture(1);
        WaveCanvas canvas(screen);
        DrawScrGrid(canvas, record, 1);
        EXPECT_EQ(Draw(record), screen);
    }
}

TEST_F(TraceDrawing, DrawsTheSineAndSquareInTheirColoursOrInBlack)
{
    // A zoom of 1.5 puts many coordinates on halves, which the whole-number zooms do not do.
    const QImage colour = Draw(SineAndSquareRecord(true), 1.5);
    EXPECT_GT(ColourCount(colour, colour.rect(), Ch1Colour), 400);
    EXPECT_GT(ColourCount(colour, colour.rect(), Ch2Colour), 400);
    const QImage blackAndWhite = Draw(SineAndSquareRecord(false), 1.5);
    const int inked = ColourCount(blackAndWhite, blackAndWhite.rect(), ScreenBlack);
    // Black and white pixels together must make up the whole picture, so one pixel of a trace
    // colour or of a blended shade fails the test.
    EXPECT_EQ(inked + ColourCount(blackAndWhite, blackAndWhite.rect(), ScreenWhite),
        blackAndWhite.width() * blackAndWhite.height());
}

// The read-outs with the longest texts the instrument gives, at zoom 1 and 2: each one's ink
// ends a blank column before its right-hand neighbour (or the picture's edge) and a blank row
// above the next read-out row, so nothing runs into anything or is cut.
TEST_F(TraceDrawing, TheLongestReadoutsTouchNoNeighbourAndStayInsideThePicture)
{
    // The row of a read-out decides both its top and the limit below it: Scale ends where Math
    // begins, and Math ends at the edge of the picture.
    enum class Row { Scale, Math };
    struct Placed {
        const char* name;
        QRgb colour;
        Row row;
        // Columns are given at zoom 1 and without the margin. They are scaled where they are used.
        double column;
        // The neighbour's column, or a negative value for the picture's right edge.
        double nextColumn;
    };
    // A record to prepare and the read-outs to look for in it. `make` changes a plain record, so
    // scenes do not influence one another.
    struct Scene {
        const char* name;
        std::function<void(WaveWindowRecord&)> make;
        std::vector<Placed> readouts;
    };
    const auto channels = [](WaveWindowRecord& record) {
        record.ShownCh1 = record.ShownCh2 = true;
        record.Ch1Data = record.Ch2Data = ConstantSamples(600, 100);
        record.Ch1VoltDivText = record.Ch2VoltDivText = QStringLiteral("2.00mV");
    };
    const auto fft = [](WaveWindowRecord& record, bool decibels) {
        record.ShownMath = true;
        record.FftDisplayText = SettingValueNames[WordOn];
        record.FftData = ConstantSamples(600, 40);
        SystemParamRecord& params = record.ScreenParams;
        params.MathOperator = 3;
        params.FftUnitDb = decibels ? 1 : 0;
        // Both scales are set, and FftUnitDb selects which of them is printed. One helper
        // therefore serves the decibel and the Vrms scene.
        params.FftDbScale = 100;
        params.FftVoltScale = 0.002F;
        params.FftHzScale = 500000.0F;
        params.FftPosition = 50;
        params.FftFullScreen = 1;
    };
    // In a row of read-outs, each one's second number is the first number of the next, so the
    // cells join without a gap. The last in a row has -1.
    const Scene scenes[] = {
        {"one time base and the maths",
         [&](WaveWindowRecord& record) {
             channels(record);
             record.ShownMath = true;
             record.MathData = ConstantSamples(600, 100);
             record.TimeDivText = QStringLiteral("500.0ms");
             record.DelayText = QStringLiteral("-500.0ms");
             record.ScreenParams.MathOperator = 2;
             record.ScreenParams.MathScale = 0.002F;
         },
         {{"CH1 scale", Ch1Colour, Row::Scale, 0, 75},
          {"CH2 scale", Ch2Colour, Row::Scale, 75, 150},
          {"time/div", ScreenWhite, Row::Scale, 150, 200},
          {"delay", ScreenOrange, Row::Scale, 200, -1},
          {"maths scale", MathColour, Row::Math, 0, -1}}},
        {"two time bases",
         [&](WaveWindowRecord& record) {
             channels(record);
             record.TriggerMode = QStringLiteral("ALTERNATION");
             record.SplitScreen = true;
             SystemParamRecord& params = record.ScreenParams;
             // Both halves take the full width, columns 0 to 299, so that nothing is missing
             // because a time base has no columns.
             params.AltCh1FirstColumn = params.AltCh2FirstColumn = 0;
             params.AltCh1LastColumn = params.AltCh2LastColumn = 299;
             record.AltCh1TimeDivText = record.AltCh2TimeDivText = QStringLiteral("500.0ms");
             record.AltCh1DelayText = record.AltCh2DelayText = QStringLiteral("-500.0ms");
         },
         {{"CH1 scale", Ch1Colour, Row::Scale, 0, 75},
          {"CH2 scale", Ch2Colour, Row::Scale, 75, 150},
          {"CH1 delay", ScreenYellow, Row::Scale, 150, 230},
          {"CH2 delay", ScreenCyan, Row::Scale, 230, -1}}},
        {"FFT in decibels", [&](WaveWindowRecord& record) { fft(record, true); },
         {{"FFT vertical scale", MathColour, Row::Math, 0, 150}, {"FFT horizontal scale", MathColour, Row::Math, 150, -1}}},
        {"FFT in Vrms", [&](WaveWindowRecord& record) { fft(record, false); },
         {{"FFT vertical scale", MathColour, Row::Math, 0, 150}, {"FFT horizontal scale", MathColour, Row::Math, 150, -1}}},
    };
    for (const Scene& scene : scenes) {
        for (const double zoom : {1.0, 2.0}) {
            // Built anew for each zoom, because `make` changes the record it is given.
            WaveWindowRecord record = PlainYTRecord();
            scene.make(record);
            const QImage picture = Draw(record, zoom);
            if (zoom == 1.0 && std::string(scene.name) == "two time bases")
                picture.save(QStringLiteral("/tmp/readouts_two_time_bases.png"));
            // The rows grow with the zoom but the margin of 25 pixels does not: the scale row
            // starts at 203 + 25 = 228 for zoom 1 and at 406 + 25 = 431 for zoom 2.
            const int scaleTop = RoundHalfEven(203 * zoom + 25);
            const int mathTop = RoundHalfEven(214 * zoom + 25);
            for (const Placed& readout : scene.readouts) {
                SCOPED_TRACE(testing::Message() << scene.name << ", zoom " << zoom << ", " << readout.name);
                const int left = RoundHalfEven(readout.column * zoom + 25);
                // One past the last pixel of the cell in both cases: the neighbour's first x, or
                // the width of the picture.
                const int right = readout.nextColumn < 0 ? picture.width() : RoundHalfEven(readout.nextColumn * zoom + 25);
                const int top = readout.row == Row::Scale ? scaleTop : mathTop;
                const int bottom = readout.row == Row::Scale ? mathTop : picture.height();
                // The search stays within the read-out's own cell, so a neighbour or a trace in
                // the same colour is not mistaken for it.
                const QRect ink = ColourBounds(picture, QRect(left, top, right - left, bottom - top), readout.colour);
                // Has to come before the limits, because an empty box has its right and bottom at
                // -1 and would pass them.
                ASSERT_FALSE(ink.isEmpty());
                // Pixel right - 1 must stay blank. With the neighbour at x 100, ink may reach 98,
                // and a text that ran over would leave ink at 99.
                EXPECT_LE(ink.right(), right - 2);
                EXPECT_LE(ink.bottom(), bottom - 2);
            }
        }
    }
}

} // namespace
