// The visible stretch of a stopped capture, through the loader.
#include "bound_export.h"
#include "libs/zoom/fendrel.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The six outputs of the call, used both as expectation and as primed storage. The brace lists
// depend on this field order, and the defaulted comparison covers all six fields.
struct Window {
    std::int32_t firstIndex, lastIndex;
    std::int16_t firstSampleColumn, lastSampleColumn, firstDataColumn, lastDataColumn;
    bool operator==(const Window&) const = default;
};

// GoogleTest finds this operator and uses it to print both windows when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Window& w)
{
    return out << "{" << w.firstIndex << ", " << w.lastIndex << ", " << w.firstSampleColumn << ", "
               << w.lastSampleColumn << ", " << w.firstDataColumn << ", " << w.lastDataColumn << "}";
}

// The inputs in the order the call takes them, with the rate in samples per second and the times
// in seconds.
struct Capture {
    std::uint8_t mode;
    float sampleRate;
    std::int32_t depth;
    double viewDelay, captureDelay, timePerDivision;
    std::int32_t tailSamples;
};

class StopScreenWindowTest : public testing::Test {
protected:
    void SetUp() override { BindExport(window, "Fendrel", "devGetStopScrWave64"); }

    // The six starting values are all different, so an output that is not written, or is written
    // through the wrong pointer, shows in the result. The window is a copy, so each call starts
    // from fresh values.
    Window Run(const Capture& c, Window w = { 11, 22, 33, 44, 55, 66 })
    {
        window(c.mode, c.sampleRate, c.depth, c.viewDelay, c.captureDelay, c.timePerDivision, c.tailSamples,
            &w.firstIndex, &w.lastIndex, &w.firstSampleColumn, &w.lastSampleColumn, &w.firstDataColumn,
            &w.lastDataColumn);
        return w;
    }

    decltype(devGetStopScrWave64)* window = nullptr;
};

// The screen is 300 columns wide at 25 columns a division. At 1 us per division a column is 40 ns,
// so 1000 samples of 999 ps, about 1 us, cover 25 columns in the middle: 138 to 162. A last value
// one below the first marks an empty range: -1 and -2 when memory is off the screen, 501 and 500
// when no sample falls inside it although the data columns still span the screen.
TEST_F(StopScreenWindowTest, FindsTheVisibleSamplesAndWhereTheyLand)
{
    struct Case {
        const char* name;
        Capture capture;
        Window expected;
    };
    // 1 GSa/s gives 999 ps per sample, 200 MSa/s 4999: one short of the exact spacing.
    const Case cases[] = {
        { "view 100 us after the capture's delay", { 0, 2e8f, 524288, 100e-6, 0, 1e-6, 0 },
            { 280948, 283344, 0, 299, 0, 299 } },
        { "same, both delays moved", { 0, 2e8f, 524288, 100e-6, 100e-6, 1e-6, 0 },
            { 260944, 263340, 0, 299, 0, 299 } },
        { "centred in memory", { 0, 1e9f, 1000, 0, 0, 1e-8, 0 }, { 440, 559, 0, 297, 0, 299 } },
        { "memory begins on the screen", { 0, 1e9f, 1000, -480e-9, 0, 1e-8, 0 }, { 0, 79, 102, 299, 102, 299 } },
        { "memory ends on the screen", { 0, 1e9f, 1000, 480e-9, 0, 1e-8, 0 }, { 921, 999, 1, 196, 0, 196 } },
        { "tail samples end the memory earlier", { 0, 1e9f, 1000, 400e-9, 0, 1e-8, 100 },
            { 841, 899, 1, 146, 0, 146 } },
        { "memory narrower than the screen", { 0, 1e9f, 1000, 0, 0, 1e-6, 0 }, { 0, 999, 138, 162, 138, 162 } },
        { "sample columns limited to 3000", { 0, 1e6f, 1000, 0.25e-6, 0, 1e-9, 0 },
            { 501, 500, 3000, -3000, 0, 299 } },
        { "screen a whole width before memory", { 0, 1e9f, 1000, -700e-9, 0, 1e-8, 0 }, { -1, -2, -1, -2, -1, -2 } },
        { "screen a whole width after memory", { 0, 1e9f, 1000, 700e-9, 0, 1e-8, 0 }, { -1, -2, -1, -2, -1, -2 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.capture), c.expected) << c.name;
}

// The mode 2 case repeats the first capture of the test above with nothing but the mode changed,
// so the mode alone is the reason nothing is written.
TEST_F(StopScreenWindowTest, WritesNothingInMode2OrWithoutAPositiveTimeScale)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Capture capture;
    };
    const Case cases[] = {
        { "mode 2", { 2, 2e8f, 524288, 100e-6, 0, 1e-6, 0 } },
        { "no time per division", { 0, 2e8f, 524288, 0, 0, 0, 0 } },
        { "negative time per division", { 0, 2e8f, 524288, 0, 0, -1e-6, 0 } },
        { "sample rate 0", { 0, 0.0f, 524288, 0, 0, 1e-6, 0 } },
        { "sample rate above 10^12", { 0, 2e12f, 524288, 0, 0, 1e-6, 0 } },
        { "delay not a number", { 0, 2e8f, 524288, nan, 0, 1e-6, 0 } },
        { "delay beyond the time line", { 0, 2e8f, 524288, 0, 1e12, 1e-6, 0 } },
    };
    // Comparing with the values from before the call proves that none of the six outputs was
    // touched, which checking one of them would not.
    const Window primed { 11, 22, 33, 44, 55, 66 };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.capture, primed), primed) << c.name;
}

} // namespace
