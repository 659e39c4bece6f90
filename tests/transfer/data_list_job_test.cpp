// The data-list request against the simulated instrument: the commands each source sends, the
// screen range, the point texts and the settings line it leaves, and what it lists when the
// block or the range does not hold the points.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "connected_transfer.h"
#include "link/system_params.h"
#include "link/visa_transport.h"
#include "transfer/transfer_request.h"
#include "values/number_format.h"

namespace {

using Texts = std::vector<std::string>;

// The defaults are the whole screen, columns 0 to 299, with both channels shown. Each column holds
// two points, so the full range lists 600. A test changes only the fields it is about.
struct Screen {
    int first = 0, last = 299;
    int alt1First = 0, alt1Last = 299;
    int alt2First = 0, alt2Last = 299;
    bool ch1 = true, ch2 = true;
};

// The 80 bytes the instrument sends for `screen`.
std::string ScreenBlock(const Screen& screen)
{
    // The columns are stored as signed 16-bit values, so a test can also send a range that leaves
    // the screen, such as -1 or 300.
    SystemParamWire wire;
    wire.FirstColumn = static_cast<std::int16_t>(screen.first);
    wire.LastColumn = static_cast<std::int16_t>(screen.last);
    wire.AltCh1FirstColumn = static_cast<std::int16_t>(screen.alt1First);
    wire.AltCh1LastColumn = static_cast<std::int16_t>(screen.alt1Last);
    wire.AltCh2FirstColumn = static_cast<std::int16_t>(screen.alt2First);
    wire.AltCh2LastColumn = static_cast<std::int16_t>(screen.alt2Last);
    wire.Ch1Shown = screen.ch1 ? 1 : 0;
    wire.Ch2Shown = screen.ch2 ? 1 : 0;
    const SystemParamWireBytes bytes = SystemParamWireToBytes(wire);
    return std::string(bytes.begin(), bytes.begin() + 80);
}

// A block of `count` samples, sample i (from 1) at row `row(i)` before the sample offset.
std::string SampleBlock(int count, const std::function<int(int)>& row)
{
    // Samples count from 1, so `row(1)` gives the first byte. The offset is added here so that
    // tests can speak of screen rows alone.
    std::string bytes;
    for (int i = 1; i <= count; ++i)
        bytes.push_back(static_cast<char>(row(i) + SampleByteOffset));
    return bytes;
}

// Marks entries the job has not touched: a text that still equals this after a run was not
// written, which is different from one written empty.
const QString Old = QStringLiteral("old");

class DataListJobTest : public ConnectedTransfer {
protected:
    // The base clears the state and the connection is made first; the leftovers are laid down
    // last, just before the test body runs.
    void SetUp() override
    {
        ConnectedTransfer::SetUp();
        Connect();
        // What an earlier list left.
        DataTimeTexts.fill(Old);
        DataVoltTexts.fill(Old);
        // Old block bytes as well: a job that read them instead of the block it received would
        // list voltages where a test expects none.
        RawBlockData.fill(150);
    }

    // A failed ASSERT leaves only this helper, so the calling test goes on to its own checks.
    void Run(int code) { ASSERT_TRUE(RequestTransfer(code)); }
};

// One source in one trigger mode: the request code (3 for CH1, 4 for CH2, 5 for LA), the full
// command sequence expected, and the start of the settings line up to its size.
struct SequenceCase {
    const char* name;
    int code;
    const char* triggerMode;
    Texts commands;
    const char* lineHead;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataListSequenceTest : public DataListJobTest, public ::testing::WithParamInterface<SequenceCase> {};

// What each case sends first, whatever its source. The status is asked twice, as the progress
// window makes a query of its own ahead of the job's.
const Texts Head = {":TRIGGER:STATUS?", ":TRIGGER:STATUS?", ":SYSTEM:DATA?", ":TRIGGER:MODE?"};

Texts Joined(std::initializer_list<Texts> parts)
{
    Texts all;
    for (const Texts& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Texts Ch1Vertical = {":CHANNEL1:SCALE?", ":CHANNEL1:OFFSET?", ":CHANNEL1:INVERT?"};
const Texts Ch2Vertical = {":CHANNEL2:SCALE?", ":CHANNEL2:OFFSET?", ":CHANNEL2:INVERT?"};
const Texts MainTimeBase = {":TIMEBASE:SCALE?", ":TIMEBASE:OFFSET?"};

TEST_P(DataListSequenceTest, SendsTheSourcesCommandsAndListsItsPoints)
{
    const SequenceCase& c = GetParam();
    sim->SetSetting(":TRIGGER:MODE", c.triggerMode);
    // Differs from the main time base of 500 us, so the settings line shows which one was used:
    // only the CH2 case under alternation expects 1.000ms.
    sim->SetSetting(":TRIGGER:ALTERNATION:TIMESCALE CHANNEL2", "1.000e-03");

    Run(c.code);

    // Compares the whole list, so an extra, missing or reordered command fails the test.
    EXPECT_EQ(ReceivedTexts(), c.commands);
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_EQ(DataPointCount, 600);
    EXPECT_TRUE(SettingsInfoLine.startsWith(QString::fromLatin1(c.lineHead))) << SettingsInfoLine.toStdString();
    EXPECT_TRUE(SettingsInfoLine.endsWith(QStringLiteral("  Size=600  [Date:") + Today() + QLatin1Char(']')));
    // Points are numbered from 1, so entry 0 and the entry after the last point must keep their
    // old texts.
    EXPECT_EQ(DataTimeTexts[0], Old);
    EXPECT_EQ(DataTimeTexts[601], Old);
    EXPECT_EQ(DataVoltTexts[601], Old);
    // The logic analyser has no voltages: its entries are emptied, not left with the texts of an
    // earlier list.
    if (c.code == 5) {
        for (int k = 1; k <= 600; ++k)
            ASSERT_TRUE(DataVoltTexts[k].isEmpty()) << k;
    } else {
        for (int k = 1; k <= 600; ++k)
            ASSERT_TRUE(DataVoltTexts[k].contains(QLatin1Char('E'))) << k;
    }
    // Point 301 lies at the time offset, 0.
    EXPECT_EQ(DataTimeTexts[301], QStringLiteral("0.00E00"));
}

// CH1 has its scale asked twice, once with the vertical settings and again before the sample rate.
// Both LA cases expect the same commands and line, with CH2's vertical settings, the main time
// base and no sample rate.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataListSequenceTest,
    ::testing::Values(
        SequenceCase{"CH1", 3, "EDGE",
                     Joined({Head, Ch1Vertical, MainTimeBase,
                             {":CHANNEL1:SCALE?", ":ACQUIRE:SAMP? CHANNEL1", ":WAVEFORM:DATA? CHANNEL1"}}),
                     "CH1 1.00V  500.0us 100.0kSa  Size="},
        SequenceCase{"CH2Alternate", 4, "ALTERNATION",
                     Joined({Head, Ch2Vertical,
                             {":TRIGGER:ALTERNATION:SOURCE CHANNEL2", ":TRIGGER:ALTERNATION:TIMESCALE?",
                              ":TRIGGER:ALTERNATION:TIMEOFFSET?", ":CHANNEL2:SCALE?", ":ACQUIRE:SAMP? CHANNEL2",
                              ":WAVEFORM:DATA? CHANNEL2"}}),
                     "CH2 500mV  1.000ms 50.00kSa  Size="},
        SequenceCase{"LA", 5, "EDGE", Joined({Head, Ch2Vertical, MainTimeBase, {":WAVEFORM:DATA? DIGITAL"}}),
                     "LA   500.0us   Size="},
        SequenceCase{"LAAlternate", 5, "ALTERNATION",
                     Joined({Head, Ch2Vertical, MainTimeBase, {":WAVEFORM:DATA? DIGITAL"}}), "LA   500.0us   Size="}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST_F(DataListJobTest, ListsTheColumnRangeFromItsFirstScreenPoint)
{
    Screen screen;
    screen.first = 10;
    screen.last = 20;
    sim->SetSetting(":SYSTEM:DATA", ScreenBlock(screen));
    sim->SetSetting(":TIMEBASE:OFFSET", "1.000e-03");
    // A 1024-sample block puts the screen after 212 samples: sample i holds row i mod 200.
    sim->SetSetting(":WAVEFORM:DATA CHANNEL1", SampleBlock(1024, [](int i) { return i % 200; }));

    Run(3);

    // Columns 10 to 20 are 11 columns of two points each.
    ASSERT_EQ(DataPointCount, 22);
    // The time base is 500 us per division and a division holds 50 points, so points lie 10 us
    // apart. The value is a float that is widened later, which keeps the expected texts in step
    // with float rounding.
    const float interval = 5e-4F / 50;
    for (int k = 1; k <= 22; ++k) {
        // Counted from 0 on the screen: column 10 starts at point 20. Its time is 1 ms + 10 us *
        // (20 - 300) = -1.8 ms.
        const int point = 20 + k - 1;
        EXPECT_EQ(DataTimeTexts[k], DataPointText(static_cast<float>(1e-3 + double{interval} * (point - 300)))) << k;
        // For k = 1 this is sample 233, which holds row 33. Row 100 is the middle and 25 rows make
        // a division of 1 V, so the text is that of 2.68 V.
        const int row = (212 + k + 20) % 200;
        EXPECT_EQ(DataVoltTexts[k], DataPointText(static_cast<float>(100 - row) * 1.0F / 25)) << k;
    }
    EXPECT_EQ(DataTimeTexts[23], Old);
    EXPECT_TRUE(SettingsInfoLine.contains(QStringLiteral("  Size=22  ")));
}

// The times of all 600 points are written although the count is 0, and the voltages stay
// untouched. The count, not the texts, therefore tells how many points are listed.
TEST_F(DataListJobTest, AHiddenChannelListsNoPointsButWritesTheRangesTimes)
{
    Screen screen;
    screen.ch1 = false;
    sim->SetSetting(":SYSTEM:DATA", ScreenBlock(screen));

    Run(3);

    EXPECT_EQ(DataPointCount, 0);
    EXPECT_TRUE(SettingsInfoLine.contains(QStringLiteral("  Size=0  ")));
    EXPECT_NE(DataTimeTexts[600], Old);
    EXPECT_EQ(DataTimeTexts[601], Old);
    EXPECT_EQ(DataVoltTexts[1], Old);
}

TEST_F(DataListJobTest, AnInvertedChannelIsMirroredOnlyWhileRunning)
{
    sim->SetSetting(":CHANNEL1:INVERT", "ON");
    sim->SetSetting(":WAVEFORM:DATA CHANNEL1", SampleBlock(600, [](int) { return 60; }));
    const struct {
        const char* status;
        int row;
    } cases[] = {{"RUN", 200 - 60}, {"STOP", 60}};
    // INVERT stays ON in both runs and only the status changes. Row 60 is mirrored to 140 while
    // running, giving -1.6 V, and stays 60 when stopped, giving 1.6 V.
    for (const auto& c : cases) {
        sim->SetSetting(":TRIGGER:STATUS", c.status);
        Run(3);
        EXPECT_EQ(DataVoltTexts[1], DataPointText(static_cast<float>(100 - c.row) / 25)) << c.status;
    }
}

TEST_F(DataListJobTest, OffsetRowsRoundHalvesAwayFromZero)
{
    // At 2.5 V per division a row is 0.1 V: the offsets are 3, 2.5, -2.5 and 2.3 rows.
    sim->SetSetting(":CHANNEL1:SCALE", "2.500e+00");
    // Row 100 is the middle of the screen, so the voltage listed comes from the offset alone.
    sim->SetSetting(":WAVEFORM:DATA CHANNEL1", SampleBlock(600, [](int) { return 100; }));
    const struct {
        const char* offset;
        const char* volts;
    } cases[] = {{"3.000e-01", "-3.00E-01"}, {"2.500e-01", "-3.00E-01"}, {"-2.500e-01", "3.00E-01"},
                 {"2.300e-01", "-2.00E-01"}};
    // An offset of 0.25 V is 2.5 rows and must become 3, listed as -0.3 V; rounding halves to even
    // would give 2 rows and -0.2 V. The negative case checks that the rule is the same on the
    // other side of zero.
    for (const auto& c : cases) {
        sim->SetSetting(":CHANNEL1:OFFSET", c.offset);
        Run(3);
        EXPECT_EQ(DataVoltTexts[1], QString::fromLatin1(c.volts)) << c.offset;
    }
}

TEST_F(DataListJobTest, PointsTheBlockDoesNotReachHaveNoVoltage)
{
    const struct {
        const char* name;
        std::string block;
        // The points that have a sample, counted from 1; 0 to -1 is an empty range, so no point is
        // expected to have a voltage.
        int firstWithVolts, lastWithVolts;
    } cases[] = {
        {"no block", std::string(), 0, -1},
        // 400 samples: the screen's points start 100 samples before the block.
        {"short block", SampleBlock(400, [](int) { return 100; }), 101, 500},
    };
    for (const auto& c : cases) {
        sim->SetSetting(":WAVEFORM:DATA CHANNEL1", c.block);
        Run(3);
        ASSERT_EQ(DataPointCount, 600) << c.name;
        for (int k = 1; k <= 600; ++k) {
            // With 400 samples the skip is (400 - 600) / 2 = -100, so point 101 reads sample 1 and
            // point 500 reads sample 400. Points outside that range get an empty text, yet they
            // still count and have their times.
            const bool reached = k >= c.firstWithVolts && k <= c.lastWithVolts;
            ASSERT_EQ(DataVoltTexts[k], reached ? QStringLiteral("0.00E00") : QString()) << c.name << " point " << k;
            ASSERT_NE(DataTimeTexts[k], Old) << c.name << " point " << k;
        }
    }
}

TEST_F(DataListJobTest, AColumnRangeOffTheScreenOrBackwardsListsNothing)
{
    const struct {
        int first, last;
    } cases[] = {{250, 10}, {0, 300}, {-1, 20}};
    // One range runs backwards, one ends a column past 299 and one starts before 0. Unlike for a
    // hidden channel, not even the times are written, so the old texts survive from case to case.
    for (const auto& c : cases) {
        Screen screen;
        screen.first = c.first;
        screen.last = c.last;
        sim->SetSetting(":SYSTEM:DATA", ScreenBlock(screen));
        Run(3);
        EXPECT_EQ(DataPointCount, 0) << c.first << " to " << c.last;
        EXPECT_TRUE(SettingsInfoLine.contains(QStringLiteral("  Size=0  "))) << SettingsInfoLine.toStdString();
        EXPECT_EQ(DataTimeTexts[1], Old);
        EXPECT_EQ(DataVoltTexts[1], Old);
    }
}

} // namespace

namespace {

// Runs without the leftover texts of the other fixture, as the test compares two fresh lists with
// each other.
class SerialDataListTest : public SerialTransfer {};

TEST_F(SerialDataListTest, ListsAsOverVisaAndSkipsHalfOfWhatABlockHoldsBeyondTheScreen)
{
    const struct {
        const char* name;
        int samples;
    } cases[] = {{"1024 samples", 1024}, {"600 samples", 600}};
    for (const auto& c : cases) {
        // Index 0 holds what the VISA link gave and index 1 the serial link.
        std::vector<std::string> commands[2];
        std::vector<QString> volts[2];
        for (int link = 0; link < 2; ++link) {
            if (link == 0)
                Connect();
            else
                ConnectSerial();
            sim->SetSetting(":WAVEFORM:DATA CHANNEL1", SampleBlock(c.samples, [](int i) { return i % 200; }));
            ASSERT_TRUE(RequestTransfer(3)) << c.name;
            commands[link] = ReceivedTexts();
            // Copies points 1 to 600, because the next run writes over the shared texts.
            volts[link].assign(DataVoltTexts.begin() + 1, DataVoltTexts.begin() + 601);
        }
        EXPECT_EQ(commands[1], commands[0]) << c.name;
        EXPECT_EQ(volts[1], volts[0]) << c.name;
        // 1024 samples skip 212, so the first point is sample 213 with row 13, or 3.48 V. 600
        // samples skip none, and sample 1 with row 1 gives 3.96 V.
        const int skip = (c.samples - 600) / 2;
        EXPECT_EQ(volts[1][0], DataPointText(static_cast<float>(100 - (skip + 1) % 200) / 25)) << c.name;
        EXPECT_EQ(DataPointCount, 600) << c.name;
    }
}

} // namespace
