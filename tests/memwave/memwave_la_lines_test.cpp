// The logic-analyser labels and lines of the memory-waveform picture, checked pixel by pixel.
#include "memwave/memwave_la_lines.h"

#include "common/trace_colours.h"
#include "waveform/wave_screen.h"

#include "picture_probes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using LaWords = std::array<std::int16_t, 602>;

// A screen of every column with the channels' rows given, channel k's low row at 222 - 12k.
SystemParamRecord LaParams(std::uint16_t mask, int selected)
{
    SystemParamRecord params;
    params.FirstColumn = 0;
    params.LastColumn = 299;
    params.Reserved72 = static_cast<std::int16_t>(mask);
    params.LaSelectedChannel = static_cast<std::uint8_t>(selected);
    for (int k = 0; k < 16; ++k)
        params.LaChannelRow[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(222 - 12 * k);
    return params;
}

LaWords AllWords(std::uint16_t word)
{
    LaWords words;
    words.fill(static_cast<std::int16_t>(word));
    return words;
}

QImage Picture(double zoom, QRgb background)
{
    QImage picture = NewWavePicture(zoom);
    picture.fill(background);
    return picture;
}

QImage DrawnLines(const LaWords& words, const SystemParamRecord& params, double zoom, bool colour = true)
{
    QImage picture = Picture(zoom, colour ? ScreenBlack : ScreenWhite);
    WaveCanvas canvas(picture);
    DrawLaTraces(canvas, words, params, colour, zoom);
    return picture;
}

QImage DrawnLabels(const SystemParamRecord& params, double zoom)
{
    QImage picture = Picture(zoom, ScreenBlack);
    WaveCanvas canvas(picture);
    DrawLaLabels(canvas, params, true, zoom);
    return picture;
}

// The labels as their texts drawn one by one in the LA colour.
QImage ExpectedLabels(double zoom, std::initializer_list<std::pair<int, const char*>> texts, int y)
{
    QImage picture = Picture(zoom, ScreenBlack);
    WaveCanvas canvas(picture);
    canvas.SetColour(LaColour);
    for (const auto& [x, text] : texts)
        canvas.Text(x, y, QLatin1String(text));
    return picture;
}

TEST(LaLines, DrawNothingForAnEmptyMask)
{
    const SystemParamRecord params = LaParams(0, 0);
    EXPECT_EQ(CountIn(DrawnLines(AllWords(0xFFFF), params, 1), ScreenBlack), 350 * 250);
    EXPECT_EQ(CountIn(DrawnLabels(params, 1), ScreenBlack), 350 * 250);
}

TEST(LaLines, LabelTwoDigitChannelsWithThreeTextsAndOneDigitChannelsWithOne)
{
    // Channel 12 stands at row 78, channel 9 at row 114: their labels 12 pixels above.
    EXPECT_EQ(DrawnLabels(LaParams(1U << 12, 0), 1), ExpectedLabels(1, {{5, "D"}, {12, "1"}, {17, "2"}}, 66));
    EXPECT_EQ(DrawnLabels(LaParams(1U << 9, 0), 1), ExpectedLabels(1, {{5, "D9"}}, 102));
}

TEST(LaLines, DrawAChannelHighThroughoutAsOneStraightLineAtItsHighLevel)
{
    // Channel 0: low row 222, high row 213; column 0 at x = 25, the last column's line ends
    // before x = 324.
    const QImage picture = DrawnLines(AllWords(1), LaParams(1, 0), 1);
    for (int x = 25; x <= 323; ++x)
        ASSERT_EQ(picture.pixel(x, 213), LaSelectedColour) << x;
    EXPECT_EQ(CountIn(picture, LaSelectedColour), 299);
}

TEST(LaLines, DrawAToggleInsideAColumnAsAPulse)
{
    // Channel 1 (low row 210, high 201, not selected) is low but for column 100, whose first
    // word is low and second high: an edge up at x = 125 and back down at x = 126.
    LaWords words = AllWords(0);
    words[201] = 2;
    const QImage picture = DrawnLines(words, LaParams(2, 0), 1);
    EXPECT_EQ(RowsIn(picture, 124, LaColour), std::set<int>{210});
    EXPECT_EQ(RowsIn(picture, 125, LaColour), Span(201, 210));
    EXPECT_EQ(RowsIn(picture, 126, LaColour), Span(201, 210));
    EXPECT_EQ(RowsIn(picture, 127, LaColour), std::set<int>{210});
    EXPECT_EQ(RowsIn(picture, 25, LaColour), std::set<int>{210});
}

TEST(LaLines, DrawTheSelectedChannelLastInItsOwnColourOverAChannelOnTheSameRow)
{
    SystemParamRecord params = LaParams((1U << 3) | (1U << 5), 3);
    params.LaChannelRow[5] = params.LaChannelRow[3];
    // Channel 5 is high throughout, channel 3 low: each keeps its own level, the selected one
    // on top where they would meet.
    const QImage picture = DrawnLines(AllWords(1U << 5), params, 1);
    EXPECT_EQ(picture.pixel(100, 186 - 9), LaColour);
    EXPECT_EQ(picture.pixel(100, 186), LaSelectedColour);
    // The same high level for both: the selected colour covers the other one.
    const QImage both = DrawnLines(AllWords((1U << 3) | (1U << 5)), params, 1);
    EXPECT_EQ(CountIn(both, LaColour), 0);
    EXPECT_EQ(CountIn(both, LaSelectedColour), 299);
    // Black and white: every line black on white.
    const QImage mono = DrawnLines(AllWords(1U << 5), params, 1, false);
    EXPECT_EQ(CountIn(mono, ScreenBlack), 2 * 299);
}

TEST(LaLines, LeaveOutASelectedChannelOutsideTheMaskAndColumnsMarkedOffScreen)
{
    EXPECT_EQ(CountIn(DrawnLabels(LaParams(1, 4), 1), LaSelectedColour), 0);
    EXPECT_EQ(CountIn(DrawnLines(AllWords(0xFFFF), LaParams(1, 4), 1), LaSelectedColour), 0);
    for (const auto& [first, last] : {std::pair{-1, -2}, std::pair{0, 300}, std::pair{-1, 299}}) {
        SystemParamRecord params = LaParams(1, 0);
        params.FirstColumn = static_cast<std::int16_t>(first);
        params.LastColumn = static_cast<std::int16_t>(last);
        EXPECT_EQ(CountIn(DrawnLines(AllWords(1), params, 1), LaSelectedColour), 0) << first << " " << last;
    }
}

TEST(LaLines, RaiseTheHighLevelWithTheZoomButNotTheLabel)
{
    // At zoom 2 channel 0's low row is 25 + 197 * 2 = 419, its high level 18 pixels above,
    // and its label 12 pixels above the low row.
    const QImage picture = DrawnLines(AllWords(1), LaParams(1, 0), 2);
    for (int x = 25; x <= 623; ++x)
        ASSERT_EQ(picture.pixel(x, 401), LaSelectedColour) << x;
    EXPECT_EQ(CountIn(picture, LaSelectedColour), 599);
    EXPECT_EQ(DrawnLabels(LaParams(1U << 1, 0), 2), ExpectedLabels(2, {{5, "D1"}}, 25 + 185 * 2 - 12));
}

} // namespace
