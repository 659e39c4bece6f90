// The visible memory window and the screen points of a memory-waveform record, with the
// libraries bound as the window binds them: where the memory lands for a view equal to the
// capture, moved so that it begins, ends or lies outside the screen, the LA window's bounds
// and rate, the vertical rescaling and clipping, and EDGE against ALTERNATION at a strong
// magnification.
#include "memwave/memwave_screen_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// 100 MSa/s: 9999 ps per sample, one short of the exact spacing (the library's rounding).
constexpr float Rate = 1e8f;
constexpr std::int16_t Untouched = 0x5A5A;

// An EDGE record of one channel whose memory is flat at 100 (row 75 at equal scales), every
// screen point primed as untouched.
MemWaveRecord EdgeRecord(std::int32_t points, double timeDiv, double delay, bool ch2 = false)
{
    MemWaveRecord r;
    r.TriggerMode = QStringLiteral("EDGE");
    r.HasData = true;
    r.Ch1On = true;
    r.Ch2On = ch2;
    r.Points = points;
    r.SampleRate = Rate;
    r.TimeDiv = timeDiv;
    r.FileTimeDiv = timeDiv;
    r.Delay = delay;
    r.Ch1VoltDiv = r.Ch1FileVoltDiv = r.Ch2VoltDiv = r.Ch2FileVoltDiv = 1.0f;
    for (MemorySamples* memory : {&r.Ch1Samples, &r.Ch2Samples}) {
        memory->Assign(static_cast<std::size_t>(points) + 1);
        std::fill_n(memory->data(), points + 1, std::int16_t{100});
    }
    r.Ch1Screen.fill(Untouched);
    r.Ch2Screen.fill(Untouched);
    r.LaScreen.fill(Untouched);
    return r;
}

class ScreenPointsTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string reason;
        libraries = BindMemoryViewLibraries(reason);
        ASSERT_NE(libraries, nullptr) << reason;
    }

    const MemoryViewLibraries* libraries = nullptr;
};

TEST_F(ScreenPointsTest, AViewEqualToTheCaptureSpansTheScreenWithTheDelayAtColumn150)
{
    MemWaveRecord r = EdgeRecord(10000, 1e-6, 0);
    // A spike at the middle of the memory, where the delay at capture lies.
    r.Ch1Samples[5000] = 200;
    BuildScreenPoints(r, 3, *libraries);
    EXPECT_EQ(r.ScreenParams.FirstColumn, 0);
    EXPECT_EQ(r.ScreenParams.LastColumn, 299);
    for (int point = 0; point < 600; ++point) {
        const int column = point / 2;
        if (r.Ch1Screen[point] != 75) {
            EXPECT_EQ(column, 150) << "point " << point << " holds " << r.Ch1Screen[point];
        }
    }
    // A column of (min, max) pairs: the spike is the maximum of column 150.
    EXPECT_TRUE(r.Ch1Screen[300] == 175 || r.Ch1Screen[301] == 175);
    EXPECT_EQ(r.Ch1Screen[600], Untouched);
}

TEST_F(ScreenPointsTest, TheMemoryBeginsEndsOrLiesOutsideTheScreen)
{
    // 1000 samples of 9999 ps: the memory spans 9,999,000 ps, its middle at the capture's delay.
    const struct {
        const char* name;
        double delay;
        std::int32_t firstSample, lastSample;
        std::int16_t firstColumn, lastColumn;
        bool built;
    } cases[] = {
        // Left edge 2,000,500 ps before the memory: column 2,000,500 x 25 / 1,000,000 + 1.
        {"begins inside the screen", -1e-6, 0, 998, 51, 299, true},
        // Right edge 2,480,500 ps past it: column 299 - (2,490,499 x 25 + 500,000) / 1,000,000.
        {"ends inside the screen", 1.5e-6, 50, 999, 0, 237, true},
        {"wholly right of the screen", -20e-6, -1, -2, -1, -2, false},
        {"left of it by 0.02 division", 11.02e-6, -1, -2, -1, -2, false},
        // Less than 0.02 division past the end: no first sample, the memory's last one, column
        // 0; nothing of it may be read, and it counts as off the screen.
        {"just past the end", 11.0095e-6, -1, 999, -1, -2, false},
    };
    for (const auto& c : cases) {
        MemWaveRecord r = EdgeRecord(1000, 1e-6, c.delay);
        BuildScreenPoints(r, 3, *libraries);
        EXPECT_EQ(r.FirstSample, c.firstSample) << c.name;
        EXPECT_EQ(r.LastSample, c.lastSample) << c.name;
        EXPECT_EQ(r.ScreenParams.FirstColumn, c.firstColumn) << c.name;
        EXPECT_EQ(r.ScreenParams.LastColumn, c.lastColumn) << c.name;
        EXPECT_GE(r.ScreenParams.LastColumn, c.built ? 0 : -2) << c.name;
        EXPECT_EQ(r.Ch1Screen[0] != Untouched, c.built) << c.name;
        if (c.built) {
            const int count = (r.ScreenParams.LastColumn - r.ScreenParams.FirstColumn + 1) * 2;
            EXPECT_TRUE(std::all_of(r.Ch1Screen.begin(), r.Ch1Screen.begin() + count, [](int v) { return v == 75; }))
                << c.name;
        }
    }
}

TEST_F(ScreenPointsTest, AScreenBetweenTwoSamplesOrAZeroTimeBaseShowsNothing)
{
    const struct {
        const char* name;
        double timeDiv, delay;
    } cases[] = {
        // 1.2 ns of screen half way between two samples 10 ns apart: the columns span the
        // screen, but no sample falls on it.
        {"no sample on the screen", 1e-10, 5e-9},
        // The library writes nothing; the results keep the off-screen marks they were given.
        {"a time/div of zero", 0, 0},
    };
    for (const auto& c : cases) {
        MemWaveRecord r = EdgeRecord(1000, c.timeDiv, c.delay);
        BuildScreenPoints(r, 3, *libraries);
        EXPECT_EQ(r.ScreenParams.FirstColumn, -1) << c.name;
        EXPECT_EQ(r.ScreenParams.LastColumn, -2) << c.name;
        EXPECT_EQ(r.Ch1Screen[0], Untouched) << c.name;
    }
}

TEST_F(ScreenPointsTest, TheLaWindowTakesAtMost524288WordsAnd200MSaAtFastTimeBases)
{
    // 1,048,576 points at 100 MSa/s under a 12 ms screen: the analogue memory ends at its last
    // sample, the LA memory at word 524,287.
    MemWaveRecord r = EdgeRecord(1'048'576, 1e-3, 0);
    r.LaOn = true;
    r.LaSamples.Assign(1'048'577);
    BuildScreenPoints(r, 3, *libraries);
    EXPECT_EQ(r.LastSample, 1'048'575);
    EXPECT_EQ(r.LaFirstSample, 0);
    EXPECT_EQ(r.LaLastSample, 524'287);
    EXPECT_LT(r.ScreenParams.LaLastColumn, r.ScreenParams.LastColumn);

    // At 0.2 us/div or faster the LA was taken at 200 MSa/s (4999 ps a word), whatever the
    // file's rate: the screen's left edge, 6 divisions before the middle, lands on word 4760,
    // where the analogue samples at the file's 1 GSa/s start at 3799.
    const struct {
        double fileTimeDiv;
        std::int32_t laFirst;
    } rates[] = {{2e-7, 4760}, {2.1e-7, 3799}};
    for (const auto& c : rates) {
        MemWaveRecord fast = EdgeRecord(10000, 2e-7, 0);
        fast.SampleRate = 1e9f;
        fast.FileTimeDiv = c.fileTimeDiv;
        fast.LaOn = true;
        fast.LaSamples.Assign(20001);
        BuildScreenPoints(fast, 3, *libraries);
        EXPECT_EQ(fast.LaFirstSample, c.laFirst) << c.fileTimeDiv;
        EXPECT_EQ(fast.FirstSample, 3799) << c.fileTimeDiv;
    }
}

TEST_F(ScreenPointsTest, LaPointsHoldBothLevelsOfAColumnOrSpreadFewWords)
{
    // About 12,000 words under 300 columns: 40 a column; the words alternate between two
    // lines.
    MemWaveRecord many = EdgeRecord(12100, 1e-5, 0);
    many.Ch1On = false;
    many.LaOn = true;
    many.LaSamples.Assign(2 * 12100 + 1);
    for (int i = 0; i < 12100; ++i)
        many.LaSamples[i] = i % 2 == 0 ? 0x0003 : 0x0001;
    BuildScreenPoints(many, 3, *libraries);
    ASSERT_EQ(many.ScreenParams.LaFirstColumn, 0);
    ASSERT_EQ(many.ScreenParams.LaLastColumn, 299);
    EXPECT_EQ(many.LaScreen[0], 0x0001); // AND: line 0 high throughout
    EXPECT_EQ(many.LaScreen[1], 0x0003); // OR: line 1 high at some time
    EXPECT_EQ(many.LaScreen[599], 0x0003);

    // 100 words under a screen that begins before them: each word takes its share from the
    // memory's first column on, and nothing before the memory is read as a word.
    MemWaveRecord few = EdgeRecord(100, 1e-7, -0.3e-6);
    few.Ch1On = false;
    few.LaOn = true;
    few.LaSamples.Assign(201);
    for (int i = 0; i < 100; ++i)
        few.LaSamples[i] = static_cast<std::int16_t>(i + 1);
    BuildScreenPoints(few, 3, *libraries);
    ASSERT_GT(few.ScreenParams.LaFirstColumn, 0);
    ASSERT_EQ(few.LaFirstSample, 0);
    EXPECT_EQ(few.LaScreen[0], 1);
    const int count = (few.ScreenParams.LaLastColumn - few.ScreenParams.LaFirstColumn + 1) * 2;
    EXPECT_TRUE(std::is_sorted(few.LaScreen.begin(), few.LaScreen.begin() + count));
}

TEST_F(ScreenPointsTest, PointsAreRescaledToTheViewAndClippedToTheGraticule)
{
    const struct {
        const char* name;
        std::int16_t sample;
        float voltDiv, offset, captureVoltDiv;
        std::int16_t capturePosition;
        std::int16_t row;
    } cases[] = {
        {"equal scales: the sample less the margin", 100, 1.0f, 0, 1.0f, 0, 75},
        {"an older file's sample above 255 counts as 255", 280, 1.0f, 0, 1.0f, 0, 199},
        {"twice the capture's volts/div: half the distance from the centre", 175, 2.0f, 0, 1.0f, 0, 125},
        {"the same below the centre", 25, 2.0f, 0, 1.0f, 0, 50},
        {"half the volts/div: beyond the graticule, clipped to row 199", 225, 0.5f, 0, 1.0f, 0, 199},
        {"and to row 0", 25, 0.5f, 0, 1.0f, 0, 0},
        {"an offset of half a division at 2 V/div", 125, 2.0f, 1.0f, 1.0f, 0, 88},
        {"the capture's position: one division", 125, 1.0f, 0, 1.0f, 25, 125},
    };
    for (const auto& c : cases) {
        MemWaveRecord r = EdgeRecord(10000, 1e-6, 0);
        std::fill_n(r.Ch1Samples.data(), 10001, c.sample);
        r.Ch1VoltDiv = c.voltDiv;
        r.Ch1OffsetVolts = c.offset;
        r.Ch1FileVoltDiv = c.captureVoltDiv;
        r.Ch1Position = c.capturePosition;
        BuildScreenPoints(r, 0, *libraries);
        EXPECT_EQ(r.Ch1Screen[0], c.row) << c.name;
        EXPECT_EQ(r.Ch1Screen[599], c.row) << c.name;
    }
}

TEST_F(ScreenPointsTest, AChannelBelowOneMillivoltIsNeitherBuiltNorDrawn)
{
    for (const auto& [voltDiv, captureVoltDiv] : {std::pair{0.0005f, 1.0f}, std::pair{1.0f, 0.0f}}) {
        MemWaveRecord r = EdgeRecord(10000, 1e-6, 0, true);
        r.Ch1VoltDiv = voltDiv;
        r.Ch1FileVoltDiv = captureVoltDiv;
        BuildScreenPoints(r, 3, *libraries);
        EXPECT_EQ(r.Ch1Screen[0], Untouched);
        EXPECT_FALSE(ChannelDrawable(r, 0));
        // The other channel of the capture is built and drawn as before.
        EXPECT_EQ(r.Ch2Screen[0], 75);
        EXPECT_TRUE(ChannelDrawable(r, 1));
        EXPECT_EQ(r.ScreenParams.FirstColumn, 0);
    }
}

TEST_F(ScreenPointsTest, TheSelectorPicksTheTracesBuilt)
{
    const struct {
        std::uint8_t selector;
        bool ch1, ch2;
    } cases[] = {{0, true, false}, {1, false, true}, {3, true, true}, {2, false, false}};
    for (const auto& c : cases) {
        MemWaveRecord r = EdgeRecord(10000, 1e-6, 0, true);
        BuildScreenPoints(r, c.selector, *libraries);
        EXPECT_EQ(r.Ch1Screen[0] == 75, c.ch1) << int(c.selector);
        EXPECT_EQ(r.Ch2Screen[0] == 75, c.ch2) << int(c.selector);
        // The analogue window is computed whatever the selector.
        EXPECT_EQ(r.ScreenParams.LastColumn, 299) << int(c.selector);
    }
}

TEST_F(ScreenPointsTest, MagnifiedAlternationPutsSamplesAtTheirPixelsAndEdgeSpreadsThem)
{
    // 20 ns a division over 10 ns samples: 24 samples over the 300 columns, the first at pixel
    // 6 with half a sample's delay. The memory rises by 4 per sample.
    MemWaveRecord edge = EdgeRecord(1000, 2e-8, 5e-9);
    for (int i = 0; i <= 1000; ++i)
        edge.Ch1Samples[i] = static_cast<std::int16_t>(60 + 4 * (i % 25));
    MemWaveRecord alternation = edge;
    alternation.TriggerMode = QStringLiteral("ALTERNATION");
    alternation.Ch1Points = 1000;
    alternation.Ch1SampleRate = Rate;
    alternation.AltCh1TimeDiv = 2e-8;
    alternation.AltCh1Delay = 5e-9;
    BuildScreenPoints(edge, 0, *libraries);
    BuildScreenPoints(alternation, 0, *libraries);

    ASSERT_EQ(alternation.FirstSample, edge.FirstSample);
    ASSERT_EQ(alternation.FirstSampleX, 6);
    const int firstRow = edge.Ch1Samples[static_cast<std::size_t>(edge.FirstSample)] - 25;
    // EDGE: the first visible sample at point 0; ALTERNATION: at its own pixel, with the
    // sample before it leading in.
    EXPECT_EQ(edge.Ch1Screen[0], firstRow);
    EXPECT_EQ(alternation.Ch1Screen[2 * alternation.FirstSampleX], firstRow);
    EXPECT_LT(alternation.Ch1Screen[0], firstRow);
    EXPECT_EQ(alternation.ScreenParams.AltCh1FirstColumn, 0);
}

} // namespace
