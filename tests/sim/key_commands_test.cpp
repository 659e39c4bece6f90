// The simulated instrument's key commands: which are understood, the run key's toggle and
// the vertical position keys moving CH1 on the screen and in its waveform blocks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sim/instrument_commands.h"
#include "sim/signal_pictures.h"

namespace {

// A command that is not understood and one that is understood without a reply both come back as
// nullopt, so comparing the result with a string fails for either. The text carries no line feed.
// The query runs against the caller's state and can change it: while the acquisition runs, two
// screen queries in a row differ.
std::optional<std::string> Reply(InstrumentState& state, const std::string& query) {
  const CommandOutcome outcome = ExecuteCommand(state, query);
  return outcome.reply ? std::optional<std::string>(outcome.reply->data) : std::nullopt;
}

// The lowest screen row (0 at the bottom of the graticule) that CH1's trace reaches.
int LowestCh1Row(const std::string& screen) {
  constexpr int graticuleTop = 17;
  constexpr int graticuleHeight = 200;
  int lowest = -1;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      // The screen holds one byte per pixel, row after row, so pixel (x, y) sits at y *
      // ScreenWidth + x. The cast keeps colours above 127 from turning negative where char is
      // signed.
      if (static_cast<std::uint8_t>(screen[static_cast<std::size_t>(y * ScreenWidth + x)]) == Ch1TraceColour) {
        // Screen rows count downwards, so the largest y is the lowest point of the trace.
        lowest = std::max(lowest, y);
      }
    }
  }
  // Flips the screen row into a graticule row: y = 216 gives 0 and y = 17 gives 199. A screen
  // without the trace colour gives -1.
  return lowest < 0 ? -1 : graticuleTop + graticuleHeight - 1 - lowest;
}

TEST(KeyCommandsTest, UnderstandsEveryKeyAndTheStepsOfTheHeldOnes) {
  const char* plain[] = {"MEASURE", "ACQUIRE", "STORAGE", "CURSOR", "DISPLAY", "UTILITY", "AUTO", "RUN",
                         "MNUOFF", "F1", "F2", "F3", "F4", "F5", "CHANNEL1", "CHANNEL2", "MATH", "REF", "LA",
                         "OFF", "MNUTIME", "MNUTRIG", "TRIG%50", "FORCE", "FUNCTION", "PROMPT_V_POS", "PROMPT_V",
                         "PROMPT_H_POS", "PROMPT_H", "PROMPT_TRIG_LVL", "V_SCALE_INC", "V_SCALE_DEC",
                         "H_SCALE_INC", "H_SCALE_DEC"};
  const char* held[] = {"+FUNCTION", "-FUNCTION", "V_POS_INC", "V_POS_DEC",
                        "H_POS_INC", "H_POS_DEC", "TRIG_LVL_INC", "TRIG_LVL_DEC"};
  // One state serves all the words below. Only the understood flag is checked, so what the earlier
  // keys changed does not matter.
  InstrumentState state = MakeInstrumentState(SimConfig{});
  for (const char* word : plain) {
    const std::string key = std::string(":KEY:") + word;
    EXPECT_TRUE(ExecuteCommand(state, key).understood) << key;
    // A plain key takes neither a step nor a question mark.
    EXPECT_FALSE(ExecuteCommand(state, key + " 2").understood) << key;
    EXPECT_FALSE(ExecuteCommand(state, key + "?").understood) << key;
  }
  for (const char* word : held) {
    const std::string key = std::string(":KEY:") + word;
    for (const char* step : {"", " 0", " 2", " 5", " 10", " 20", " 50"}) {
      EXPECT_TRUE(ExecuteCommand(state, key + step).understood) << key << step;
    }
    // Negative, fractional and non-numeric steps are refused, and so is 1001, one more than the
    // largest step used in this file.
    for (const char* step : {" -1", " 2.5", " X", " 1001"}) {
      EXPECT_FALSE(ExecuteCommand(state, key + step).understood) << key << step;
    }
  }
  EXPECT_FALSE(ExecuteCommand(state, ":KEY:NOSUCHKEY").understood);
  EXPECT_TRUE(ExecuteCommand(state, ":FORCETRIG").understood);
  // The keys are no settings: nothing is kept that a query would report.
  EXPECT_FALSE(Reply(state, ":KEY:V_POS_INC?"));

  SimConfig withoutAnalyser;
  withoutAnalyser.model = "QX4202C";
  InstrumentState plainModel = MakeInstrumentState(withoutAnalyser);
  EXPECT_FALSE(ExecuteCommand(plainModel, ":KEY:LA").understood);
}

TEST(KeyCommandsTest, TheRunKeyTogglesTheAcquisitionAndAStoppedScreenStandsStill) {
  InstrumentState state = MakeInstrumentState(SimConfig{});
  // The key toggles, so the checks below hold only from a running start.
  ASSERT_EQ(Reply(state, ":TRIGGER:STATUS?"), "RUN");
  ExecuteCommand(state, ":KEY:RUN");
  EXPECT_EQ(Reply(state, ":TRIGGER:STATUS?"), "STOP");
  const std::optional<std::string> stopped = Reply(state, ":LCD:DATA?");
  // Equal pictures show that a query does not advance a stopped trace; the same pair of queries
  // must differ once the key has been pressed again.
  EXPECT_EQ(Reply(state, ":LCD:DATA?"), stopped);
  ExecuteCommand(state, ":KEY:RUN");
  EXPECT_EQ(Reply(state, ":TRIGGER:STATUS?"), "RUN");
  const std::optional<std::string> running = Reply(state, ":LCD:DATA?");
  EXPECT_NE(Reply(state, ":LCD:DATA?"), running);
}

TEST(KeyCommandsTest, VerticalPositionKeysMoveCh1OnTheScreenAndInItsBlocks) {
  InstrumentState state = MakeInstrumentState(SimConfig{});
  // Stops the acquisition first. A running trace moves between snapshots by itself, which would
  // hide the exact shifts measured below.
  ExecuteCommand(state, ":KEY:RUN");
  const int lowest = LowestCh1Row(*Reply(state, ":LCD:DATA?"));
  const std::string block = *Reply(state, ":WAVEFORM:DATA? CHANNEL1");
  // Rules out a screen without the trace (-1) and a trace already at the bottom edge (0).
  ASSERT_GT(lowest, 0);

  // Step 0 moves one row, a step of n moves n rows; the offset is reported in volts.
  const struct {
    const char* key;
    // Rows count from the starting position, not from the step before: 0 + 1 = 1, 1 + 20 = 21, 21
    // - 5 = 16, 16 - 1 = 15. Each row is worth 0.04 V, so 21 rows read 0.84 V.
    int rows;
    const char* offset;
  } steps[] = {{":KEY:V_POS_INC 0", 1, "4.000e-02"},
               {":KEY:V_POS_INC 20", 21, "8.400e-01"},
               {":KEY:V_POS_DEC 5", 16, "6.400e-01"},
               {":KEY:V_POS_DEC", 15, "6.000e-01"}};
  for (const auto& s : steps) {
    ASSERT_TRUE(ExecuteCommand(state, s.key).understood) << s.key;
    EXPECT_EQ(Reply(state, ":CHANNEL1:OFFSET?"), s.offset) << s.key;
    EXPECT_EQ(LowestCh1Row(*Reply(state, ":LCD:DATA?")), lowest + s.rows) << s.key;
  }
  const std::string moved = *Reply(state, ":WAVEFORM:DATA? CHANNEL1");
  ASSERT_EQ(moved.size(), block.size());
  // Samples are row numbers, so the net shift of 15 rows adds 15 to the first byte.
  EXPECT_EQ(static_cast<std::uint8_t>(moved[0]), static_cast<std::uint8_t>(block[0]) + 15);

  // Five divisions up at most.
  ExecuteCommand(state, ":KEY:V_POS_INC 1000");
  // Without the limit, 15 + 1000 rows at 0.04 V would read 40.6 V.
  EXPECT_EQ(Reply(state, ":CHANNEL1:OFFSET?"), "5.000e+00");
}

TEST(KeyCommandsTest, SendsAStoredScreenAsItStands) {
  InstrumentState state = MakeInstrumentState(SimConfig{});
  // A value stored under the query's own header takes the place of the drawn picture. Its length
  // is that of a full screen.
  state.settings[":LCD:DATA"] = std::string(74880, '\x38');
  EXPECT_EQ(Reply(state, ":LCD:DATA?"), std::string(74880, '\x38'));
}

}  // namespace
