// The simulated instrument's side of a waveform snapshot: blocks that follow its settings
// and the alternate trigger's time bases kept per source.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/instrument_commands.h"
#include "sim/waveform_job_commands.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Lays the given settings over the model's defaults by writing them straight into the state. They
// bypass the command parser, so a text such as "250mV" is stored as it stands and the waveform
// code has to read it in that form.
InstrumentState Instrument(const Settings& settings, const std::string& model = "QX4202CD")
{
    SimConfig config;
    config.model = model;
    InstrumentState state = MakeInstrumentState(config);
    for (const auto& [header, value] : settings)
        state.settings[header] = value;
    return state;
}

// Asks for a block through the command interpreter. The result is nullopt when the instrument does
// not answer, but an empty vector when it answers with no data. The state is taken by reference
// because a read can change it: a running trace moves on and a scanning one grows.
std::optional<std::vector<int>> Block(InstrumentState& state, const std::string& source)
{
    const CommandOutcome outcome = ExecuteCommand(state, ":WAVEFORM:DATA? " + source);
    if (!outcome.reply)
        return std::nullopt;
    EXPECT_TRUE(outcome.reply->block);
    std::vector<int> bytes;
    // char may be signed, in which case a level of 180 would come out as -76 without the cast.
    for (const char byte : outcome.reply->data)
        bytes.push_back(static_cast<unsigned char>(byte));
    return bytes;
}

// Reduces a block to its distinct values, which for a square wave are its low and high level.
std::set<int> Levels(const std::vector<int>& block)
{
    return {block.begin(), block.end()};
}

TEST(SimulatedWaveform, SquareLevelsFollowScaleOffsetAndInvert)
{
    const struct {
        Settings settings;
        std::set<int> levels;
    } cases[] = {
        {{}, {60, 140}},
        {{{":CHANNEL2:SCALE", "2.500e-01"}}, {20, 180}},
        {{{":CHANNEL2:SCALE", "250mV"}}, {20, 180}},
        {{{":CHANNEL2:OFFSET", "5.000e-01"}}, {85, 165}},
        // Beyond the screen the bytes reach past the 200 rows, up to the byte's range.
        {{{":CHANNEL2:SCALE", "1.000e-01"}}, {0, 255}},
    };
    // The default levels lie 40 rows either side of row 100, and 0.5 V is 25 rows at the default
    // scale. Half the scale doubles the swing to 80 rows, giving 20 and 180, and an offset of 0.5
    // V lifts both levels by 25. At 0.1 V the swing would be 200 rows, so -100 and 300 are clamped
    // to 0 and 255.
    for (const auto& c : cases) {
        InstrumentState state = Instrument(c.settings);
        const auto block = Block(state, "CHANNEL2");
        ASSERT_TRUE(block);
        EXPECT_EQ(block->size(), 600u);
        EXPECT_EQ(Levels(*block), c.levels) << (c.settings.empty() ? "" : c.settings[0].second);
    }
}

TEST(SimulatedWaveform, MovesWhileRunningAndMirrorsAnInvertedChannelOnlyWhenStopped)
{
    const struct {
        const char* status;
        const char* invert;
        bool moves;
        bool mirrored;
    } cases[] = {{"RUN", "OFF", true, false}, {"RUN", "ON", true, false}, {"STOP", "OFF", false, false},
                 {"STOP", "ON", false, true}};
    InstrumentState plain = Instrument({});
    // The first block of a fresh instrument. Each case below also builds a fresh one, so their
    // first blocks start at the same point and can be compared byte by byte.
    const std::vector<int> reference = *Block(plain, "CHANNEL1");
    for (const auto& c : cases) {
        InstrumentState state = Instrument({{":TRIGGER:STATUS", c.status}, {":CHANNEL1:INVERT", c.invert}});
        const std::vector<int> first = *Block(state, "CHANNEL1");
        const std::vector<int> second = *Block(state, "CHANNEL1");
        // Both blocks come from the same state, so a difference between them means that the trace
        // moved on between the two reads.
        EXPECT_EQ(first != second, c.moves) << c.status << c.invert;
        // Mirroring is about row 100, so a byte of 60 becomes 140. While running, an inverted
        // channel still sends the plain bytes.
        for (std::size_t i = 0; i < first.size(); ++i)
            ASSERT_EQ(first[i], c.mirrored ? 200 - reference[i] : reference[i]) << c.status << c.invert << i;
    }
}

TEST(SimulatedWaveform, BlockSizesFollowDisplayFormatAndModel)
{
    const struct {
        Settings settings;
        const char* model;
        const char* source;
        // Zero stands for a reply with an empty block, as from a channel that is switched off, and
        // nullopt for no reply at all, as from an unknown source or a model without logic inputs.
        std::optional<std::size_t> size;
    } cases[] = {
        {{{":CHANNEL1:DISPLAY", "OFF"}}, "QX4202CD", "CHANNEL1", 0},
        {{{":CHANNEL1:DISPLAY", "OFF"}}, "QX4202CD", "CHANNEL2", 600},
        {{{":LA:DISPLAY", "OFF"}}, "QX4202CD", "DIGITAL", 0},
        {{}, "QX4202CD", "DIGITAL", 600},
        {{}, "QX4202C", "DIGITAL", std::nullopt},
        {{{":TIMEBASE:FORMAT", "X-Y"}}, "QX4202CD", "XY", 1024},
        {{{":TIMEBASE:FORMAT", "SCANNING"}}, "QX4202CD", "CHANNEL1", 100},
        {{}, "QX4202CD", "CHANNEL3", std::nullopt},
    };
    for (const auto& c : cases) {
        InstrumentState state = Instrument(c.settings, c.model);
        const auto block = Block(state, c.source);
        EXPECT_EQ(block.has_value(), c.size.has_value()) << c.model << " " << c.source;
        // Compares sizes just when both exist. A mismatch has already been reported above, and
        // reading an empty optional would be undefined.
        if (block && c.size) {
            EXPECT_EQ(block->size(), *c.size) << c.source;
        }
    }
}

TEST(SimulatedWaveform, ScanningBlockGrowsFromSnapshotToSnapshot)
{
    InstrumentState state = Instrument({{":TIMEBASE:FORMAT", "SCANNING"}});
    std::vector<std::size_t> sizes;
    // The same state is read each time. Every read adds 100 values until the full 600 are reached,
    // so the seventh block is no longer than the sixth.
    for (int snapshot = 0; snapshot < 7; ++snapshot)
        sizes.push_back(Block(state, "CHANNEL1")->size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{100, 200, 300, 400, 500, 600, 600}));
}

TEST(SimulatedWaveform, KeepsTheAlternateTimeBasePerSourceAndDrawsEachChannelWithItsOwn)
{
    InstrumentState state = Instrument({});
    // The time base commands name no channel and act on the source chosen last, so the order of
    // the lines matters. The offset follows the switch to CHANNEL2 and must leave CHANNEL1 at
    // zero.
    for (const char* line : {":TRIGGER:ALTERNATION:SOURCE CHANNEL1", ":TRIGGER:ALTERNATION:TIMESCALE 2.000e-04",
                             ":TRIGGER:ALTERNATION:SOURCE CHANNEL2", ":TRIGGER:ALTERNATION:TIMESCALE 1.000e-03",
                             ":TRIGGER:ALTERNATION:TIMEOFFSET 10.00US"})
        EXPECT_TRUE(ExecuteCommand(state, line).understood) << line;
    // Selects the source before it asks, for the same reason, and leaves that source selected
    // afterwards.
    const auto query = [&state](const std::string& source, const std::string& what) {
        ExecuteCommand(state, ":TRIGGER:ALTERNATION:SOURCE " + source);
        return ExecuteCommand(state, ":TRIGGER:ALTERNATION:" + what + "?").reply->data;
    };
    EXPECT_EQ(query("CHANNEL1", "TIMESCALE"), "2.000e-04");
    EXPECT_EQ(query("CHANNEL2", "TIMESCALE"), "1.000e-03");
    EXPECT_EQ(query("CHANNEL1", "TIMEOFFSET"), "0.000e+00");
    EXPECT_EQ(query("CHANNEL2", "TIMEOFFSET"), "1.000e-05");  // in the instrument's own form

    state.settings[":TRIGGER:MODE"] = "ALTERNATION";
    // CHANNEL2 is still the selected source, yet CHANNEL1 must be drawn with its own scale. Each
    // block is compared with that of an ordinary instrument whose main time base has the same
    // value.
    for (const auto& [source, scale] : {std::pair{"CHANNEL1", "2.000e-04"}, std::pair{"CHANNEL2", "1.000e-03"}}) {
        InstrumentState mainTimeBase = Instrument({{":TIMEBASE:SCALE", scale}});
        EXPECT_EQ(Block(state, source), Block(mainTimeBase, source)) << source;
    }
}

// An upper-case M counts as milli, so "100MV" is 0.1. A unit without a prefix leaves the number
// alone, and a text with no number, such as "ON", reads as zero.
TEST(SimulatedWaveform, ReadsSettingsAsNumbersWithTheirUnitPrefixes)
{
    const std::pair<const char*, double> cases[] = {
        {"5.000e-01", 0.5}, {"500mV", 0.5}, {"100MV", 0.1},  {"10.00US", 1e-5}, {"2.00V", 2.0},
        {"1.5k", 1500},     {"20ns", 2e-8}, {"0.0000S", 0}, {"-0.4", -0.4},     {"ON", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(SettingNumber(text), value) << text;
}

} // namespace
