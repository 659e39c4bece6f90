// The settings download against the simulated instrument, started from the controller's
// Download button: the whole query order with and without the logic analyser, the record and
// the tree it leaves, the trigger levels and sources, the logic analyser's packed numbers,
// either language, garbled replies and a link lost part way.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/trace_colours.h"
#include "controller_transfer.h"
#include "controller/ctrl_tree.h"
#include "link/link_state.h"
#include "transfer/download_job.h"

namespace {

using Texts = std::vector<std::string>;
using Settings = std::vector<std::pair<std::string, std::string>>;

// What every saved text holds before a download, so that a kept text shows.
const QString Kept = QStringLiteral("kept");

// The queries of one alternate-trigger block after its source command.
const Texts AlternateQueries = {
    ":TRIGGER:ALTERNATION:TYPE?",
    ":TRIGGER:ALTERNATION:EDGE:SLOPE?",
    ":TRIGGER:ALTERNATION:EDGE:COUPLING?",
    ":TRIGGER:ALTERNATION:EDGE:LEVEL?",
    ":TRIGGER:ALTERNATION:EDGE:HOLDOFF?",
    ":TRIGGER:ALTERNATION:EDGE:SENSITIVITY?",
    ":TRIGGER:ALTERNATION:PULSE:MODE?",
    ":TRIGGER:ALTERNATION:PULSE:TIME?",
    ":TRIGGER:ALTERNATION:PULSE:COUPLING?",
    ":TRIGGER:ALTERNATION:PULSE:LEVEL?",
    ":TRIGGER:ALTERNATION:PULSE:HOLDOFF?",
    ":TRIGGER:ALTERNATION:PULSE:SENSITIVITY?",
    ":TRIGGER:ALTERNATION:VIDEO:POLARITY?",
    ":TRIGGER:ALTERNATION:VIDEO:MODE?",
    ":TRIGGER:ALTERNATION:VIDEO:LINE?",
    ":TRIGGER:ALTERNATION:VIDEO:STANDARD?",
    ":TRIGGER:ALTERNATION:VIDEO:LEVEL?",
    ":TRIGGER:ALTERNATION:VIDEO:SENSITIVITY?",
    ":TRIGGER:ALTERNATION:SLOPE:COUPLING?",
    ":TRIGGER:ALTERNATION:SLOPE:MODE?",
    ":TRIGGER:ALTERNATION:SLOPE:TIME?",
    ":TRIGGER:ALTERNATION:SLOPE:LEVELA?",
    ":TRIGGER:ALTERNATION:SLOPE:LEVELB?",
    ":TRIGGER:ALTERNATION:SLOPE:SENSITIVITY?",
};

// The pattern and duration block, asked only with the logic analyser. It goes after the slope
// trigger's last query and before the first alternate block, so its place in the full order
// matters as much as its own order.
const Texts PatternQueries = {
    ":TRIGGER:PATTERN:PATTERN?",  ":TRIGGER:PATTERN:SWEEP?",      ":TRIGGER:DURATION:PATTERN?",
    ":TRIGGER:DURATION:QUALIFIER?", ":TRIGGER:DURATION:TIME?", ":TRIGGER:DURATION:SWEEP?",
};

// The analyser's own block, asked after both alternate blocks. The threshold query can also turn
// up earlier, and without the analyser, when a trigger source such as D3 or an empty reply makes a
// level come from the threshold.
const Texts LaQueries = {":LA:DISPLAY?", ":LA:STATUS?", ":LA:LOCATION?", ":LA:THRESHOLD?"};

// What a freshly started instrument is asked, every trigger source on CH1, in order.
Texts FreshInstrumentQueries(bool logicAnalyser)
{
    // The part both models share up to the slope trigger, 56 commands. Each trigger's source query
    // is followed by :CHANNEL1:SCALE? because the source replies CH1 here, and the level is stored
    // in divisions of that channel's scale. Another source changes or drops that query, so this
    // list holds only while all four sources are CH1.
    Texts queries = {
        ":TRIGGER:STATUS?",
        ":TRIGGER:ALTERNATION:SOURCE CHANNEL1",
        ":TRIGGER:ALTERNATION:TIMESCALE?",
        ":TRIGGER:ALTERNATION:TIMEOFFSET?",
        ":TRIGGER:ALTERNATION:SOURCE CHANNEL2",
        ":TRIGGER:ALTERNATION:TIMESCALE?",
        ":TRIGGER:ALTERNATION:TIMEOFFSET?",
        ":TIMEBASE:FORMAT?",
        ":TIMEBASE:SCALE?",
        ":TIMEBASE:OFFSET?",
        ":CHANNEL1:PROBE?",
        ":CHANNEL1:SCALE?",
        ":CHANNEL1:COUPLING?",
        ":CHANNEL1:BWLIMIT?",
        ":CHANNEL1:DISPLAY?",
        ":CHANNEL1:OFFSET?",
        ":CHANNEL2:PROBE?",
        ":CHANNEL2:SCALE?",
        ":CHANNEL2:COUPLING?",
        ":CHANNEL2:BWLIMIT?",
        ":CHANNEL2:DISPLAY?",
        ":CHANNEL2:OFFSET?",
        ":TRIGGER:MODE?",
        ":TRIGGER:HOLDOFF?",
        ":TRIGGER:EDGE:SOURCE?",
        ":CHANNEL1:SCALE?",
        ":TRIGGER:EDGE:SLOPE?",
        ":TRIGGER:EDGE:SWEEP?",
        ":TRIGGER:EDGE:COUPLING?",
        ":TRIGGER:EDGE:LEVEL?",
        ":TRIGGER:EDGE:SENSITIVITY?",
        ":TRIGGER:PULSE:SOURCE?",
        ":CHANNEL1:SCALE?",
        ":TRIGGER:PULSE:MODE?",
        ":TRIGGER:PULSE:WIDTH?",
        ":TRIGGER:PULSE:SWEEP?",
        ":TRIGGER:PULSE:COUPLING?",
        ":TRIGGER:PULSE:LEVEL?",
        ":TRIGGER:PULSE:SENSITIVITY?",
        ":TRIGGER:VIDEO:SOURCE?",
        ":CHANNEL1:SCALE?",
        ":TRIGGER:VIDEO:POLARITY?",
        ":TRIGGER:VIDEO:MODE?",
        ":TRIGGER:VIDEO:LINE?",
        ":TRIGGER:VIDEO:STANDARD?",
        ":TRIGGER:VIDEO:LEVEL?",
        ":TRIGGER:VIDEO:SENSITIVITY?",
        ":TRIGGER:SLOPE:SOURCE?",
        ":CHANNEL1:SCALE?",
        ":TRIGGER:SLOPE:COUPLING?",
        ":TRIGGER:SLOPE:SWEEP?",
        ":TRIGGER:SLOPE:MODE?",
        ":TRIGGER:SLOPE:TIME?",
        ":TRIGGER:SLOPE:LEVELA?",
        ":TRIGGER:SLOPE:LEVELB?",
        ":TRIGGER:SLOPE:SENSITIVITY?",
    };
    // Inserted here, not at the end, since the caller compares the whole list by position. With
    // the analyser the list grows by these 6 and the later 4, from 114 to 124 commands.
    if (logicAnalyser)
        queries.insert(queries.end(), PatternQueries.begin(), PatternQueries.end());
    for (const char* channel : {"1", "2"}) {
        // The scale is asked again before the source is switched, as each alternate block turns
        // its levels into divisions of its own channel. One block is 2 + 24 = 26 commands, so both
        // make 52.
        queries.push_back(std::string(":CHANNEL") + channel + ":SCALE?");
        queries.push_back(std::string(":TRIGGER:ALTERNATION:SOURCE CHANNEL") + channel);
        queries.insert(queries.end(), AlternateQueries.begin(), AlternateQueries.end());
    }
    // The analyser block stands between the alternate blocks and the acquire and display queries,
    // which close the order on either model.
    if (logicAnalyser)
        queries.insert(queries.end(), LaQueries.begin(), LaQueries.end());
    for (const char* query : {":ACQUIRE:MODE?", ":ACQUIRE:TYPE?", ":ACQUIRE:AVERAGES?", ":DISPLAY:TYPE?",
                              ":DISPLAY:PERSIST?", ":DISPLAY:GRID?"})
        queries.push_back(query);
    return queries;
}

// Whether `part` stands in `received` as one run, nothing between its texts.
bool HasRun(const Texts& received, const Texts& part)
{
    // An empty `part` would be found at the start of any list that is not empty, and so would
    // prove nothing. Callers must pass at least one text.
    return std::search(received.begin(), received.end(), part.begin(), part.end()) != received.end();
}

// Builds on the controller fixture so that each test runs the same three steps: ConnectWith
// prepares the instrument and the record, Download presses the button and gives back what was
// received, and the test then reads the global record, the tree and the messages. Those globals
// outlive a test, so SetUp and ConnectWith set the ones the checks lean on.
class DownloadJobTest : public ControllerTransfer {
protected:
    void SetUp() override
    {
        // The globals are set before the base fixture's SetUp runs, so whatever it builds already
        // finds this language, these message texts and this model name. CtrlFileModified starts
        // false so that finding it true after a download means something.
        Language = 1;
        LoadMessageTexts(1);
        ModelName = QStringLiteral("QX4400KM");
        CtrlFileModified = false;
        ControllerTransfer::SetUp();
    }

    // Connects to `config`'s model, answering `settings` from now on, with every saved text
    // of the record at Kept.
    void ConnectWith(const SimConfig& config, const Settings& settings = {})
    {
        // Connecting comes first because the replies are set on the simulator of this connection.
        // A setting given here therefore overrides the value the instrument starts with.
        Connect(config);
        for (const auto& [header, value] : settings)
            sim->SetSetting(header, value);
        // Marks the record after connecting, so nothing done while connecting can replace the
        // marks. A field that still reads Kept after the download was not written by it.
        for (QString* text : CtrlSavedTexts(CtrlSettings))
            *text = Kept;
        // Done last, so that commands received while connecting cannot stand in front of the
        // download's own in a comparison of the whole order.
        sim->ClearReceived();
    }

    // The returned list holds set commands as well as queries, in the order received, for example
    // :TRIGGER:ALTERNATION:SOURCE CHANNEL1 between two queries.
    Texts Download() { return Press(controller->cmdDownload); }

    // Every node of the tree but the root is shut.
    void ExpectOnlyTheRootOpen() const
    {
        // A failed ASSERT leaves only this helper, not the calling test, but it does so before the
        // null root is used. It also needs the helper to return void.
        ASSERT_NE(CtrlRootNode, nullptr);
        EXPECT_TRUE(CtrlRootNode->isExpanded());
        for (QTreeWidgetItemIterator it(controller->CtrlTreeView); *it; ++it) {
            if (*it != CtrlRootNode) {
                EXPECT_FALSE((*it)->isExpanded()) << (*it)->text(0).toStdString();
            }
        }
    }

};

TEST_F(DownloadJobTest, AsksInOrderAndFillsTheRecordAndTheTree)
{
    // Both models run in one test, so the second round relies on ConnectWith to put the marks back
    // and empty the received list. The analyser model comes second, so its fields cannot hold
    // texts left for the round without it.
    for (const SimConfig* model : {&WithoutLa, &WithLa}) {
        // Compares addresses, not contents, so the loop must point at the shared configurations
        // themselves and not at copies.
        const bool la = model == &WithLa;
        // The alternation source starts on CH1 so that finding CH2 afterwards shows the download
        // moved it. The CH2 scale of 0.5 V must come out as 500mV both in the record and in the
        // tree.
        ConnectWith(*model, {{":TRIGGER:ALTERNATION:SOURCE", "CH1"}, {":CHANNEL2:SCALE", "5.000e-01"}});
        EXPECT_EQ(Download(), FreshInstrumentQueries(la)) << model->model;
        EXPECT_TRUE(answerer.Messages().empty());

        // 73 steps of 100/76 with the logic analyser, 64 of 100/67 without it.
        EXPECT_NEAR(DownloadProgress, la ? 96.05 : 95.52, 0.005);
        // The last alternate block selects channel 2 and nothing switches back, so the instrument
        // is left there. The command says CHANNEL2 while the setting reads back as CH2.
        EXPECT_EQ(sim->Setting(":TRIGGER:ALTERNATION:SOURCE"), "CH2");

        // Pairs each field's address with its text, so the values are read in the loop below,
        // after the download. The table is built inside the model loop because the analyser rows
        // depend on `la`.
        const std::pair<const QString*, QString> stored[] = {
            {&CtrlSettings.RunState, QStringLiteral("RUN")},
            {&CtrlSettings.AltCh2TimeDiv, QStringLiteral("500.0us")},
            {&CtrlSettings.TimebaseFormat, QStringLiteral("Y-T")},
            {&CtrlSettings.TimeDiv, QStringLiteral("500.0us")},
            {&CtrlSettings.Delay, QStringLiteral("0.000s")},
            {&CtrlSettings.Ch1Probe, QStringLiteral("1X")},
            {&CtrlSettings.Ch2VoltDiv, QStringLiteral("500mV")},
            {&CtrlSettings.Ch2Display, QStringLiteral("ON")},
            {&CtrlSettings.TriggerMethod, QStringLiteral("EDGE")},
            {&CtrlSettings.Holdoff, QStringLiteral("100ns")},
            {&CtrlSettings.EdgeSource, QStringLiteral("CH1")},
            {&CtrlSettings.EdgeLevel, QStringLiteral("0.00div")},
            {&CtrlSettings.EdgeSensitivity, QStringLiteral("0.10div")},
            {&CtrlSettings.PulseWidth, QStringLiteral("1.00us")},
            {&CtrlSettings.VideoLine, QStringLiteral("1")},
            {&CtrlSettings.VideoStandard, QStringLiteral("NTSC")},
            {&CtrlSettings.AltCh2TrigType, QStringLiteral("EDGE")},
            {&CtrlSettings.AltCh1SlopeSensitivity, QStringLiteral("0.10div")},
            {&CtrlSettings.AcquireMode, QStringLiteral("REAL_TIME")},
            {&CtrlSettings.AcquireAverages, QStringLiteral("16")},
            {&CtrlSettings.DisplayGrid, QStringLiteral("FULL")},
            // Without the logic analyser its fields keep their texts.
            {&CtrlSettings.LaDisplay, la ? QStringLiteral("ON") : Kept},
            {&CtrlSettings.LaChannelPosition[1], la ? QStringLiteral("0") : Kept},
            {&CtrlSettings.LaThreshold, la ? QStringLiteral("TTL") : Kept},
            {&CtrlSettings.PatternSweep, la ? QStringLiteral("AUTO") : Kept},
            {&CtrlSettings.DurationTime, la ? QStringLiteral("1.00us") : Kept},
            // Fields the download never writes; the Download command sets the first three.
            {&CtrlSettings.Ch1Invert, QStringLiteral("OFF")},
            {&CtrlSettings.Ch2Invert, QStringLiteral("OFF")},
            {&CtrlSettings.SpareSwitch, QStringLiteral("OFF")},
        };
        for (const auto& [field, text] : stored)
            EXPECT_EQ(*field, text) << model->model << " " << text.toStdString();
        // These fields must keep their old text on both models, the analyser's two byte displays
        // included, as no query in the expected order fills them. A new query for one of them has
        // to move its field to the table above.
        for (const QString* field :
             {&CtrlSettings.MemoryDepth, &CtrlSettings.MathDisplay, &CtrlSettings.FftDisplay,
              &CtrlSettings.LaHighByteDisplay, &CtrlSettings.LaLowByteDisplay, &CtrlSettings.SlopeWindow,
              &CtrlSettings.AltCh1VideoHoldoff, &CtrlSettings.AltCh2VideoHoldoff, &CtrlSettings.AltCh1SlopeHoldoff,
              &CtrlSettings.AltCh2SlopeHoldoff, &CtrlSettings.AltCh1SlopeWindow, &CtrlSettings.AltCh2SlopeWindow,
              &CtrlSettings.PatternSpare, &CtrlSettings.DurationSpare, &CtrlSettings.DisplayIntensity,
              &CtrlSettings.AntiAliasing})
            EXPECT_EQ(*field, Kept) << model->model;
        // A download changes the record, so it must count as modified even though the user edited
        // nothing by hand.
        EXPECT_TRUE(CtrlFileModified);

        // Row 3 of a channel group is its volts per division. Its label ends with the stored value
        // in brackets, which shows the tree was rebuilt from the record after the new scale was
        // written.
        const QTreeWidgetItem* voltDiv = CtrlNode(GroupCh2, 3);
        ASSERT_NE(voltDiv, nullptr);
        EXPECT_TRUE(voltDiv->text(0).endsWith(QStringLiteral("[500mV]"))) << voltDiv->text(0).toStdString();
        EXPECT_EQ(CtrlNode(GroupLa, 0) != nullptr, la);
        ExpectOnlyTheRootOpen();
    }
}

// One field and the text it must hold after the download: `text`, or the word `word` of the
// current language when it is not negative.
struct Expect {
    // An address and not a value: the tables are built before the download runs, and the field has
    // to be read after it.
    QString* field;
    // Ignored when `word` is set; those rows pass an empty text. In a row without a word, "kept"
    // is the same text as Kept and means the field must stay untouched.
    const char* text;
    // Zero counts as a word, so only a negative number means that `text` applies. An index is held
    // instead of the word itself because the words change with the language loaded in the test.
    int word = -1;
};

// One row of a parameter table: the replies to set, then what must be stored and what must or must
// not be asked. The constructor lets a row stop after `expected`; the rest then means no claim
// about the queries, and language 1.
struct DownloadCase {
    DownloadCase(const char* name, const SimConfig* model, Settings replies, std::vector<Expect> expected,
                 Texts asked = {}, Texts notAsked = {}, int language = 1)
        : name(name), model(model), replies(std::move(replies)), expected(std::move(expected)),
          asked(std::move(asked)), notAsked(std::move(notAsked)), language(language)
    {
    }

    // Also becomes the test's name through TestName, so it has to be letters and digits only and
    // unique within its table.
    const char* name;
    const SimConfig* model;
    Settings replies;
    std::vector<Expect> expected;
    // Asked as one run, nothing between.
    Texts asked;
    // Asked nowhere.
    Texts notAsked;
    // Picks the word list loaded before connecting; the Chinese table passes 0. Such rows should
    // expect word indexes, not literal words.
    int language;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DownloadCase.
// Without it a failure would print the raw bytes of the row.
void PrintTo(const DownloadCase& c, std::ostream* out)
{
    *out << c.name;
}

// One test body serves several tables; each INSTANTIATE below adds its rows to it under its own
// prefix.
class DownloadCaseTest : public DownloadJobTest, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadCaseTest, StoresWhatTheRepliesConvertTo)
{
    const DownloadCase& c = GetParam();
    // Loaded before the download, since replies become words while they are stored. The same list
    // is then used for the expected words, so both sides speak one language.
    LoadSettingValueNames(c.language);
    ConnectWith(*c.model, c.replies);
    const Texts received = Download();
    for (const Expect& e : c.expected) {
        const QString expected = e.word >= 0 ? SettingValueNames[e.word] : QString::fromUtf8(e.text);
        // Prints the word's index for a word row, because the text of such a row is empty and
        // would not say which expectation failed.
        EXPECT_EQ(*e.field, expected) << (e.word >= 0 ? std::to_string(e.word) : std::string(e.text));
    }
    // An empty list means the row claims nothing about the order. The guard also keeps front()
    // away from an empty vector.
    if (!c.asked.empty()) {
        EXPECT_TRUE(HasRun(received, c.asked)) << c.asked.front();
    }
    for (const std::string& query : c.notAsked)
        EXPECT_EQ(std::find(received.begin(), received.end(), query), received.end()) << query;
    // Odd replies such as an empty level or an unknown source are converted or skipped without a
    // message to the user.
    EXPECT_TRUE(answerer.Messages().empty());
}

std::string TestName(const ::testing::TestParamInfo<DownloadCase>& info)
{
    return info.param.name;
}

// Shortens the tables below. It is a reference, so the field addresses taken through it are those
// of the record the download writes.
CtrlSettingsRecord& S = CtrlSettings;

// Only the exact text STOP gives the stop word. Lower case and an empty reply both count as
// running.
INSTANTIATE_TEST_SUITE_P(
    RunState, DownloadCaseTest,
    ::testing::Values(DownloadCase{"Stop", &WithoutLa, {{":TRIGGER:STATUS", "STOP"}}, {{&S.RunState, "", WordStop}}},
                      DownloadCase{"LowerCaseStopRuns", &WithoutLa, {{":TRIGGER:STATUS", "stop"}},
                                   {{&S.RunState, "", WordRun}}},
                      DownloadCase{"EmptyRuns", &WithoutLa, {{":TRIGGER:STATUS", ""}}, {{&S.RunState, "", WordRun}}}),
    TestName);

// A level is stored as volts over the source's scale: 1.2 over 0.5 gives 2.40div. EXT counts as
// 0.2 per division, so 0.1 gives 0.50div, and EXT5 as 1. An unknown video source uses the pulse
// trigger's scale: with pulse on EXT, 0.5 gives 2.50div. With no earlier scale to use, the level
// is kept. Sensitivities are not divided, so 0.3 stays 0.30div, and text that is no number gives
// 0.00div.
INSTANTIATE_TEST_SUITE_P(
    TriggerLevels, DownloadCaseTest,
    ::testing::Values(
        DownloadCase{"Ch2LevelOverItsScaleAndSensitivities",
                     &WithoutLa,
                     {{":TRIGGER:EDGE:SOURCE", "CH2"},
                      {":CHANNEL2:SCALE", "0.5"},
                      {":TRIGGER:EDGE:LEVEL", "1.2"},
                      {":TRIGGER:EDGE:SENSITIVITY", "0.3"},
                      {":TRIGGER:PULSE:SENSITIVITY", "1"},
                      {":TRIGGER:VIDEO:SENSITIVITY", ""},
                      {":TRIGGER:SLOPE:SENSITIVITY", "none"}},
                     {{&S.EdgeLevel, "2.40div"},
                      {&S.EdgeSensitivity, "0.30div"},
                      {&S.PulseSensitivity, "1.00div"},
                      {&S.VideoSensitivity, "0.00div"},
                      {&S.SlopeSensitivity, "0.00div"}},
                     {":TRIGGER:EDGE:SOURCE?", ":CHANNEL2:SCALE?", ":TRIGGER:EDGE:SLOPE?"}},
        DownloadCase{"NegativeLevel",
                     &WithoutLa,
                     {{":CHANNEL1:SCALE", "0.05"}, {":TRIGGER:EDGE:LEVEL", "-0.15"}},
                     {{&S.EdgeLevel, "-3.00div"}, {&S.Ch1VoltDiv, "50.0mV"}}},
        DownloadCase{"ExternalInputAsksNoScale",
                     &WithoutLa,
                     {{":TRIGGER:EDGE:SOURCE", "EXT"}, {":TRIGGER:EDGE:LEVEL", "0.1"}},
                     {{&S.EdgeLevel, "0.50div"}},
                     {":TRIGGER:EDGE:SOURCE?", ":TRIGGER:EDGE:SLOPE?"}},
        DownloadCase{"ExternalFiveAsksNoScale",
                     &WithoutLa,
                     {{":TRIGGER:PULSE:SOURCE", "EXT5"}, {":TRIGGER:PULSE:LEVEL", "2.5"}},
                     {{&S.PulseLevel, "2.50div"}},
                     {":TRIGGER:PULSE:SOURCE?", ":TRIGGER:PULSE:MODE?"}},
        DownloadCase{"AcLineKeepsTheLevel",
                     &WithoutLa,
                     {{":TRIGGER:EDGE:SOURCE", "ACLINE"}},
                     {{&S.EdgeSource, "", WordAcLine}, {&S.EdgeLevel, "kept"}},
                     {":TRIGGER:EDGE:SOURCE?", ":TRIGGER:EDGE:SLOPE?", ":TRIGGER:EDGE:SWEEP?",
                      ":TRIGGER:EDGE:COUPLING?", ":TRIGGER:EDGE:LEVEL?"}},
        // The threshold path is the same with and without the logic analyser.
        DownloadCase{"DigitalLineReadsTheThreshold",
                     &WithLa,
                     {{":TRIGGER:EDGE:SOURCE", "D3"}, {":LA:THRESHOLD", "TTL"}},
                     {{&S.EdgeSource, "D3"}, {&S.EdgeLevel, "TTL"}},
                     {":TRIGGER:EDGE:COUPLING?", ":LA:THRESHOLD?", ":TRIGGER:EDGE:SENSITIVITY?"},
                     {":TRIGGER:EDGE:LEVEL?"}},
        DownloadCase{"EmptySourceReadsTheThresholdWithoutTheAnalyser",
                     &WithoutLa,
                     {{":TRIGGER:EDGE:SOURCE", ""}, {":LA:THRESHOLD", "User 1.400e+00"}},
                     {{&S.EdgeSource, ""}, {&S.EdgeLevel, "1.40V"}, {&S.LaThreshold, "kept"}},
                     {":TRIGGER:EDGE:COUPLING?", ":LA:THRESHOLD?", ":TRIGGER:EDGE:SENSITIVITY?"}},
        DownloadCase{"EmptyLevelIsZeroDivisions",
                     &WithoutLa,
                     {{":TRIGGER:EDGE:SOURCE", "CH2"}, {":CHANNEL2:SCALE", "0.5"}, {":TRIGGER:EDGE:LEVEL", ""}},
                     {{&S.EdgeLevel, "0.00div"}}},
        // Only the edge source goes through the source map.
        DownloadCase{"PulseAcLineStaysAsRepliedAndReadsTheThreshold",
                     &WithoutLa,
                     {{":TRIGGER:PULSE:SOURCE", "ACLINE"}, {":LA:THRESHOLD", "CMOS"}},
                     {{&S.PulseSource, "ACLINE"}, {&S.PulseLevel, "CMOS"}},
                     {":TRIGGER:PULSE:COUPLING?", ":LA:THRESHOLD?", ":TRIGGER:PULSE:SENSITIVITY?"}},
        DownloadCase{"VideoCh1AsksItsScale",
                     &WithoutLa,
                     {{":CHANNEL1:SCALE", "0.2"}, {":TRIGGER:VIDEO:LEVEL", "0.4"}},
                     {{&S.VideoLevel, "2.00div"}},
                     {":TRIGGER:VIDEO:SOURCE?", ":CHANNEL1:SCALE?", ":TRIGGER:VIDEO:POLARITY?"}},
        DownloadCase{"UnknownVideoSourceTakesThePulseScale",
                     &WithoutLa,
                     {{":TRIGGER:PULSE:SOURCE", "EXT"}, {":TRIGGER:VIDEO:SOURCE", "D5"}, {":TRIGGER:VIDEO:LEVEL", "0.5"}},
                     {{&S.VideoSource, "D5"}, {&S.VideoLevel, "2.50div"}},
                     {":TRIGGER:VIDEO:SOURCE?", ":TRIGGER:VIDEO:POLARITY?"}},
        DownloadCase{"UnknownSourcesWithNoScaleLeftKeepTheirLevels",
                     &WithoutLa,
                     {{":TRIGGER:EDGE:SOURCE", "D1"},
                      {":TRIGGER:PULSE:SOURCE", "D2"},
                      {":TRIGGER:VIDEO:SOURCE", "D5"},
                      {":TRIGGER:SLOPE:SOURCE", "D6"}},
                     {{&S.VideoLevel, "kept"}, {&S.SlopeLevelA, "kept"}, {&S.SlopeLevelB, "kept"}},
                     {":TRIGGER:SLOPE:SOURCE?", ":TRIGGER:SLOPE:COUPLING?"}},
        DownloadCase{"EachAlternateBlockAtItsOwnChannelScale",
                     &WithoutLa,
                     {{":CHANNEL1:SCALE", "0.5"},
                      {":CHANNEL2:SCALE", "2"},
                      {":TRIGGER:ALTERNATION:EDGE:LEVEL CHANNEL1", "1"},
                      {":TRIGGER:ALTERNATION:SLOPE:LEVELB CHANNEL1", "-0.25"},
                      {":TRIGGER:ALTERNATION:EDGE:LEVEL CHANNEL2", "1"},
                      {":TRIGGER:ALTERNATION:VIDEO:LEVEL CHANNEL2", "3"},
                      {":TRIGGER:ALTERNATION:TYPE CHANNEL2", "SLOPE"},
                      {":TRIGGER:ALTERNATION:PULSE:MODE CHANNEL2", "-GREATER THAN"}},
                     {{&S.AltCh1EdgeLevel, "2.00div"},
                      {&S.AltCh1SlopeLevelB, "-0.50div"},
                      {&S.AltCh2EdgeLevel, "0.50div"},
                      {&S.AltCh2VideoLevel, "1.50div"},
                      {&S.AltCh1TrigType, "EDGE"},
                      {&S.AltCh2TrigType, "SLOPE"},
                      {&S.AltCh2PulseMode, "", WordPulseMinusGreaterThan}}}),
    TestName);

// The same replies give the words of the interface language in use.
INSTANTIATE_TEST_SUITE_P(
    Chinese, DownloadCaseTest,
    ::testing::Values(DownloadCase{"Words",
                                   &WithLa,
                                   {{":TRIGGER:STATUS", "STOP"},
                                    {":TRIGGER:EDGE:SOURCE", "ACLINE"},
                                    {":CHANNEL1:COUPLING", "AC"},
                                    {":ACQUIRE:MODE", "EQUAL_TIME"},
                                    {":LA:STATUS", "1"}},
                                   {{&S.RunState, "", WordStop},
                                    {&S.EdgeSource, "", WordAcLine},
                                    {&S.Ch1Coupling, "", WordAcCoupling},
                                    {&S.AcquireMode, "", WordEqualTime},
                                    {&S.Ch2Display, "", WordOn},
                                    {&S.LaChannelDisplay[16], "", WordOn},
                                    {&S.LaChannelDisplay[1], "", WordOff}},
                                   {},
                                   {},
                                   0}),
    TestName);

// The logic analyser's display, line states and line positions. `shown` has bit i - 1 set for
// each item i that shows the ON word; `positions` lists items 1 to 16; "kept" for a row that
// keeps its texts.
struct LaCase {
    const char* name;
    const char* status;
    const char* location;
    const char* display;
    // No value means the status reply is refused and all sixteen items keep their texts. That
    // differs from zero, which writes the OFF word to each.
    std::optional<unsigned> shown;
    // Separated by single spaces, as it is compared with the joined fields. Item 1 is line D15 and
    // item 16 is D0, so a line's item is 16 minus its number.
    std::string positions;
    bool displayOn;
};

// Needed beside the other overload because LaCase is a separate type; the row then shows by name
// in test output.
void PrintTo(const LaCase& c, std::ostream* out)
{
    *out << c.name;
}

// A fixture of its own, since the rows describe packed numbers and not single fields. It always
// connects to the model with the analyser.
class LaDownloadTest : public DownloadJobTest, public ::testing::WithParamInterface<LaCase> {};

TEST_P(LaDownloadTest, UnpacksTheLinesIntoTheirItems)
{
    const LaCase& c = GetParam();
    ConnectWith(WithLa, {{":LA:STATUS", c.status}, {":LA:LOCATION", c.location}, {":LA:DISPLAY", c.display}});
    Download();
    // Only "1" and "ON" in the rows give the ON word; "on", "OFF", an empty reply and "?" give
    // OFF.
    EXPECT_EQ(CtrlSettings.LaDisplay, SettingValueNames[c.displayOn ? WordOn : WordOff]);
    QStringList positions;
    for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item) {
        // Bit item - 1 belongs to the item, not to the line, so it runs opposite to the status
        // reply. Status 32768 has bit 15 set for D15, which is item 1, and so `shown` is 0x0001.
        const QString expected = !c.shown ? Kept : SettingValueNames[(*c.shown >> (item - 1)) & 1U ? WordOn : WordOff];
        EXPECT_EQ(CtrlSettings.LaChannelDisplay[item], expected) << "item " << item;
        positions.append(CtrlSettings.LaChannelPosition[item]);
    }
    // All sixteen positions are compared as one string, so a failure shows the whole row and a
    // shift or reversal is plain to see.
    const QString expectedPositions =
        c.positions == "kept" ? QStringList(16, Kept).join(QLatin1Char(' ')) : QString::fromStdString(c.positions);
    EXPECT_EQ(positions.join(QLatin1Char(' ')), expectedPositions);
    // Items 0 and 17 are no line's.
    for (const CtrlArray* lines : {&CtrlSettings.LaChannelDisplay, &CtrlSettings.LaChannelPosition}) {
        EXPECT_TRUE((*lines)[0].isEmpty());
        EXPECT_TRUE((*lines)[17].isEmpty());
    }
}

// Each position takes four bits, lowest line first: D0 to D7 in the first number, D8 to D15 in the
// second. 1985229328 is 0x76543210, so D0 is at 0 and D7 at 7. 65536 is 0x10000, which puts D4,
// item 12, at 1. A lone number without a comma counts as the second one. Fractions are cut off, so
// 12.9 gives 12. If either number is negative or too large, both halves are kept; text that is no
// number counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, LaDownloadTest,
    ::testing::Values(
        LaCase{"D15OnAndEveryLineAtItsNumber", "32768", "1985229328,4275878552", "1", 0x0001,
               "15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0", true},
        LaCase{"D0OnAndD4AtOne", "1", "65536,0", "ON", 0x8000, "0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0", true},
        LaCase{"AllOnAndNoComma", "65535", "4275878552", "OFF", 0xFFFF, "15 14 13 12 11 10 9 8 0 0 0 0 0 0 0 0",
               false},
        LaCase{"NoneOnAndEmptyPositions", "0", "", "on", 0x0000, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", false},
        LaCase{"EmptyStatusAndFractions", "", "12.9,3.7", "", 0x0000, "0 0 0 0 0 0 0 3 0 0 0 0 0 0 0 12", false},
        // Bits above 15 play no part; a number that fits no 32 bits changes nothing.
        LaCase{"HighBitsIgnoredAndNegativePosition", "65536.4", "-1,0", "1", 0x0000, "kept", true},
        LaCase{"StatusBeyond32Bits", "4294967296", "4294967296,0", "1", std::nullopt, "kept", true},
        LaCase{"NegativeStatusAndHugePosition", "-1", "0,1e400", "1", std::nullopt, "kept", true},
        LaCase{"GarbledReplies", "abc", "x,y,z", "?", 0x0000, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", false}),
    [](const ::testing::TestParamInfo<LaCase>& info) { return std::string(info.param.name); });

TEST_F(DownloadJobTest, GarbledPatternRepliesStayInsideTheCodeArrays)
{
    // The replies hold too many fields, a number too large for 64 bits, a negative one and mixed
    // text. What the sixteen codes become is left open; the test asks only that nothing is written
    // to the slots on either side.
    ConnectWith(WithLa, {{":TRIGGER:PATTERN:PATTERN", "1,2,3,4,5,6"},
                         {":TRIGGER:DURATION:PATTERN", "99999999999999999999,-4,XXXX99,Positive"}});
    Download();
    for (const CtrlArray* codes : {&CtrlSettings.PatternCode, &CtrlSettings.DurationCode}) {
        EXPECT_TRUE((*codes)[0].isEmpty());
        EXPECT_TRUE((*codes)[17].isEmpty());
    }
    // The sweep is asked right after the garbled pattern, so AUTO shows that the bad reply did not
    // upset the next one.
    EXPECT_EQ(CtrlSettings.PatternSweep, QStringLiteral("AUTO"));
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(DownloadJobTest, EveryReplyGarbledStillEndsWithTheFallbacks)
{
    ConnectWith(WithLa);
    // Set after connecting, so the connection itself gets proper replies and only the download
    // meets garbled ones.
    sim->SetFault(Fault::Garble);
    Download();
    // The same rules as for single bad replies: what is not STOP runs, an unreadable switch is
    // off, and a sensitivity that is no number is zero. None of these fields may stay at Kept.
    EXPECT_EQ(CtrlSettings.RunState, QStringLiteral("RUN"));
    EXPECT_EQ(CtrlSettings.Ch1Display, QStringLiteral("OFF"));
    EXPECT_EQ(CtrlSettings.EdgeSensitivity, QStringLiteral("0.00div"));
    for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item) {
        EXPECT_EQ(CtrlSettings.LaChannelDisplay[item], QStringLiteral("OFF"));
        EXPECT_EQ(CtrlSettings.LaChannelPosition[item], QStringLiteral("0"));
    }
    for (const CtrlArray* codes : {&CtrlSettings.PatternCode, &CtrlSettings.DurationCode})
        EXPECT_TRUE((*codes)[0].isEmpty() && (*codes)[17].isEmpty());
    EXPECT_TRUE(answerer.Messages().empty());
    ExpectOnlyTheRootOpen();
}

TEST_F(DownloadJobTest, ALinkLostPartWayKeepsTheLaterFieldsAndStillRebuildsTheTree)
{
    ConnectWith(WithLa, {{":CHANNEL1:SCALE", "2"}, {":CHANNEL2:PROBE", "10"}});
    // The query chosen sits in the middle of the CH2 rows: the probe has just been answered, while
    // the scale itself gets no reply and its field must keep the old text.
    sim->DropLinkAt(":CHANNEL2:SCALE?");
    const Texts received = Download();
    ASSERT_FALSE(received.empty());
    // Nothing is sent after the query that lost the link, although many rows of the order are
    // still to come.
    EXPECT_EQ(received.back(), ":CHANNEL2:SCALE?");
    EXPECT_FALSE(ScopeConnected);
    // One message for the lost link, not one for each later row. ASSERT is used because the next
    // line reads the first message.
    ASSERT_EQ(answerer.Messages().size(), 1U);
    EXPECT_EQ(answerer.Messages()[0].text, MessageTexts[MsgCantRead]);

    // The rows before the loss hold their new texts, the rest their old ones.
    EXPECT_EQ(CtrlSettings.Ch1VoltDiv, QStringLiteral("2.00V"));
    // The last reply that arrived before the loss, so this is the edge between new and kept
    // fields.
    EXPECT_EQ(CtrlSettings.Ch2Probe, QStringLiteral("10X"));
    EXPECT_EQ(CtrlSettings.RunState, QStringLiteral("RUN"));
    for (const QString* field :
         {&CtrlSettings.Ch2VoltDiv, &CtrlSettings.Ch2Coupling, &CtrlSettings.TriggerMethod, &CtrlSettings.EdgeSource,
          &CtrlSettings.EdgeLevel, &CtrlSettings.AltCh2EdgeLevel, &CtrlSettings.LaDisplay, &CtrlSettings.LaThreshold,
          &CtrlSettings.LaChannelDisplay[16], &CtrlSettings.LaChannelPosition[16], &CtrlSettings.PatternCode[1],
          &CtrlSettings.AcquireAverages, &CtrlSettings.DisplayGrid})
        EXPECT_EQ(*field, Kept);
    // The job walked its whole order, and the tree shows the record.
    EXPECT_NEAR(DownloadProgress, 96.05, 0.005);
    // The scale of 2 arrived before the loss, so finding 2.00V in the tree proves the rebuild
    // still ran after the link was gone.
    const QTreeWidgetItem* voltDiv = CtrlNode(GroupCh1, 3);
    ASSERT_NE(voltDiv, nullptr);
    EXPECT_TRUE(voltDiv->text(0).endsWith(QStringLiteral("[2.00V]")));
    ExpectOnlyTheRootOpen();
}

} // namespace
