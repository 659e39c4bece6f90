// The simulated instrument's immediate actions and logic-analyser line commands: what each
// sequence of commands leaves in the settings the queries report.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sim/instrument_commands.h"

namespace {

// Runs short command sequences on a simulated instrument and reads the outcome back through a
// query, so an action is judged by the settings it leaves behind. Commands and queries go through
// the same ExecuteCommand call and share one InstrumentState, which each case builds afresh. An
// empty optional stands for a query without a reply, which keeps it distinct from a reply with
// empty text.
std::optional<std::string> Reply(InstrumentState& state, const std::string& query) {
  const CommandOutcome outcome = ExecuteCommand(state, query);
  if (!outcome.reply) {
    return std::nullopt;
  }
  return outcome.reply->data;
}

TEST(ControllerActionCommandsTest, SequencesLeaveTheirSettingsInTheQueriesReplies) {
  const struct {
    const char* name;
    std::vector<std::string> commands;
    bool understood;
    std::string query;
    std::optional<std::string> reply;
  } cases[] = {
      {"trigger at half, edge", {":TRIGGER:EDGE:LEVEL 0.5", ":TRIG%50"}, true, ":TRIGGER:EDGE:LEVEL?", "0.000e+00"},
      {"trigger at half, EXT keeps its level",
       {":TRIGGER:EDGE:SOURCE EXT", ":TRIGGER:EDGE:LEVEL 0.5", ":TRIG%50"}, true, ":TRIGGER:EDGE:LEVEL?", "5.000e-01"},
      {"trigger at half, slope B",
       {":TRIGGER:MODE SLOPE", ":TRIGGER:SLOPE:LEVELB 0.5", ":TRIG%50"}, true, ":TRIGGER:SLOPE:LEVELB?", "0.000e+00"},
      {"trigger at half, alternate CH2",
       {":TRIGGER:MODE ALTERNATION", ":TRIGGER:ALTERNATION:SOURCE CHANNEL2",
        ":TRIGGER:ALTERNATION:EDGE:LEVEL 0.3", ":TRIG%50"},
       true, ":TRIGGER:ALTERNATION:EDGE:LEVEL?", "0.000e+00"},
      {"auto set shows CH2", {":CHANNEL2:DISPLAY OFF", ":AUTO"}, true, ":CHANNEL2:DISPLAY?", "ON"},
      {"auto set chooses a time base", {":AUTO"}, true, ":TIMEBASE:SCALE?", "2.000e-04"},
      {"force trigger", {":FORCETRIG"}, true, ":TRIGGER:STATUS?", "RUN"},
      {"force trigger takes nothing", {":FORCETRIG NOW"}, false, ":TRIGGER:STATUS?", "RUN"},
      {"group 2 on, D9 off", {":LA:GROUP2 ON", ":DIGITAL9:TURN OFF"}, true, ":LA:STATUS?", "64768"},
      {"group 1 on then off", {":LA:GROUP1 ON", ":DIGITAL15:TURN ON", ":LA:GROUP1 OFF"}, true, ":LA:STATUS?", "32768"},
      {"line 16 does not exist", {":DIGITAL16:TURN ON"}, false, ":LA:STATUS?", "0"},
      {"a position", {":DIGITAL1:POSITION 15"}, true, ":LA:LOCATION?", "240,0"},
      {"a position beyond 15", {":DIGITAL1:POSITION 16"}, false, ":LA:LOCATION?", "0,0"},
      {"positions reset", {":DIGITAL1:POSITION 15", ":LA:POSITION:RESET"}, true, ":LA:LOCATION?",
       "1985229328,4275878552"},
      {"a user threshold", {":LA:THRESHOLD 2.0V"}, true, ":LA:THRESHOLD?", "User 2.000e+00"},
  };
  for (const auto& c : cases) {
    // A new state per case keeps settings from leaking into the next one, so a refused command can
    // be checked against the default value.
    InstrumentState state = MakeInstrumentState(SimConfig{});
    bool understood = true;
    for (const std::string& command : c.commands) {
      // Each pass overwrites the flag, so the last command's answer is the one compared. The cases
      // that expect a refusal hold a single command.
      understood = ExecuteCommand(state, command).understood;
    }
    EXPECT_EQ(understood, c.understood) << c.name;
    EXPECT_EQ(Reply(state, c.query), c.reply) << c.name;
  }
}

TEST(ControllerActionCommandsTest, LineCommandsAreRefusedWithoutTheAnalyser) {
  SimConfig config;
  // This model lacks the analyser; the default one used in the table above accepts the same kind
  // of line commands.
  config.model = "QX4202C";
  InstrumentState state = MakeInstrumentState(config);
  EXPECT_FALSE(ExecuteCommand(state, ":DIGITAL3:TURN ON").understood);
  EXPECT_FALSE(ExecuteCommand(state, ":LA:GROUP1 ON").understood);
  // The trigger action does not depend on the analyser, so the refusals above come from the line
  // commands and not from the model refusing everything.
  EXPECT_TRUE(ExecuteCommand(state, ":TRIG%50").understood);
}

}  // namespace
