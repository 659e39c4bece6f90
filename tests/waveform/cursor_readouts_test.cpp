// The cursor read-outs: which lines exist, what they say and where they stand, on records and
// cursor positions built here; and the texts as they land in the picture.
#include "waveform/cursor_readouts.h"

#include "picture_records.h"
#include "common/interface_texts.h"
#include "common/trace_colours.h"
#include "waveform/cursor_overlay.h"
#include "waveform/wave_screen.h"
#include "waveform/trace_drawing.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Cursors on both pairs at the given distances, measured from (100, 100) at zoom 1.
WaveCursorState Cursors(double dx, double dy, bool xOn = true, bool yOn = true)
{
    // Y1 and Y2 start at 50 in the upper pair and 140 in the lower one, while both X pairs start
    // at 100. Both pairs get the same distances, so a text differs between them only through the
    // scale or the pixels per division.
    WaveCursorState cursors;
    cursors.CursorX1 = 100;
    cursors.CursorX2 = 100 + dx;
    cursors.CursorY1 = 50;
    // CursorY2 is a 16-bit integer beside the double CursorY1, so the cast cuts the sum to whole
    // pixels: a dy of 25 gives 75. Whole distances lose nothing here.
    cursors.CursorY2 = static_cast<std::int16_t>(50 + dy);
    cursors.CursorX1Lower = 100;
    cursors.CursorX2Lower = 100 + dx;
    cursors.CursorY1Lower = 140;
    cursors.CursorY2Lower = static_cast<std::int16_t>(140 + dy);
    cursors.CursorXOn = xOn;
    cursors.CursorYOn = yOn;
    return cursors;
}

// An empty scale text removes the lines that depend on it, which is how the tests pick the lines
// they want. CH2 starts with no volt/div text and adds no line until a test gives it one.
WaveWindowRecord ScaledRecord(const char* timeDiv, const char* voltDiv)
{
    WaveWindowRecord record = PlainYTRecord();
    record.TimeDivText = QString::fromUtf8(timeDiv);
    record.Ch1VoltDivText = QString::fromUtf8(voltDiv);
    record.Ch2VoltDivText = QString();
    return record;
}

// Reads the on word from SettingValueNames at the moment of the call, so the names of the wanted
// language must be loaded before. A Y distance of one division reads as 10 dB or as 0.5 V,
// depending on `decibels`.
WaveWindowRecord FftRecord(float hzScale, bool decibels)
{
    WaveWindowRecord record = ScaledRecord("1.000us", "1.00V");
    record.FftDisplayText = SettingValueNames[WordOn];
    record.SelMath = true;
    record.ScreenParams.FftHzScale = hzScale;
    record.ScreenParams.FftUnitDb = decibels ? 1 : 0;
    record.ScreenParams.FftDbScale = 10;
    record.ScreenParams.FftVoltScale = 0.5F;
    return record;
}

// Keeps the order of the lines, so comparing two lists also checks the order in which the
// read-outs are given.
QStringList Texts(const std::vector<CursorReadout>& lines)
{
    QStringList texts;
    for (const CursorReadout& line : lines)
        texts.append(line.Text);
    return texts;
}

// The name tables are shared by all tests and one test loads language 0, so language 1 is loaded
// again before each test.
class CursorReadoutLines : public testing::Test {
protected:
    void SetUp() override
    {
        LoadSettingValueNames(1);
        LoadMeasureNames(1);
    }
};

} // namespace

TEST_F(CursorReadoutLines, ReadTheDifferencesOfTheExamples)
{
    struct Case {
        const char* name;
        WaveWindowRecord record;
        WaveCursorState cursors;
        bool split;
        QStringList texts;
    };
    // Built inside the test body because FftRecord needs the names that SetUp loads. At zoom 1 a
    // division is 25 pixels: dx = 75 is 3 divisions, at 1 us each 3.00us, and its reciprocal is
    // 333.33KHz. A split screen halves the pixels per volt division, so dy = 25 reads 2.0V in
    // place of 1.0V. Equal X positions have no reciprocal and show question marks, as does an FFT
    // distance without a frequency scale.
    const Case cases[] = {
        {"time and frequency", ScaledRecord("1.000us", ""), Cursors(75, 0, true, false), false,
         {"1/|X1-X2|=333.33KHz", "|X1-X2|   =3.00us"}},
        {"volts, whole", ScaledRecord("", "1.00V"), Cursors(0, 25, false, true), false, {"|Y1-Y2|  =1.0V"}},
        {"volts, split", ScaledRecord("", "1.00V"), Cursors(0, 25, false, true), true, {"|Y1-Y2|  =2.0V"}},
        {"equal X", ScaledRecord("1.000us", ""), Cursors(0, 0, true, false), false,
         {"1/|X1-X2|=???.? Hz", "|X1-X2|   =0.000s"}},
        {"no data", ScaledRecord("", ""), Cursors(75, 25), false, {}},
        {"FFT without a frequency scale", FftRecord(0, true), Cursors(75, 25), false,
         {"1/|X1-X2|=333.33KHz", "|X1-X2|   =3.00us", "|Y1-Y2|  =1.0V", "FFT|X1-X2|   =????",
          "FFT|Y1-Y2|  =10.0dBVrms"}},
        {"FFT in volts", FftRecord(0.1F, false), Cursors(75, 25, true, true), false,
         {"1/|X1-X2|=333.33KHz", "|X1-X2|   =3.00us", "|Y1-Y2|  =1.0V", "FFT|X1-X2|   =300.0mHz",
          "FFT|Y1-Y2|  =500mVrms"}},
    };
    for (const Case& c : cases) {
        // The case is const, so the split flag goes into a copy of its record.
        WaveWindowRecord record = c.record;
        record.SplitScreen = c.split;
        EXPECT_EQ(Texts(CursorReadouts(c.cursors, record, 1)), c.texts) << c.name;
    }
}

TEST_F(CursorReadoutLines, NameTheFftLevelInTheCurrentLanguage)
{
    // The FFT lines need the on word of the language the snapshot's word is compared in.
    LoadSettingValueNames(0);
    LoadMeasureNames(0);
    // With the X cursors off the list holds the CH1 voltage line and then the FFT level, so the
    // level is at index 1. value(1) gives an empty string if that line is absent, which fails the
    // comparison without reading past the end.
    const QStringList texts = Texts(CursorReadouts(Cursors(75, 25, false, true), FftRecord(1000, true), 1));
    EXPECT_EQ(texts.value(1), QString::fromUtf16(u"FFT|Y1-Y2|  =10.0dB均方根值"));
    // The record carries the English on word while language 0 is loaded. The words don't match, so
    // the FFT counts as off and only the CH1 line is left.
    const WaveWindowRecord english = [] {
        WaveWindowRecord record = FftRecord(1000, true);
        record.FftDisplayText = QStringLiteral("ON");
        return record;
    }();
    EXPECT_EQ(CursorReadouts(Cursors(75, 25, false, true), english, 1).size(), 1U);
}

TEST_F(CursorReadoutLines, StackTheLinesOfEachColumnAtTheRightOfTheTraceArea)
{
    WaveWindowRecord record = ScaledRecord("", "1.00V");
    // Only the volt/div texts: the CH1 line is the first of its column.
    std::vector<CursorReadout> lines = CursorReadouts(Cursors(75, 25), record, 1);
    // Both cursor pairs are on, but without a time/div text the X lines don't exist and the
    // voltage line moves up to the top of the column. At zoom 1 its x is 300 + 25 - 140 = 185.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].Place, QPoint(185, 30));
    EXPECT_EQ(lines[0].Colour, ReadoutColour::Ch1);

    // A split screen in alternate trigger: CH1 above, CH2 in the lower column at M + 5, and
    // the FFT below them in the half it is drawn in, right-aligned by 8 pixels a character.
    record = FftRecord(1000, true);
    record.SplitScreen = true;
    // In alternate trigger each channel's X lines use that channel's own time/div text, so the two
    // columns show different times for the same cursor distance.
    record.TriggerMode = QStringLiteral("ALTERNATION");
    record.AltCh1TimeDivText = QStringLiteral("1.000us");
    record.AltCh2TimeDivText = QStringLiteral("2.000us");
    record.Ch2VoltDivText = QStringLiteral("1.00V");
    record.ScreenParams.FftLowerHalf = 1;
    const double zoom = 1.5;
    lines = CursorReadouts(Cursors(75, 25), record, zoom);
    // Three lines for CH1, three for CH2, then the two of the FFT; the indexes below rely on this
    // order.
    ASSERT_EQ(lines.size(), 8U);
    // x = 450 + 25 - 140 = 335 and lowerTop = 150 + 25 = 175, so CH1 stands at rows 30, 50 and 70
    // and CH2 at rows 180, 200 and 220.
    const int x = 300 * 1.5 + 25 - 140;
    const int lowerTop = 100 * 1.5 + 25;
    const QPoint places[] = {{x, 30},           {x, 50},           {x, 70},
                             {x, lowerTop + 5}, {x, lowerTop + 25}, {x, lowerTop + 45}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines[i].Place, places[i]) << i;
    // The zoom widens a division to 25 * 1.5 = 37.5 pixels, so dx = 75 is 2 divisions. At CH2's 2
    // us each that is 4 us, or 250 KHz.
    EXPECT_EQ(lines[3].Text, QStringLiteral("1/|X1-X2|=250.00KHz"));
    const CursorReadout& fftX = lines[6];
    const CursorReadout& fftY = lines[7];
    // 475 is the right edge of the trace area, 300 * 1.5 + 25. The start depends on the length of
    // the text, and the X line stands 10 pixels further right than the level line. The rows go on
    // in steps of 20 below CH2, at 240 and 260.
    EXPECT_EQ(fftX.Place, QPoint(RoundHalfEven(475 - 8.0 * fftX.Text.size() + 10), lowerTop + 65));
    EXPECT_EQ(fftY.Place, QPoint(RoundHalfEven(475 - 8.0 * fftY.Text.size()), lowerTop + 85));
    EXPECT_EQ(fftY.Colour, ReadoutColour::Fft);

    // The display format changes nothing.
    WaveWindowRecord xy = record;
    xy.XYMode = true;
    xy.YTFormat = false;
    EXPECT_EQ(Texts(CursorReadouts(Cursors(75, 25), xy, zoom)), Texts(lines));
}

TEST_F(CursorReadoutLines, LandInTheirColoursWithCharactersEightPixelsApart)
{
    WaveWindowRecord record = ScaledRecord("1.000us", "1.00V");
    record.Ch2VoltDivText = QStringLiteral("1.00V");
    record.HasData = false;
    for (const bool colour : {true, false}) {
        record.ColorMode = colour;
        QImage picture = NewWavePicture(1);
        WaveCanvas canvas(picture);
        DrawScrGrid(canvas, record, 1);
        WaveCursorState cursors = Cursors(75, 25);
        // The overlay may clamp the cursors and stores the result in them, so the expected lines
        // below are asked for after drawing, from the same object.
        DrawCursorOverlay(picture, cursors, record, 1);
        const QRgb grey = qRgb(192, 192, 192);
        // In the order of the lines: the two time lines, the CH1 voltage and the CH2 voltage.
        // Without colour all four are the same grey.
        const QRgb expected[] = {colour ? qRgb(255, 0, 255) : grey, colour ? qRgb(255, 0, 255) : grey,
                                 colour ? qRgb(255, 255, 0) : grey, colour ? qRgb(0, 255, 255) : grey};
        const std::vector<CursorReadout> lines = CursorReadouts(cursors, record, 1);
        ASSERT_EQ(lines.size(), 4U);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QRect box(lines[i].Place, QSize(8 * lines[i].Text.size(), 16));
            // The search area is one character cell wider than the text, so ink running past the
            // end is found and fails the check below.
            const QRect ink = ColourBounds(picture, box.adjusted(0, 0, 8, 0), expected[i]);
            EXPECT_FALSE(ink.isEmpty()) << i;
            // The text ends within its last character cell.
            EXPECT_LE(ink.right(), box.right()) << i;
            // QRect::right() is the last column inside the box. A text of 19 characters from x =
            // 185 is 152 pixels wide and ends at 336, so its ink must end between 328 and 336.
            EXPECT_GE(ink.right(), box.right() - 8) << i;
        }
    }
}
