// The settings upload from the controller's Upload button against the simulated instrument:
// the whole order of a new control file, the progress of each kind of upload, the trigger
// families and the logic analyser's commands, the fields never sent, either language, and a
// link lost part way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "controller_transfer.h"
#include "link/link_state.h"
#include "transfer/upload_job.h"

namespace {

using Texts = std::vector<std::string>;

// The table is read at the moment of the call, so the answer follows the language loaded last. The
// cases below therefore call this inside their change lambdas, which run within a test, and not
// while the parameter lists are built at start-up.
QString Word(int word)
{
    return SettingValueNames[word];
}

// What a new control file sends without the logic analyser, after the progress window's
// trigger-status query.
const Texts NewFileUpload = {
    ":RUN",
    ":TRIGGER:ALTERNATION:SOURCE CHANNEL1",
    ":TRIGGER:ALTERNATION:TIMESCALE 10.00US",
    ":TRIGGER:ALTERNATION:TIMEOFFSET 0.0000S",
    ":TRIGGER:ALTERNATION:SOURCE CHANNEL2",
    ":TRIGGER:ALTERNATION:TIMESCALE 10.00US",
    ":TRIGGER:ALTERNATION:TIMEOFFSET 0.0000S",
    ":TIMEBASE:FORMAT YT",
    ":TIMEBASE:SCALE 10.00US",
    ":TIMEBASE:OFFSET 0.0000S",
    ":CHANNEL1:DISPLAY ON",
    ":CHANNEL1:PROBE 1",
    ":CHANNEL1:SCALE 1.00V",
    ":CHANNEL1:OFFSET 0.00MV",
    ":CHANNEL1:COUPLING AC",
    ":CHANNEL1:BWLIMIT OFF",
    ":CHANNEL2:DISPLAY OFF",
    ":CHANNEL2:PROBE 1",
    ":CHANNEL2:SCALE 1.00V",
    ":CHANNEL2:OFFSET 0.00MV",
    ":CHANNEL2:COUPLING AC",
    ":CHANNEL2:BWLIMIT OFF",
    ":TRIGGER:MODE EDGE",
    ":TRIGGER:HOLDOFF 100NS",
    ":TRIGGER:EDGE:SOURCE CHANNEL1",
    ":TRIGGER:EDGE:SLOPE POSITIVE",
    ":TRIGGER:EDGE:SWEEP AUTO",
    ":TRIGGER:EDGE:COUPLING DC",
    ":TRIGGER:EDGE:SENSITIVITY 0.10div",
    ":TRIGGER:EDGE:SOURCE?",
    ":CHANNEL1:SCALE?",
    ":TRIGGER:EDGE:LEVEL 0",
    ":ACQUIRE:MODE RTIME",
    ":ACQUIRE:TYPE NORMAL",
    ":ACQUIRE:AVERAGES 16",
    ":DISPLAY:TYPE VECTORS",
    ":DISPLAY:PERSIST OFF",
    ":DISPLAY:GRID FULL",
};

// Adds to the shared controller fixture the press of the Upload button and a list of what the
// simulator refused. The parameterised progress and slice fixtures derive from it, so they check
// the same path from button to instrument.
class UploadJobTest : public ControllerTransfer {
protected:
    Texts Upload() { return Press(controller->cmdUpload); }

    // Filters the simulator's own log by its verdict on each command and keeps the order of
    // arrival. An empty result means that it understood every command logged; a failure can be
    // read from the texts left over.
    Texts NotUnderstood() const
    {
        Texts refused;
        for (const ReceivedCommand& command : sim->Received())
            if (!command.understood)
                refused.push_back(command.text);
        return refused;
    }

};

// The commands of `received` from the last that equals `expected`'s first, as many as it has.
Texts SliceFrom(const Texts& received, const Texts& expected)
{
    // The search runs backwards because a command can occur twice in one upload:
    // ":TRIGGER:ALTERNATION:SOURCE CHANNEL1" goes out near the start for the time base and again
    // in the alternate-trigger part, and the slices want the later one. `expected` must not be
    // empty, since its first text is read here.
    const auto last = std::find(received.rbegin(), received.rend(), expected.front());
    // The base of a reverse iterator points one past the element found, hence the step back.
    // Without a match the slice starts at the end and comes out empty, so the caller's comparison
    // fails instead of reading out of bounds.
    const auto first = last == received.rend() ? received.end() : std::prev(last.base());
    // Limits the slice to what was received: if five commands are expected and the upload stopped
    // after three, three are returned and the comparison shows the missing two.
    const auto available = static_cast<std::size_t>(received.end() - first);
    return Texts(first, first + std::min(available, expected.size()));
}

// True if at least one text begins with `start`. The search is allowed to match at position 0
// only, so ":TRIGGER:MODE PATTERN" does not count as a text starting with ":TRIGGER:PATTERN".
bool AnyStartsWith(const Texts& received, const std::string& start)
{
    return std::any_of(received.begin(), received.end(),
                       [&](const std::string& text) { return text.rfind(start, 0) == 0; });
}

TEST_F(UploadJobTest, ANewControlFileGoesOutInOrderAndTheRecordStaysAsItWas)
{
    Connect(WithoutLa);
    // The blanks around the format check that it is trimmed before it is sent: the expected
    // command is ":TIMEBASE:FORMAT YT".
    CtrlSettings.TimebaseFormat = QStringLiteral("  Y-T ");
    // The copy is taken after the format was changed and before the button is pressed, so a later
    // difference can only come from the upload.
    CtrlSettingsRecord before = CtrlSettings;

    // Compares the whole list, so an extra, missing or displaced command fails. It holds 38 texts:
    // 36 commands and the two queries, for the edge source and its channel's scale, that come
    // before the level.
    EXPECT_EQ(Upload(), NewFileUpload);
    EXPECT_TRUE(NotUnderstood().empty());
    EXPECT_TRUE(answerer.Messages().empty());

    // Only the format lost its blanks; the Upload command itself turned the inverts and the
    // spare switch off before the job.
    EXPECT_EQ(CtrlSettings.TimebaseFormat, QStringLiteral("Y-T"));
    // The expected changes are written into the old copy, so that the loop below can demand
    // equality of every saved text and still catch a field changed by mistake.
    before.TimebaseFormat = CtrlSettings.TimebaseFormat;
    before.Ch1Invert = before.Ch2Invert = before.SpareSwitch = Word(WordOff);
    const auto expected = CtrlSavedTexts(before);
    const auto actual = CtrlSavedTexts(CtrlSettings);
    for (int i = 0; i < CtrlSavedTextCount; ++i)
        EXPECT_EQ(*actual[i], *expected[i]) << "saved text " << i;

    // The instrument keeps what it was sent and reports it in its own forms.
    const std::pair<const char*, const char*> kept[] = {
        {":TIMEBASE:FORMAT", "Y-T"},   {":TIMEBASE:SCALE", "1.000e-05"},  {":CHANNEL1:SCALE", "1.000e+00"},
        {":CHANNEL2:DISPLAY", "OFF"},  {":ACQUIRE:MODE", "REAL_TIME"},    {":TRIGGER:EDGE:SOURCE", "CH1"},
        {":TRIGGER:HOLDOFF", "1.000e-07"}, {":TRIGGER:ALTERNATION:TIMESCALE CHANNEL2", "1.000e-05"},
    };
    // The values differ in form from those sent: 10.00US comes back as 1.000e-05 and 100NS as
    // 1.000e-07. The alternate time scale is looked up with its channel, although the upload names
    // the channel in a separate source command before it.
    for (const auto& [header, reply] : kept)
        EXPECT_EQ(sim->Setting(header), reply) << header;
}

// One upload and the bar position it must end at. The test connects the model, applies the change
// to the settings record, uploads, and then compares the progress.
struct ProgressCase {
    // Becomes part of the test's name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* name;
    // A pointer, so building the parameter list at start-up takes just the address of the
    // configuration; the object is read when the test runs.
    const SimConfig* model;
    std::function<void()> change;
    float progress;
    // May be empty: a case given nullptr here has its progress checked and nothing else.
    std::function<void(const Texts&)> check;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages;
// without it, it would fall back to dumping the object's bytes.
void PrintTo(const ProgressCase& c, std::ostream* out)
{
    *out << c.name;
}

// The parameter interface is added separately because the fixture is already a GoogleTest fixture;
// TestWithParam would bring in a second Test base.
class UploadProgressTest : public UploadJobTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(UploadProgressTest, TheBarMovesByItsStepAndNeverPastTheEnd)
{
    const ProgressCase& c = GetParam();
    Connect(*c.model);
    // The change has to fall between the connection and the press: the upload reads the record as
    // the change leaves it.
    c.change();
    const Texts received = Upload();
    // The bar is a sum of rounded float steps, so it is compared within four units in the last
    // place, about 0.00003 near 100. One step more or less, over 3 per cent, is far outside that.
    EXPECT_FLOAT_EQ(UploadProgress, c.progress);
    if (c.check)
        c.check(received);
}

INSTANTIATE_TEST_SUITE_P(
    Uploads, UploadProgressTest,
    ::testing::Values(
        // 32 steps of 3.125 fill the bar exactly.
        ProgressCase{"LogicAnalyser", &WithLa, [] {}, 100.0F,
                     [](const Texts&) { EXPECT_DOUBLE_EQ(UploadStepSize, 3.125); }},
        // 30 steps of 100/29: the thirtieth would pass the end and is not made.
        ProgressCase{"AlternateTrigger", &WithoutLa,
                     [] { CtrlSettings.TriggerMethod = Word(WordAlternative); }, 99.99998F, nullptr},
        // 28 steps: no trigger family, and no pattern without the logic analyser.
        ProgressCase{"PatternWithoutLogicAnalyser", &WithoutLa,
                     [] { CtrlSettings.TriggerMethod = Word(WordPattern); }, 96.5517F,
                     [](const Texts& received) {
                         // The mode is still sent although the model lacks the logic analyser;
                         // what is left out is the family of pattern commands that would follow
                         // it. Hence 28 steps of 100/29, which make 96.5517.
                         EXPECT_NE(std::find(received.begin(), received.end(), ":TRIGGER:MODE PATTERN"),
                                   received.end());
                         EXPECT_FALSE(AnyStartsWith(received, ":TRIGGER:PATTERN"));
                         EXPECT_FALSE(AnyStartsWith(received, ":LA:"));
                     }}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

// A slice of the upload: the commands from the first expected one on, in order, nothing between.
struct SliceCase {
    const char* name;
    const SimConfig* model;
    std::function<void()> change;
    // Must hold at least one text, as the search starts from the first. A closing command from the
    // next part of the upload, such as ":ACQUIRE:MODE RTIME", proves that nothing more was sent in
    // between.
    Texts expected;
};

void PrintTo(const SliceCase& c, std::ostream* out)
{
    *out << c.name;
}

class UploadSliceTest : public UploadJobTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(UploadSliceTest, SendsTheseCommandsInTurn)
{
    const SliceCase& c = GetParam();
    Connect(*c.model);
    c.change();
    const Texts received = Upload();
    EXPECT_EQ(SliceFrom(received, c.expected), c.expected);
}

// The first text also occurs early in the upload, so this relies on the slice starting at its last
// occurrence. The two families differ in order: video sends sensitivity and holdoff before its
// level, pulse after it.
const Texts AlternateVideoThenPulse = {
    ":TRIGGER:ALTERNATION:SOURCE CHANNEL1",
    ":TRIGGER:ALTERNATION:TYPE VIDEO",
    ":TRIGGER:ALTERNATION:VIDEO:POLARITY POSITIVE",
    ":TRIGGER:ALTERNATION:VIDEO:MODE LINE",
    ":TRIGGER:ALTERNATION:VIDEO:LINE 1",
    ":TRIGGER:ALTERNATION:VIDEO:STANDARD NTSC",
    ":TRIGGER:ALTERNATION:VIDEO:SENSITIVITY 0.10div",
    ":TRIGGER:ALTERNATION:VIDEO:HOLDOFF 100NS",
    ":CHANNEL1:SCALE?",
    ":TRIGGER:ALTERNATION:VIDEO:LEVEL 1.2",
    ":TRIGGER:ALTERNATION:SOURCE CHANNEL2",
    ":TRIGGER:ALTERNATION:TYPE PULSE",
    ":TRIGGER:ALTERNATION:PULSE:MODE +LESSTHAN",
    ":TRIGGER:ALTERNATION:PULSE:TIME 1US",
    ":TRIGGER:ALTERNATION:PULSE:COUPLING DC",
    ":CHANNEL2:SCALE?",
    ":TRIGGER:ALTERNATION:PULSE:LEVEL -0.04",
    ":TRIGGER:ALTERNATION:PULSE:SENSITIVITY 0.10div",
    ":TRIGGER:ALTERNATION:PULSE:HOLDOFF 100NS",
    ":ACQUIRE:MODE RTIME",
};

INSTANTIATE_TEST_SUITE_P(
    TriggerAndChannels, UploadSliceTest,
    ::testing::Values(
        // The level goes out in volts at the scale the instrument reports for the source,
        // which the upload itself has just set.
        SliceCase{"LevelAtTheSourceScale", &WithoutLa,
                  [] {
                      // At 500 mV per division a level of 1.20 divisions is 0.6 V, the number
                      // expected in the level command.
                      CtrlSettings.Ch1VoltDiv = QStringLiteral("500mV");
                      CtrlSettings.EdgeLevel = QStringLiteral("1.20div");
                  },
                  {":TRIGGER:EDGE:SENSITIVITY 0.10div", ":TRIGGER:EDGE:SOURCE?", ":CHANNEL1:SCALE?",
                   ":TRIGGER:EDGE:LEVEL 0.6", ":ACQUIRE:MODE RTIME"}},
        SliceCase{"SlopeAsksForItsSourceBeforeEachLevel", &WithoutLa,
                  [] {
                      CtrlSettings.TriggerMethod = Word(WordSlope);
                      CtrlSettings.SlopeSource = QStringLiteral("CH2");
                      // At 2.00 V per division, level A of -1.00 division goes out as -2. Level B
                      // is not changed here, and its 0.4 V corresponds to 0.2 divisions at the
                      // same scale.
                      CtrlSettings.Ch2VoltDiv = QStringLiteral("2.00V");
                      CtrlSettings.SlopeLevelA = QStringLiteral("-1.00div");
                  },
                  {":TRIGGER:MODE SLOPE", ":TRIGGER:HOLDOFF 100NS", ":TRIGGER:SLOPE:SOURCE CHANNEL2",
                   ":TRIGGER:SLOPE:MODE +LESSTHAN", ":TRIGGER:SLOPE:TIME 1US", ":TRIGGER:SLOPE:WINDOW PA",
                   ":TRIGGER:SLOPE:SWEEP AUTO", ":TRIGGER:SLOPE:COUPLING DC", ":TRIGGER:SLOPE:SENSITIVITY 0.10div",
                   ":TRIGGER:SLOPE:SOURCE?", ":CHANNEL2:SCALE?", ":TRIGGER:SLOPE:LEVELA -2", ":TRIGGER:SLOPE:SOURCE?",
                   ":CHANNEL2:SCALE?", ":TRIGGER:SLOPE:LEVELB 0.4", ":ACQUIRE:MODE RTIME"}},
        // Each channel's levels at its own scale, without a source query.
        SliceCase{"AlternateVideoThenPulse", &WithoutLa,
                  [] {
                      CtrlSettings.TriggerMethod = Word(WordAlternative);
                      // Gives the channels different scales, so a level converted at the wrong one
                      // would show: 1.20 divisions at channel 1's 1.00 V are 1.2 V, and -2.00
                      // divisions at 20.0 mV are -0.04 V.
                      CtrlSettings.Ch2VoltDiv = QStringLiteral("20.0mV");
                      CtrlSettings.AltCh1VideoLevel = QStringLiteral("1.20div");
                      CtrlSettings.AltCh2PulseLevel = QStringLiteral("-2.00div");
                  },
                  AlternateVideoThenPulse},
        SliceCase{"AlternateTypeOfNoFamilySendsOnlyTheType", &WithoutLa,
                  [] {
                      CtrlSettings.TriggerMethod = Word(WordAlternative);
                      CtrlSettings.AltCh2TrigType = Word(WordPattern);
                  },
                  {":TRIGGER:ALTERNATION:SOURCE CHANNEL2", ":TRIGGER:ALTERNATION:TYPE PATTERN", ":ACQUIRE:MODE RTIME"}},
        SliceCase{"UnknownVideoSyncGoesOutAsEvenField", &WithoutLa,
                  [] {
                      CtrlSettings.TriggerMethod = Word(WordVideo);
                      CtrlSettings.VideoSync = QStringLiteral("Line?");
                      CtrlSettings.VideoStandard = QStringLiteral("PAL/SECAM");
                  },
                  {":TRIGGER:VIDEO:SOURCE CHANNEL1", ":TRIGGER:VIDEO:POLARITY POSITIVE", ":TRIGGER:VIDEO:MODE EVENFIELD",
                   ":TRIGGER:VIDEO:LINE 1", ":TRIGGER:VIDEO:STANDARD PALSECAM", ":TRIGGER:VIDEO:SENSITIVITY 0.10div",
                   ":TRIGGER:VIDEO:SOURCE?", ":CHANNEL1:SCALE?", ":TRIGGER:VIDEO:LEVEL 0", ":ACQUIRE:MODE RTIME"}},
        // An empty source sends no source command; the level takes what the instrument has.
        SliceCase{"UnknownEdgeSlopeAndEmptySource", &WithoutLa,
                  [] {
                      CtrlSettings.EdgeSlope = QStringLiteral("rising");
                      CtrlSettings.EdgeSource.clear();
                      // An empty sweep is treated differently from an empty source: its command
                      // still goes out, with nothing after the blank.
                      CtrlSettings.EdgeSweep.clear();
                  },
                  {":TRIGGER:HOLDOFF 100NS", ":TRIGGER:EDGE:SLOPE ALTERNATION", ":TRIGGER:EDGE:SWEEP ",
                   ":TRIGGER:EDGE:COUPLING DC", ":TRIGGER:EDGE:SENSITIVITY 0.10div", ":TRIGGER:EDGE:SOURCE?",
                   ":CHANNEL1:SCALE?", ":TRIGGER:EDGE:LEVEL 0"}},
        SliceCase{"EmptyProbeSendsNoProbeCommand", &WithoutLa, [] { CtrlSettings.Ch1Probe.clear(); },
                  {":CHANNEL1:DISPLAY ON", ":CHANNEL1:SCALE ", ":CHANNEL1:OFFSET 0.00MV", ":CHANNEL1:COUPLING AC"}},
        SliceCase{"ProbeRatioTakenOutOfTheScale", &WithoutLa,
                  [] {
                      // With a 10X probe the 1.00 V per division of the record is divided by ten,
                      // so the scale command carries 100MV.
                      CtrlSettings.Ch2Probe = QStringLiteral("10X");
                      CtrlSettings.Ch2VoltDiv = QStringLiteral("1.00V");
                  },
                  {":CHANNEL2:PROBE 10", ":CHANNEL2:SCALE 100MV"}},
        // A text holding a line feed would arrive as two commands: it is not sent at all.
        SliceCase{"TextWithALineFeedIsNotSent", &WithoutLa,
                  [] { CtrlSettings.Ch1Offset = QStringLiteral("0.00mV\n:STOP"); },
                  {":CHANNEL1:SCALE 1.00V", ":CHANNEL1:COUPLING AC", ":CHANNEL1:BWLIMIT OFF"}}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

void SetLines(CtrlArray& lines, const QString& text)
{
    for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item)
        lines[item] = text;
}

// Item 16 - n of the per-line arrays is line Dn.
QString& Line(CtrlArray& lines, int line)
{
    // Returns a reference, so callers assign through it. `line` must be from 0 to 15, which gives
    // items 16 down to 1.
    return lines[16 - line];
}

INSTANTIATE_TEST_SUITE_P(
    LogicAnalyser, UploadSliceTest,
    ::testing::Values(
        SliceCase{"NewFile", &WithLa, [] {},
                  {":TRIGGER:EDGE:LEVEL 0", ":LA:DISPLAY OFF", ":LA:STATUS 0", ":LA:LOCATION 0,0",
                   ":LA:THRESHOLD TTL", ":ACQUIRE:MODE RTIME"}},
        SliceCase{"AllLinesOnEachAtItsNumber", &WithLa,
                  [] {
                      CtrlSettings.LaDisplay = Word(WordOn);
                      // Line n is bit n of the status, so sixteen lines on give 65535. Each
                      // position takes four bits, D0 to D7 in the first number and D8 to D15 in
                      // the second, lowest line in the lowest bits: positions 0 to 15 give
                      // 0x76543210 and 0xFEDCBA98, sent in decimal.
                      SetLines(CtrlSettings.LaChannelDisplay, Word(WordOn));
                      for (int line = 0; line < 16; ++line)
                          Line(CtrlSettings.LaChannelPosition, line) = QString::number(line);
                      CtrlSettings.LaThreshold = QStringLiteral("1.40v");
                  },
                  {":LA:DISPLAY ON", ":LA:STATUS 65535", ":LA:LOCATION 1985229328,4275878552", ":LA:THRESHOLD 1.40V"}},
        SliceCase{"OnlyD0OnAndD7AtFifteen", &WithLa,
                  [] {
                      Line(CtrlSettings.LaChannelDisplay, 0) = Word(WordOn);
                      // D7 has the top four bits of the first number: 15 shifted left by 28 is
                      // 4026531840. The highest bit is in use, so the value must go out unsigned.
                      Line(CtrlSettings.LaChannelPosition, 7) = QStringLiteral("15");
                  },
                  {":LA:STATUS 1", ":LA:LOCATION 4026531840,0"}},
        SliceCase{"OnlyD15OnAndD8AtTwo", &WithLa,
                  [] {
                      Line(CtrlSettings.LaChannelDisplay, 15) = Word(WordOn);
                      // D8 opens the second number, so its position 2 appears there unshifted,
                      // while D15 alone in the status is 1 shifted left by 15, or 32768.
                      Line(CtrlSettings.LaChannelPosition, 8) = QStringLiteral("2");
                  },
                  {":LA:STATUS 32768", ":LA:LOCATION 0,2"}},
        // A position that is no whole number from 0 to 15 counts as 0 and so cannot spill into
        // the next line's bits.
        SliceCase{"PositionsOutOfRangeCountAsZero", &WithLa,
                  [] {
                      // Unchecked, 16 would need a fifth bit and would add 1 to the position of
                      // D1.
                      Line(CtrlSettings.LaChannelPosition, 0) = QStringLiteral("16");
                      Line(CtrlSettings.LaChannelPosition, 1) = QStringLiteral("2.5");
                      Line(CtrlSettings.LaChannelPosition, 2) = QStringLiteral("-1");
                      // The one valid position shows that the bad ones before it do not disturb
                      // it: 3 shifted left by 12 is 12288.
                      Line(CtrlSettings.LaChannelPosition, 3) = QStringLiteral("3");
                  },
                  {":LA:STATUS 0", ":LA:LOCATION 12288,0"}},
        SliceCase{"Pattern", &WithLa, [] { CtrlSettings.TriggerMethod = Word(WordPattern); },
                  {":TRIGGER:MODE PATTERN", ":TRIGGER:HOLDOFF 100NS", ":TRIGGER:PATTERN:PATTERN 65535,65535",
                   ":TRIGGER:PATTERN:SWEEP AUTO", ":LA:DISPLAY OFF"}},
        SliceCase{"Duration", &WithLa,
                  [] {
                      CtrlSettings.TriggerMethod = Word(WordDuration);
                      // The X takes bit 3, worth 8, out of both of the first two numbers, so the
                      // second becomes 65535 - 8 = 65527.
                      Line(CtrlSettings.DurationCode, 3) = QStringLiteral("X");
                      // The rising edge takes bit 1, worth 2, out of the first number alone: 65535
                      // - 8 - 2 = 65525.
                      Line(CtrlSettings.DurationCode, 1) = Word(WordRising);
                  },
                  {":TRIGGER:MODE DURATION", ":TRIGGER:HOLDOFF 100NS", ":TRIGGER:DURATION:PATTERN 65525,65527,1,1",
                   ":TRIGGER:DURATION:QUALIFIER LESSTHAN", ":TRIGGER:DURATION:TIME 1US",
                   ":TRIGGER:DURATION:SWEEP AUTO", ":LA:DISPLAY OFF"}},
        SliceCase{"NothingWithoutTheLogicAnalyser", &WithoutLa,
                  [] {
                      // The record asks for the logic analyser and all its lines, yet the
                      // acquisition mode must follow the edge level directly: the connected model
                      // decides, not the settings.
                      CtrlSettings.LaDisplay = Word(WordOn);
                      SetLines(CtrlSettings.LaChannelDisplay, Word(WordOn));
                  },
                  {":TRIGGER:EDGE:LEVEL 0", ":ACQUIRE:MODE RTIME"}}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

// What the logic analyser's commands set is what the instrument then reports.
TEST_F(UploadJobTest, TheInstrumentKeepsTheLogicAnalyserSettings)
{
    Connect(WithLa);
    CtrlSettings.TriggerMethod = Word(WordPattern);
    CtrlSettings.PatternSweep = Word(WordSingle);
    Line(CtrlSettings.LaChannelDisplay, 4) = Word(WordOn);
    Line(CtrlSettings.LaChannelPosition, 9) = QStringLiteral("7");
    CtrlSettings.LaThreshold = QStringLiteral("CMOS");
    Upload();
    EXPECT_TRUE(NotUnderstood().empty());
    EXPECT_EQ(sim->Setting(":TRIGGER:PATTERN:SWEEP"), "SINGLE");
    // D4 alone is on, and bit 4 is worth 16.
    EXPECT_EQ(sim->Setting(":LA:STATUS"), "16");
    // D9 is the second line of the second number, so its position 7 is shifted left by four: 112.
    // The first number stays 0.
    EXPECT_EQ(sim->Setting(":LA:LOCATION"), "0,112");
    EXPECT_EQ(sim->Setting(":LA:THRESHOLD"), "CMOS");
}

// The fields the upload has no command for, whatever they hold, and either language's words.
TEST_F(UploadJobTest, SendsTheSameCommandsInChineseAndNeverTheFieldsWithoutACommand)
{
    // The Upload command sets the inverts and the spare switch to the OFF word; the rest keep
    // the marker.
    const auto prepare = [] {
        // Starts each run from the same new record, filled with the words of the language loaded
        // at that moment, so the two uploads differ in language alone.
        ResetCtrlSettings(CtrlSettings);
        CtrlSettings.TriggerMethod = Word(WordAlternative);
        // Both channels get the slope type so that the slope part of the alternate trigger runs;
        // the marked slope windows would show up there if they were sent.
        CtrlSettings.AltCh1TrigType = Word(WordSlope);
        CtrlSettings.AltCh2TrigType = Word(WordSlope);
        for (QString* field : {&CtrlSettings.Ch1Invert, &CtrlSettings.Ch2Invert, &CtrlSettings.SpareSwitch,
                               &CtrlSettings.MemoryDepth, &CtrlSettings.DisplayIntensity, &CtrlSettings.AntiAliasing,
                               &CtrlSettings.MathDisplay, &CtrlSettings.FftDisplay, &CtrlSettings.LaHighByteDisplay,
                               &CtrlSettings.LaLowByteDisplay, &CtrlSettings.AltCh1SlopeWindow,
                               &CtrlSettings.AltCh2SlopeWindow, &CtrlSettings.PatternSpare, &CtrlSettings.DurationSpare})
            *field = QStringLiteral("Unsent7");
    };
    Connect(WithLa);
    prepare();
    const Texts english = Upload();
    // Both spellings are searched because the upload turns many texts into capitals but not all of
    // them: "0.10div" keeps its small letters.
    for (const std::string& text : english)
        EXPECT_EQ(text.find("UNSENT7"), std::string::npos) << text;
    for (const std::string& text : english)
        EXPECT_EQ(text.find("Unsent7"), std::string::npos) << text;

    sim->ClearReceived();
    // The word table has to change before the record is prepared again. In the other order the
    // record would hold English words while the upload compared them with the Chinese ones.
    LoadSettingValueNames(0);
    prepare();
    EXPECT_EQ(Upload(), english);
}

TEST_F(UploadJobTest, ALinkLostPartWayStopsTheCommandsAndTheJobStillEnds)
{
    Connect(WithoutLa);
    // Cuts the link at channel 1's scale, after the time base and before most channel and trigger
    // commands, so much of the job is still to come when it is lost.
    sim->DropLinkAt(":CHANNEL1:SCALE");
    const Texts received = Upload();
    // Stops the test here if nothing arrived, since taking the last element of an empty list is
    // undefined.
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), ":CHANNEL1:SCALE 1.00V");
    EXPECT_FALSE(ScopeConnected);
    // The lamp is switched once, to off, however many commands the job still goes through
    // afterwards.
    EXPECT_EQ(lamps, (std::vector<bool>{false}));
    // Exactly one warning is expected for the whole job, not one per command that could not be
    // sent. The assertion also guards the indexing below.
    ASSERT_EQ(answerer.Messages().size(), 1U);
    EXPECT_EQ(answerer.Messages()[0].text, MessageTexts[MsgCantConnect]);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
    // The job walked the rest of its order without the link.
    EXPECT_FLOAT_EQ(UploadProgress, 99.99998F);
}

} // namespace
