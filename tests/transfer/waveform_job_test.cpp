// The waveform request against the simulated instrument: the commands each kind of snapshot
// sends, in order, and the samples and texts it leaves in the window's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "connected_transfer.h"
#include "link/command_layer.h"
#include "sim/instrument_commands.h"
#include "transfer/transfer_request.h"
#include "transfer/waveform_job.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;
using Texts = std::vector<std::string>;

// Each request test connects to the simulator, puts settings into it, sets selection flags in
// WaveWin[Slot], calls RequestWaveform and then checks the commands that arrived, their timing or
// the record. The table-driven test takes its expected samples from a second instrument state
// under the same settings; later tests serve hand-made blocks whose converted values can be worked
// out. The last test calls ReceiveTraceBlock directly to compare its conversion rules. WaveWin,
// CtrlSettings and SetCtrlNodeText are shared with the code under test, so what a check relies on
// is set before the request.
constexpr int Slot = 3;

Texts Joined(std::initializer_list<Texts> parts)
{
    Texts all;
    for (const Texts& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each table row begins with these queries. The last two replies steer the rest: trigger mode
// ALTERNATION replaces MainTimeBase with AlternateTimeBases, and format X-Y adds channel 2's scale
// queries. JobCases copies these lists while globals are initialised, in order of definition, so
// they must stay above it.
const Texts Head = {":TRIGGER:STATUS?", ":TRIGGER:STATUS?", ":MATH:DISPLAY?", ":FFT:DISPLAY?",
                    ":SYSTEM:DATA?",    ":TRIGGER:MODE?",   ":TIMEBASE:FORMAT?"};
const Texts Ch1Scale = {":CHANNEL1:SCALE?", ":CHANNEL1:OFFSET?"};
const Texts Ch2Scale = {":CHANNEL2:SCALE?", ":CHANNEL2:OFFSET?"};
const Texts MainTimeBase = {":TIMEBASE:SCALE?", ":TIMEBASE:OFFSET?"};
// The timescale and offset queries name no channel; the SOURCE command before them chooses it.
// Only position tells channel 1's queries from channel 2's.
const Texts AlternateTimeBases = {":TRIGGER:ALTERNATION:SOURCE CHANNEL1", ":TRIGGER:ALTERNATION:TIMESCALE?",
                                  ":TRIGGER:ALTERNATION:TIMEOFFSET?",     ":TRIGGER:ALTERNATION:SOURCE CHANNEL2",
                                  ":TRIGGER:ALTERNATION:TIMESCALE?",      ":TRIGGER:ALTERNATION:TIMEOFFSET?"};
// The invert state is asked before the data because it helps decide whether the block is mirrored.
// The math, FFT, logic analyser and X-Y rows have no such query.
const Texts Ch1Data = {":CHANNEL1:INVERT?", ":WAVEFORM:DATA? CHANNEL1"};
const Texts Ch2Data = {":CHANNEL2:INVERT?", ":WAVEFORM:DATA? CHANNEL2"};

// The block the simulator serves first for `source` under `settings`, taken from a fresh
// instrument of its own.
std::vector<int> FirstBlock(const Settings& settings, const std::string& source)
{
    InstrumentState state = MakeInstrumentState(SimConfig{});
    for (const auto& [header, value] : settings)
        state.settings[header] = value;
    const CommandOutcome outcome = ExecuteCommand(state, ":WAVEFORM:DATA? " + source);
    std::vector<int> bytes;
    // The bytes go through unsigned char because plain char may be signed: 200 would otherwise
    // come out as -56. Without a reply the result stays empty, which ExpectRows reports as a
    // failure.
    if (outcome.reply)
        for (const char byte : outcome.reply->data)
            bytes.push_back(static_cast<unsigned char>(byte));
    return bytes;
}

// Element i of `samples` holds row i of the block, clamped to the screen (offset 0), and
// the elements past the block hold 0.
void ExpectRows(const WaveSamples& samples, const std::vector<int>& block, std::size_t size)
{
    ASSERT_EQ(samples.size(), size);
    ASSERT_FALSE(block.empty());
    // Rows start at element 1, so element 0 is not checked. With a block of 600 bytes, element 600
    // takes block[599] and element 601 must be 0; a byte of 240 is expected as 199.
    for (std::size_t i = 1; i < size; ++i) {
        const int expected = i <= block.size() ? std::clamp(block[i - 1], 0, 199) : 0;
        ASSERT_EQ(samples[i], expected) << "sample " << i;
    }
}

struct JobCase {
    const char* name;
    Settings settings;
    // These go into the Sel flags and are also expected in the Shown flags. The X-Y row passes ch2
    // as false: ShownCh2 must be false although the request turns SelCh2 on.
    bool ch1, ch2, math, la;
    Texts commands;
    std::function<void(const WaveWindowRecord&, const Settings&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to be in JobCase's namespace.
// Failure output then shows the row's name instead of the object's bytes.
void PrintTo(const JobCase& c, std::ostream* os)
{
    *os << c.name;
}

class WaveformJobTest : public ConnectedTransfer, public ::testing::WithParamInterface<JobCase> {};

TEST_P(WaveformJobTest, SendsTheSnapshotsCommandsAndConvertsItsBlocks)
{
    const JobCase& c = GetParam();
    Connect();
    for (const auto& [header, value] : c.settings)
        sim->SetSetting(header, value);
    WaveWindowRecord& record = WaveWin[Slot];
    record.SelCh1 = c.ch1;
    record.SelCh2 = c.ch2;
    record.SelMath = c.math;
    record.SelLa = c.la;
    // Markers that tell untouched fields from written ones. The alternate trigger row expects
    // "kept" to survive because it reads no main time base, and the FFT row expects {7} to survive
    // because its samples go to FftData.
    record.TimeDivText = QStringLiteral("kept");
    record.MathData = {7};
    std::vector<std::tuple<int, int, QString>> nodes;
    SetCtrlNodeText = [&nodes](int group, int item, const QString& text) { nodes.emplace_back(group, item, text); };
    CtrlSettings.Ch1Display = QStringLiteral("ON");

    ASSERT_TRUE(RequestWaveform(Slot));
    // The callback refers to the local vector `nodes`, so it is taken out before that vector goes
    // out of scope.
    SetCtrlNodeText = nullptr;

    EXPECT_EQ(ReceivedTexts(), c.commands);
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_TRUE(ScopeConnected);
    EXPECT_EQ(record.ShownCh1, c.ch1);
    EXPECT_EQ(record.ShownCh2, c.ch2);
    EXPECT_EQ(record.ShownMath, c.math);
    EXPECT_EQ(record.ShownLa, c.la);
    EXPECT_FALSE(record.DateText.isEmpty());
    EXPECT_EQ(record.ScreenParams.LastColumn, 299);
    if (record.XYMode) {
        EXPECT_EQ(nodes, (std::vector<std::tuple<int, int, QString>>{{3, 2, QStringLiteral("Display [ON]")}}));
        EXPECT_EQ(CtrlSettings.Ch2Display, QStringLiteral("ON"));
    } else {
        EXPECT_TRUE(nodes.empty());
    }
    c.check(record, c.settings);
}

const JobCase JobCases[] = {
    {"Ch1", {}, true, false, false, false, Joined({Head, Ch1Scale, MainTimeBase, Ch1Data}),
     [](const WaveWindowRecord& r, const Settings& s) {
         ExpectRows(r.Ch1Data, FirstBlock(s, "CHANNEL1"), 2049);
         EXPECT_EQ(r.Points, 600);
         EXPECT_TRUE(r.YTFormat);
         EXPECT_FALSE(r.RollFormat || r.XYMode || r.SplitScreen);
         EXPECT_EQ(r.LastChannel, 1);
         EXPECT_EQ(r.Ch1VoltDivText, QStringLiteral("1.00V"));
         EXPECT_EQ(r.TimeDivText, QStringLiteral("500.0us"));
         EXPECT_EQ(r.TriggerMode, QStringLiteral("EDGE"));
     }},
    {"Ch1AndCh2",
     {{":CHANNEL2:SCALE", "2.000e-01"}, {":CHANNEL2:OFFSET", "-4.000e-01"}},
     true, true, false, false, Joined({Head, Ch1Scale, Ch2Scale, MainTimeBase, Ch1Data, Ch2Data}),
     [](const WaveWindowRecord& r, const Settings& s) {
         ExpectRows(r.Ch1Data, FirstBlock(s, "CHANNEL1"), 2049);
         ExpectRows(r.Ch2Data, FirstBlock(s, "CHANNEL2"), 2049);
         EXPECT_EQ(r.LastChannel, 2);
         EXPECT_EQ(r.Ch2VoltDivText, QStringLiteral("200mV"));
         EXPECT_EQ(r.Ch2OffsetText, QStringLiteral("-400mV"));
     }},
    {"Math", {{":MATH:DISPLAY", "ON"}}, false, false, true, false,
     Joined({Head, MainTimeBase, {":WAVEFORM:DATA? MATH"}}),
     [](const WaveWindowRecord& r, const Settings& s) {
         ExpectRows(r.MathData, FirstBlock(s, "MATH"), 2049);
         EXPECT_EQ(r.MathDisplayText, QStringLiteral("ON"));
         EXPECT_EQ(CtrlSettings.MathDisplay, QStringLiteral("ON"));
         EXPECT_EQ(r.Points, 600);
     }},
    {"Fft", {{":FFT:DISPLAY", "ON"}}, false, false, true, false, Joined({Head, MainTimeBase, {":WAVEFORM:DATA? FFT"}}),
     [](const WaveWindowRecord& r, const Settings& s) {
         // SelMath asks for either the math or the FFT trace; the display setting that is ON
         // decides which one is fetched.
         ExpectRows(r.FftData, FirstBlock(s, "FFT"), 2049);
         EXPECT_EQ(r.MathData, WaveSamples{7});
         EXPECT_EQ(CtrlSettings.FftDisplay, QStringLiteral("ON"));
         // The simulated FFT fills the whole screen.
         EXPECT_FALSE(r.SplitScreen);
     }},
    {"LogicAnalyser", {}, false, false, false, true, Joined({Head, MainTimeBase, {":WAVEFORM:DATA? DIGITAL"}}),
     [](const WaveWindowRecord& r, const Settings& s) {
         const std::vector<int> block = FirstBlock(s, "DIGITAL");
         ASSERT_EQ(r.LaData.size(), 6201u);
         for (std::size_t i = 1; i <= block.size(); ++i)
             ASSERT_EQ(r.LaData[i], block[i - 1]) << i;
         EXPECT_EQ(r.Points, 600);
     }},
    {"XY", {{":TIMEBASE:FORMAT", "X-Y"}, {":CHANNEL2:DISPLAY", "OFF"}}, true, false, false, false,
     Joined({Head, Ch1Scale, Ch2Scale, MainTimeBase, {":WAVEFORM:DATA? XY"}}),
     [](const WaveWindowRecord& r, const Settings& s) {
         const std::vector<int> block = FirstBlock(s, "XY");
         ASSERT_EQ(block.size(), 1024u);
         ASSERT_EQ(r.Ch1Data.size(), 1025u);
         ASSERT_EQ(r.Ch2Data.size(), 1025u);
         // The first half belongs to channel 1 and the second to channel 2. With 1024 bytes,
         // element 1 takes block[0] and block[512], and element 512 takes block[511] and
         // block[1023].
         for (std::size_t i = 1; i <= 512; ++i) {
             ASSERT_EQ(r.Ch1Data[i], block[i - 1]) << i;
             ASSERT_EQ(r.Ch2Data[i], block[511 + i]) << i;
         }
         // Past its half, channel 1's array holds zero and does not run on into channel 2's bytes.
         EXPECT_EQ(r.Ch1Data[513], 0);
         EXPECT_TRUE(r.XYMode && r.SelCh1 && r.SelCh2);
         EXPECT_FALSE(r.YTFormat || r.RollFormat);
         EXPECT_EQ(r.Points, 600);
     }},
    {"AlternateTrigger",
     {{":TRIGGER:MODE", "ALTERNATION"},
      {":TRIGGER:ALTERNATION:TIMESCALE CHANNEL1", "1.000e-03"},
      {":TRIGGER:ALTERNATION:TIMEOFFSET CHANNEL1", "2.000e-04"},
      {":TRIGGER:ALTERNATION:TIMESCALE CHANNEL2", "2.000e-04"}},
     true, false, false, false, Joined({Head, Ch1Scale, AlternateTimeBases, Ch1Data}),
     [](const WaveWindowRecord& r, const Settings& s) {
         ExpectRows(r.Ch1Data, FirstBlock(s, "CHANNEL1"), 2049);
         EXPECT_EQ(r.AltCh1TimeDivText, QStringLiteral("1.000ms"));
         EXPECT_EQ(r.AltCh1DelayText, QStringLiteral("200.0us"));
         EXPECT_EQ(r.AltCh2TimeDivText, QStringLiteral("200.0us"));
         EXPECT_EQ(r.TimeDivText, QStringLiteral("kept"));
         EXPECT_TRUE(r.SplitScreen);
     }},
    {"Scanning", {{":TIMEBASE:FORMAT", "SCANNING"}}, true, false, false, false,
     Joined({Head, Ch1Scale, MainTimeBase, Ch1Data}),
     [](const WaveWindowRecord& r, const Settings& s) {
         ExpectRows(r.Ch1Data, FirstBlock(s, "CHANNEL1"), 2049);
         EXPECT_TRUE(r.RollFormat);
         // The scanning block holds the points so far.
         EXPECT_EQ(r.Points, 100);
     }},
};

// GoogleTest needs these names to be unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Snapshots, WaveformJobTest, ::testing::ValuesIn(JobCases),
                         [](const ::testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

class WaveformRequestTest : public ConnectedTransfer {};

// With an offset of 25 the bytes 10, 25, 124 and 240 give -15, 0, 99 and 215, then 0, 0, 99 and
// 199 after clamping. Mirroring takes 200 minus the clamped row: 200, 200, 101 and 1. The clamp
// comes first, since mirroring the unclamped -15 would give 215. Under STOP the rows stay
// unmirrored even with invert ON.
TEST_F(WaveformRequestTest, MirrorsAnInvertedChannelOnlyWhileTheInstrumentRuns)
{
    const struct {
        const char* invert;
        const char* status;
        std::vector<int> rows;
    } cases[] = {{"OFF", "RUN", {0, 0, 99, 199}}, {"ON", "RUN", {200, 200, 101, 1}}, {"ON", "STOP", {0, 0, 99, 199}}};
    SimConfig config;
    config.firmware = "03.01.00";
    Connect(config);
    ASSERT_EQ(SampleByteOffset, 25);
    sim->SetSetting(":WAVEFORM:DATA CHANNEL1", BlockBytes({10, 25, 124, 240}));
    for (const auto& c : cases) {
        sim->SetSetting(":CHANNEL1:INVERT", c.invert);
        sim->SetSetting(":TRIGGER:STATUS", c.status);
        WaveWin[Slot].SelCh1 = true;
        ASSERT_TRUE(RequestWaveform(Slot));
        const WaveSamples& samples = WaveWin[Slot].Ch1Data;
        ASSERT_EQ(samples.size(), 2049u);
        EXPECT_EQ(std::vector<int>(samples.begin() + 1, samples.begin() + 5), c.rows) << c.invert << c.status;
        EXPECT_EQ(samples[5], 0);
        EXPECT_EQ(WaveWin[Slot].Points, 4);
    }
}

TEST_F(WaveformRequestTest, PausesAroundEachChangeOfAlternateSource)
{
    Connect();
    sim->SetSetting(":TRIGGER:MODE", "ALTERNATION");
    WaveWin[Slot].SelCh1 = true;
    ASSERT_TRUE(RequestWaveform(Slot));
    const std::vector<ReceivedCommand> received = sim->Received();
    // Index of the given zero-based occurrence of a text. The counter goes down only on a match,
    // because && skips it otherwise. ADD_FAILURE is used since GoogleTest's fatal assertions need
    // a function that returns void.
    const auto at = [&received](const std::string& text, int occurrence) {
        for (std::size_t i = 0; i < received.size(); ++i)
            if (received[i].text == text && occurrence-- == 0)
                return i;
        ADD_FAILURE() << text;
        return received.size() - 1;
    };
    // Time between the arrivals of a command and its successor, cut to whole milliseconds. `from`
    // must have a command after it.
    const auto gapMs = [&received](std::size_t from) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(received[from + 1].time - received[from].time)
            .count();
    };
    // The command's own 200 ms and 100 ms more after each source; 100 ms before the second.
    const int StampSlackMs = static_cast<int>(SimulatorArrivalSlack.count());
    EXPECT_GE(gapMs(at(":TRIGGER:ALTERNATION:SOURCE CHANNEL1", 0)), 300 - StampSlackMs);
    // Occurrence 0 is channel 1's offset query, so this is the wait before the switch to channel
    // 2; the other two gaps follow a switch.
    EXPECT_GE(gapMs(at(":TRIGGER:ALTERNATION:TIMEOFFSET?", 0)), 100 - StampSlackMs);
    EXPECT_GE(gapMs(at(":TRIGGER:ALTERNATION:SOURCE CHANNEL2", 0)), 300 - StampSlackMs);
}

// Over a serial resource a block is not cut at one USB read: the X-Y split meets blocks
// longer than its two arrays.
TEST_F(WaveformRequestTest, SplitsAnXYBlockIntoItsHalvesWithinTheArrays)
{
    // Half of 2048 is 1024, which fills each array exactly behind element 0. Half of 3000 is 1500,
    // so each array keeps the first 1024 bytes of its half and the other 476 are dropped.
    const struct {
        const char* firmware;
        int count;
        int offset;
    } cases[] = {{"03.01.00", 2048, 25}, {"03.08.02", 3000, 0}};
    for (const auto& c : cases) {
        SimConfig config;
        config.firmware = c.firmware;
        Connect(config, SimulatedInstrument::Endpoints::Serial);
        std::vector<int> block(static_cast<std::size_t>(c.count));
        // The pattern repeats every 256 bytes. In the 3000-byte block the second half starts with
        // (1500 * 7) % 256 = 4 instead of 0, so swapped halves would show.
        for (int i = 0; i < c.count; ++i)
            block[static_cast<std::size_t>(i)] = (i * 7) % 256;
        sim->SetSetting(":TIMEBASE:FORMAT", "X-Y");
        sim->SetSetting(":WAVEFORM:DATA XY", BlockBytes(block));
        WaveWin[Slot] = {};
        WaveWin[Slot].SelCh1 = true;
        ASSERT_TRUE(RequestWaveform(Slot));
        const WaveWindowRecord& record = WaveWin[Slot];
        ASSERT_EQ(record.Ch1Data.size(), 1025u);
        ASSERT_EQ(record.Ch2Data.size(), 1025u);
        // The split point comes from the block's length, not the array's: with 3000 bytes channel
        // 2 starts at block[1500], not block[1024].
        const int half = c.count / 2;
        for (int i = 1; i <= 1024; ++i) {
            ASSERT_EQ(record.Ch1Data[i], block[i - 1] - c.offset) << c.count << " " << i;
            ASSERT_EQ(record.Ch2Data[i], block[half + i - 1] - c.offset) << c.count << " " << i;
        }
        // Raw X-Y samples are not clamped: a byte below the offset stays below zero.
        if (c.offset > 0) {
            EXPECT_EQ(record.Ch1Data[1], -25);
        }
        EXPECT_TRUE(answerer.Messages().empty());
    }
}

// Each round receives the same four bytes from the same query with the same invert and run state,
// so only the name and the raw flag can change the result. The byte 240 becomes 1 when mirrored,
// 199 when clamped, 215 when raw, and stays 240 for LA.
TEST_F(WaveformRequestTest, ConvertsEachKindOfTraceByItsOwnRule)
{
    const struct {
        const char* name;
        const char* invert;
        const char* runState;
        bool raw;
        std::size_t size;
        std::vector<int> values;
    } cases[] = {
        {"CH2", "ON", "RUN", false, 2049, {200, 200, 101, 1}},
        // An FFT is never mirrored; raw samples only lose the offset.
        {"FFT", "ON", "RUN", false, 2049, {0, 0, 99, 199}},
        {"XY", "ON", "RUN", true, 4097, {-15, 0, 99, 215}},
        {"LA", "ON", "RUN", false, 6201, {10, 25, 124, 240}},
    };
    SimConfig config;
    config.firmware = "03.01.00";
    Connect(config);
    sim->SetSetting(":WAVEFORM:DATA CHANNEL2", BlockBytes({10, 25, 124, 240}));
    for (const auto& c : cases) {
        SendCommand(QStringLiteral(":WAVEFORM:DATA? CHANNEL2"));
        // A start size of 3 makes the resize visible: the array grows to 2049 elements, or 6201
        // for LA. The raw destination comes in with 4097 and keeps them.
        WaveSamples destination(c.raw ? 4097 : 3, 0);
        // 99 differs from the four bytes served, so a 4 afterwards shows that the call wrote the
        // count.
        std::int32_t count = 99;
        ReceiveTraceBlock(destination, 50, count, c.raw, QString::fromLatin1(c.name), QString::fromLatin1(c.invert),
                          QString::fromLatin1(c.runState), 1024);
        EXPECT_EQ(count, 4) << c.name;
        ASSERT_EQ(destination.size(), c.size) << c.name;
        EXPECT_EQ(std::vector<int>(destination.begin() + 1, destination.begin() + 5), c.values) << c.name;
    }
}

} // namespace
