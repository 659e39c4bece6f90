// The measurement request against the simulated instrument: the commands it sends for each
// channel and trigger mode, the settings line, where each reply lands and how a reply
// holding "*" is kept, the pauses, the bar, and a link lost in the middle.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>

#include <chrono>

#include "connected_transfer.h"
#include "transfer/measurement_job.h"
#include "transfer/transfer_request.h"

namespace {

using Texts = std::vector<std::string>;

// The words stand in the order the job must send them, which is not the order of
// MeasureResults.Item: FREQUENCY goes out first, yet its value lands in Item[7]. The table also
// labels the pause checks, where entry i names the later query of a pair, so adding or moving a
// word changes both checks.
const char* const QueryOrder[] = {"FREQUENCY", "VPP",        "VMAX",       "VMIN",       "VTOP",    "VAVERAGE",
                                  "VBASE",     "VRMS",       "VAMPLITUDE", "PDUTYCYCLE", "NDUTYCYCLE", "PERIOD",
                                  "RISETIME",  "FALLTIME",   "PWIDTH",     "NWIDTH",     "OVERSHOOT", "PRESHOOT"};

// One request and what it must produce. timeBase lists the commands expected between the
// sample-rate query and :MEASURE:SOURCE, and its entry "SOURCE" is a placeholder that the test
// replaces with the alternation source command for the channel. infoLine stops at "[Date:" because
// the test appends the day and the closing bracket.
struct JobCase {
    const char* name;
    int code;
    const char* triggerMode;
    Texts timeBase;
    const char* infoLine;
};

// GoogleTest finds this overload through the namespace of JobCase, so it has to stay beside the
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const JobCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeasurementJobTest : public ConnectedTransfer, public ::testing::WithParamInterface<JobCase> {};

TEST_P(MeasurementJobTest, SendsTheChannelsQueriesAndBuildsItsSettingsLine)
{
    const JobCase& c = GetParam();
    Connect();
    // CHANNEL2 gets an alternation time base of 2 ms while the main one stays at 500 us, so a job
    // that read the wrong one would show the wrong time in the CH2 alternation line.
    sim->SetSetting(":TRIGGER:MODE", c.triggerMode);
    sim->SetSetting(":TRIGGER:ALTERNATION:TIMESCALE CHANNEL2", "2.000e-03");
    const std::string channel = c.code == 1 ? "CHANNEL1" : "CHANNEL2";

    ASSERT_TRUE(RequestTransfer(c.code));

    // The whole list is compared at once, so a command that is extra, missing or out of place
    // fails. The status query heads it because the request sends that for a code without a job
    // too.
    Texts expected = {":TRIGGER:STATUS?", ":TRIGGER:MODE?", ":" + channel + ":SCALE?", ":ACQUIRE:SAMP? " + channel};
    for (const std::string& command : c.timeBase)
        expected.push_back(command == "SOURCE" ? ":TRIGGER:ALTERNATION:SOURCE " + channel : command);
    expected.push_back(":MEASURE:SOURCE " + channel);
    for (const char* word : QueryOrder)
        expected.push_back(":MEASURE:" + std::string(word) + "? " + channel);
    EXPECT_EQ(ReceivedTexts(), expected);
    EXPECT_EQ(SettingsInfoLine, QString::fromLatin1(c.infoLine) + Today() + QLatin1Char(']'));
    EXPECT_TRUE(TransferDone);
    EXPECT_FALSE(TransferBusy);
    EXPECT_TRUE(answerer.Messages().empty());

    // Each measurement query waits for the pause after the one before.
    std::vector<std::chrono::steady_clock::time_point> times;
    for (const ReceivedCommand& command : sim->Received()) {
        // ":MEASURE:SOURCE CHANNEL1" has the same prefix but no question mark, so it is left out
        // and the 18 value queries remain.
        if (command.text.rfind(":MEASURE:", 0) == 0 && command.text.find('?') != std::string::npos)
            times.push_back(command.time);
    }
    ASSERT_EQ(times.size(), 18u);
    // Eighteen queries give 17 gaps. Just the lower bound is tested, since a busy machine can
    // stretch a pause, and the slack allows for jitter in the arrival times.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], std::chrono::milliseconds(100) - SimulatorArrivalSlack) << QueryOrder[i];
}

// An empty trigger mode must take the same path as EDGE. In the CH2 alternation case the sample
// rate follows the channel's own time base: 2 ms is four times 500 us, so 100.0kSa drops to
// 25.00kSa.
INSTANTIATE_TEST_SUITE_P(
    Requests, MeasurementJobTest,
    ::testing::Values(
        JobCase{"Ch1Edge", 1, "EDGE", {":TIMEBASE:SCALE?"}, "CH1 1.00V  500.0us 100.0kSa  [Date:"},
        JobCase{"Ch2Edge", 2, "EDGE", {":TIMEBASE:SCALE?"}, "CH2 500mV  500.0us 100.0kSa  [Date:"},
        JobCase{"EmptyMode", 1, "", {":TIMEBASE:SCALE?"}, "CH1 1.00V  500.0us 100.0kSa  [Date:"},
        JobCase{"Ch1Alternation", 1, "ALTERNATION", {"SOURCE", ":TRIGGER:ALTERNATION:TIMESCALE?"},
                "CH1 1.00V  500.0us 100.0kSa  [Date:"},
        JobCase{"Ch2Alternation", 2, "ALTERNATION", {"SOURCE", ":TRIGGER:ALTERNATION:TIMESCALE?"},
                "CH2 500mV  2.000ms 25.00kSa  [Date:"}),
    [](const ::testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectedTransfer, MeasurementRepliesLandInTheirItemsAndAStarMeansNoValue)
{
    Connect();
    // Four stars are sent here and five are expected in Item[0], so the text shown for VPP is not
    // a plain copy of the reply.
    sim->SetSetting(":MEASURE:VPP CHANNEL1", "****");
    sim->SetSetting(":MEASURE:OVERSHOOT CHANNEL1", "***");
    sim->SetSetting(":MEASURE:VTOP CHANNEL1", "1.500e+00");
    sim->SetSetting(":MEASURE:VAVERAGE CHANNEL1", "-2.500e-01");
    // Fills the other fields with marks, so that the loop at the end can prove the job leaves the
    // limits and the verdict alone.
    for (PassFailItem& item : MeasureResults.Item) {
        item.Enabled = true;
        item.UnderLimit = 3;
        item.Result = QStringLiteral("kept");
    }

    ASSERT_TRUE(RequestTransfer(1));

    // The simulator's CH1 is a 2.4 V sine of 1.5 ms.
    const std::pair<int, const char*> values[] = {
        {0, "*****"},    {13, "***"},       {4, "1.50V"},     {3, "-250mV"},    {7, "666.7Hz"},
        {1, "2.40V"},    {2, "-2.40V"},     {15, "4.80V"},    {6, "1.70V"},     {10, "1.500ms"},
        {11, "750.0us"}, {16, "50.0%"},     {17, "50.0%"},    {14, "0.00%"},
    };
    // The values follow from the sine: 1 / 1.5 ms is 666.7 Hz, half a period is 750.0 us or 50.0%,
    // a peak of 2.4 V gives an amplitude of 4.80 V, and 2.4 / 1.414 gives 1.70 V RMS.
    for (const auto& [k, value] : values)
        EXPECT_EQ(MeasureResults.Item[k].Value, QString::fromLatin1(value)) << k;
    for (const PassFailItem& item : MeasureResults.Item) {
        EXPECT_TRUE(item.Enabled);
        EXPECT_EQ(item.UnderLimit, 3);
        EXPECT_EQ(item.Result, QStringLiteral("kept"));
    }
}

TEST(SampleRateText, TurnsHertzIntoSamplesAndKeepsATextWithoutH)
{
    const std::pair<const char*, const char*> cases[] = {
        {"100.0kHz", "100.0kSa"}, {"1.000GHz", "1.000GSa"}, {"500.0Hz", "500.0Sa"}, {"??.???", "??.???"}, {"", ""}};
    for (const auto& [frequency, expected] : cases)
        EXPECT_EQ(SampleRateText(QString::fromLatin1(frequency)), QString::fromLatin1(expected)) << frequency;
}

TEST_F(ConnectedTransfer, EighteenStepsOfTheBarEndNear95)
{
    Connect();
    frmPrgress* window = ProgressWindow();
    // The job runs here, not from the window's timer.
    window->Timer1.stop();
    MeasurementJob(QStringLiteral("CH2"));
    // BarValue keeps the fraction as a float, hence the tolerance, while the progress bar itself
    // holds whole numbers.
    EXPECT_NEAR(window->BarValue, 95.2f, 1e-4);
    EXPECT_EQ(window->ProgressBar1->value(), 95);
    // The window refuses to close while a transfer is marked busy, so the flag has to be cleared
    // first.
    TransferBusy = false;
    window->close();
}

TEST_F(ConnectedTransfer, ALinkLostDuringTheMeasurementsStillEndsTheJob)
{
    Connect();
    QTimer drop;
    QObject::connect(&drop, &QTimer::timeout, [this, &drop] {
        // The timer fires while the request processes events. With one time base command six
        // commands precede the measurements, so the tenth is about the fourth of the 18 queries.
        // Several may arrive between two ticks, hence >= and not ==.
        if (sim->Received().size() >= 10) {
            sim->SetFault(Fault::DropLink);
            drop.stop();
        }
    });
    drop.start(5);
    const auto start = std::chrono::steady_clock::now();

    ASSERT_TRUE(RequestTransfer(2));

    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(TransferDone);
    EXPECT_FALSE(TransferBusy);
    EXPECT_FALSE(ScopeConnected);
    EXPECT_FALSE(answerer.Messages().empty());
    // A complete run with one time base command sends 4 + 1 + 1 + 18 = 24 commands, so fewer means
    // that the job did not get through its list.
    EXPECT_LT(ReceivedTexts().size(), 24u);
    // The queries after the loss answer nothing, which the formatters show as their zero.
    EXPECT_EQ(MeasureResults.Item[14].Value, QStringLiteral("0.00%"));
    // The settings line is still built after the loss, and its channel prefix does not depend on
    // any reply.
    EXPECT_TRUE(SettingsInfoLine.startsWith(QStringLiteral("CH2 ")));
}

} // namespace
