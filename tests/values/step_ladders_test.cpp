// The volts/div text at probe 1X, the volts/div and time/div ladders, the screen
// conversions, the picosecond counts and the progress label, under a comma locale.
#include "values/step_ladders.h"
#include "values/value_widgets.h"

#include "comma_locale.h"

#include <QLabel>

#include <limits>

namespace {

// Runs tables of inputs through free functions that step volts/div and time/div values, convert
// between screen rows and volts, join picosecond halves and set label text. A table row holds the
// input and its expected result, and the failure message names that input. The volts/div steppers
// share one signature, so ExpectSteps takes either as a function pointer and runs its table of
// StepCase rows. The tests keep no state between them, so their order does not matter.
class StepLaddersTest : public CommaLocaleTest {};

TEST_F(StepLaddersTest, VoltDivTextIsTakenBackToProbeOne)
{
    // The probe factor divides the shown value: 1.00V at 10X becomes 100mV. A quotient off the
    // ladder, such as 1.20V at 10X (0.12 V), gives 10.0V, while 1X hands 1.20V back as it is. A
    // probe text outside the known spellings, such as 3X or a lower-case 10x, gives an empty
    // string.
    const struct {
        const char* shown;
        const char* probe;
        const char* expected;
    } cases[] = {
        {"1.00V", "10X", "100mV"}, {"1.00V", "1X", "1.00V"}, {"1.20V", "1X", "1.20V"}, {"1.20V", "10X", "10.0V"},
        {"2.50V", "5X", "500mV"}, {"1.00V", "3X", ""}, {"1.00kV", "1000X", "1.00V"}, {"4.00mV", "2X", "2.00mV"},
        {"2500V", "500X", "5.00V"}, {"20.0V", "2X", "10.0V"}, {"1.00V", "10x", ""}, {"", "1X", ""},
        {"10.0kV", "1000X", "10.0V"}, {"1.00mV", "1000X", "10.0V"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetVoltDivText(QString::fromUtf8(c.shown), QString::fromUtf8(c.probe)), QString::fromUtf8(c.expected))
            << c.shown << " at " << c.probe;
}

struct StepCase {
    float from;
    std::int16_t steps;
    float expected;
};

void ExpectSteps(float (*adjust)(float, std::int16_t), std::initializer_list<StepCase> cases)
{
    for (const StepCase& c : cases)
        EXPECT_FLOAT_EQ(adjust(c.from, c.steps), c.expected) << c.from << " by " << c.steps;
}

TEST_F(StepLaddersTest, FineStepsFollowTheBandOfTheValue)
{
    // The step size depends on direction at a band edge: 5.0 goes up by 0.1 to 5.1 but down by
    // 0.05 to 4.95. Zero steps still rounds to whole microvolts, so 0.0012345678 becomes 0.001235.
    // Stepping down stops at 1 mV, and 20.0 stays as it is.
    ExpectSteps(AdjustVoltDivFine, {
        {0.001f, 1, 0.00105f}, {0.00105f, -1, 0.001f}, {0.0008f, -1, 0.001f}, {0.0003f, 1, 0.0003f},
        {0.0003f, -1, 0.0003f}, {9.95f, 1, 10.0f}, {10.0f, 1, 10.0f}, {10.0f, -1, 9.9f}, {5.0f, 1, 5.1f},
        {5.0f, -1, 4.95f}, {2.0f, 3, 2.15f}, {0.0012345678f, 0, 0.001235f}, {0.006f, 2, 0.0062f},
        {0.001f, -5, 0.001f}, {20.0f, -1, 20.0f}, {0.0005f, 1, 0.0005f}, {0.00051f, 1, 0.00056f},
    });
}

TEST_F(StepLaddersTest, CoarseStepsMoveAlongOneTwoFive)
{
    // A value between rungs counts from the rung above it: 1.2 up goes past 2 to 5, and 1.2 down
    // gives 1. Three steps from 1 mV pass 2 and 5 to reach 10 mV. Values above the top rung stay
    // put.
    ExpectSteps(AdjustVoltDivCoarse, {
        {1.0f, 1, 2.0f}, {1.0f, -1, 0.5f}, {0.001f, -1, 0.001f}, {10.0f, 1, 10.0f}, {1.2f, 1, 5.0f},
        {1.2f, -1, 1.0f}, {7.0f, 1, 7.0f}, {7.0f, -1, 5.0f}, {0.0003f, 1, 0.001f}, {0.001f, 3, 0.01f},
        {1.0f, -2, 0.2f}, {5.0f, 1, 10.0f}, {20.0f, -1, 20.0f}, {0.0015f, -1, 0.001f}, {0.0003f, -1, 0.001f},
    });
}

TEST_F(StepLaddersTest, VoltDivBeyondThirtyTwoBitMicrovoltsComesBackUnchanged)
{
    // 3000 V is 3,000,000,000 microvolts, past the signed 32-bit limit of 2,147,483,647.
    for (const float voltDiv : {3000.0f, -3000.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        for (const std::int16_t steps : {std::int16_t{1}, std::int16_t{-1}}) {
            const float coarse = AdjustVoltDivCoarse(voltDiv, steps);
            const float fine = AdjustVoltDivFine(voltDiv, steps);
            // NaN never compares equal to itself, so it needs the isnan branch.
            EXPECT_TRUE(coarse == voltDiv || (std::isnan(coarse) && std::isnan(voltDiv))) << voltDiv;
            EXPECT_TRUE(fine == voltDiv || (std::isnan(fine) && std::isnan(voltDiv))) << voltDiv;
        }
    }
}

TEST_F(StepLaddersTest, TimeDivStepsOneRungOfTheLadder)
{
    // A value very near a rung counts as that rung: 2.0005e-9 goes up to 5e-9, while 3e-9 counts
    // from 5e-9 and goes up to 10e-9. A direction of 0 or -5 leaves the value alone.
    const struct {
        double from;
        std::int16_t direction;
        double expected;
    } cases[] = {
        {1e-3, 1, 2e-3}, {1e-3, -1, 500e-6}, {1e-12, -1, 1e-12}, {1e-12, 1, 2e-12}, {50, 1, 50}, {50, -1, 20},
        {60, 1, 60}, {60, -1, 60}, {3e-9, 1, 10e-9}, {3e-9, -1, 2e-9}, {5e-9, -1, 2e-9}, {10e-6, 1, 20e-6},
        {5e-10, 1, 2e-9}, {1e-9, 1, 5e-9}, {2e-9, 1, 5e-9}, {5e-10, -1, 5e-10}, {1e-9, 0, 1e-9},
        {2e-9, -5, 2e-9}, {2.0005e-9, 1, 5e-9}, {0, -1, 1e-12}, {20, 3, 50},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AdjustTimeDiv(c.from, c.direction), c.expected) << c.from << " direction " << c.direction;
}

TEST_F(StepLaddersTest, ScreenRowsAndVoltsAtTwentyFivePerDivision)
{
    EXPECT_FLOAT_EQ(PixelsToVolts(50, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(PixelsToVolts(-25, 2.0f), -2.0f);
    // 32767 / 25 * 3e38 is beyond the float range and is expected to become infinity.
    EXPECT_FLOAT_EQ(PixelsToVolts(32767, 3e38f), std::numeric_limits<float>::infinity());

    // Halves round to the even row: 0.5 V at 1 V/div is 12.5 rows and gives 12, 1.5 V is 37.5 and
    // gives 38. Results outside 16 bits saturate, a zero scale included, and 0 / 0 gives 0.
    const struct {
        float volts;
        float voltDiv;
        std::int16_t expected;
    } cases[] = {
        {1.0f, 0.5f, 50}, {0.5f, 1.0f, 12}, {1.5f, 1.0f, 38}, {0.03f, 0.2f, 4}, {-0.5f, 1.0f, -12},
        {1.0f, 0.0f, 32767}, {-1.0f, 0.0f, -32768}, {0.0f, 0.0f, 0}, {1e6f, 0.001f, 32767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoltsToPixels(c.volts, c.voltDiv), c.expected) << c.volts << " at " << c.voltDiv;
}

TEST_F(StepLaddersTest, PicosecondHalvesJoinIntoSeconds)
{
    // The low half counts as unsigned and the high half as signed: 232 * 4294967296 + 3567587328
    // is 10^12 ps, or 1 s. With both halves at -1 the joined count is -1 ps.
    EXPECT_DOUBLE_EQ(PicosecondsToSeconds(static_cast<std::int32_t>(3567587328u), 232), 1.0);
    EXPECT_DOUBLE_EQ(PicosecondsToSeconds(-1, 0), 0.004294967295);
    EXPECT_DOUBLE_EQ(PicosecondsToSeconds(0, 1), 0.004294967296);
    EXPECT_DOUBLE_EQ(PicosecondsToSeconds(-1, -1), -1e-12);
    EXPECT_DOUBLE_EQ(PicosecondsToSeconds(5000, 0), 5e-9);
}

TEST_F(StepLaddersTest, ProgressLabelShowsTheWholePercentage)
{
    // The label starts with other text, so the first check shows that the call replaces it.
    QLabel label(QStringLiteral("%20"));
    for (const auto& [percent, text] : {std::pair{0, "0%"}, {1, "1%"}, {57, "57%"}, {100, "100%"}}) {
        ShowWaveProgress(&label, percent);
        EXPECT_EQ(label.text(), QString::fromUtf8(text));
    }
    // A null label must be accepted without a crash.
    ShowWaveProgress(nullptr, 5);
}

} // namespace
