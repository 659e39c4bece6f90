// The simulated instrument's setting table: what each set command takes, and the form in
// which the matching query then reports the setting.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/instrument_commands.h"

namespace {

// Drives the settings of the simulated instrument from a table: each entry sends one command to a
// new state of the given model, then sends a query and compares the reply text. A refused command
// is followed by a query too, which shows that the setting kept its default. The parameterised
// test handles one command at a time; a separate test at the end covers settings whose meaning
// depends on an earlier source selection.
struct SettingCase {
  std::string model;
  std::string command;
  bool understood;
  std::string query;
  std::optional<std::string> report;  // nothing: the query is not understood either
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of SettingCase. It makes a failing case show its model and command in place of raw bytes.
void PrintTo(const SettingCase& c, std::ostream* out) {
  *out << c.model << " " << c.command;
}

class InstrumentSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(InstrumentSettingTest, TheQueryReportsWhatTheCommandSetInTheInstrumentsForm) {
  const SettingCase& c = GetParam();
  SimConfig config;
  config.model = c.model;
  InstrumentState state = MakeInstrumentState(config);
  // EXPECT rather than ASSERT, so that the query still runs and shows what the setting holds after
  // a wrong answer.
  EXPECT_EQ(ExecuteCommand(state, c.command).understood, c.understood);
  const CommandOutcome answer = ExecuteCommand(state, c.query);
  // Once both sides agree on whether there is a reply, testing c.report alone is enough to
  // dereference answer.reply below.
  ASSERT_EQ(answer.reply.has_value(), c.report.has_value());
  if (c.report) {
    EXPECT_EQ(answer.reply->data, *c.report);
  }
}

// The two models differ in having the logic analyser: La accepts its settings and DIGITAL sources,
// NoLa refuses them.
const std::string La = "QX4202CD";
const std::string NoLa = "QX4202C";

// Prefixes ignore case, so M is milli in both 500MV and -2.5ms, and 10.00US is 10 * 1e-6 =
// 1.000e-05. The unit must suit the setting: 10.00UV is refused as a time scale, which stays at
// 5.000e-04. Limits are tested at their edge: 65535 fills the 16 line bits and 65536 is refused,
// as is 4294967296, one more than 32 bits hold, and that refusal leaves both location numbers at
// 0. Without the analyser, setting the threshold is refused while its query still answers TTL.
INSTANTIATE_TEST_SUITE_P(
    Settings, InstrumentSettingTest,
    ::testing::Values(
        // Numbers with units come back in the exponent form, whatever the case of the prefix.
        SettingCase{NoLa, ":TIMEBASE:SCALE 10.00US", true, ":TIMEBASE:SCALE?", "1.000e-05"},
        SettingCase{NoLa, ":TIMEBASE:OFFSET -2.5ms", true, ":TIMEBASE:OFFSET?", "-2.500e-03"},
        SettingCase{NoLa, ":CHANNEL2:SCALE 500MV", true, ":CHANNEL2:SCALE?", "5.000e-01"},
        SettingCase{NoLa, ":CHANNEL1:OFFSET 0.00MV", true, ":CHANNEL1:OFFSET?", "0.000e+00"},
        SettingCase{NoLa, ":TRIGGER:EDGE:LEVEL 0.6", true, ":TRIGGER:EDGE:LEVEL?", "6.000e-01"},
        SettingCase{NoLa, ":TRIGGER:PULSE:SENSITIVITY 0.30div", true, ":TRIGGER:PULSE:SENSITIVITY?", "3.000e-01"},
        SettingCase{NoLa, ":TIMEBASE:SCALE 10.00UV", false, ":TIMEBASE:SCALE?", "5.000e-04"},
        SettingCase{NoLa, ":CHANNEL1:SCALE 1.00", true, ":CHANNEL1:SCALE?", "1.000e+00"},
        SettingCase{NoLa, ":CHANNEL1:SCALE V", false, ":CHANNEL1:SCALE?", "1.000e+00"},
        // Words in the instrument's reply spelling.
        SettingCase{NoLa, ":TIMEBASE:FORMAT YT", true, ":TIMEBASE:FORMAT?", "Y-T"},
        SettingCase{NoLa, ":ACQUIRE:MODE RTIME", true, ":ACQUIRE:MODE?", "REAL_TIME"},
        SettingCase{NoLa, ":TRIGGER:SLOPE:MODE +LESSTHAN", true, ":TRIGGER:SLOPE:MODE?", "+LESS THAN"},
        SettingCase{NoLa, ":TRIGGER:VIDEO:MODE ALLLINES", true, ":TRIGGER:VIDEO:MODE?", "ALL LINES"},
        SettingCase{NoLa, ":TRIGGER:VIDEO:STANDARD PALSECAM", true, ":TRIGGER:VIDEO:STANDARD?", "PAL/SECAM"},
        SettingCase{NoLa, ":TRIGGER:EDGE:SOURCE CHANNEL2", true, ":TRIGGER:EDGE:SOURCE?", "CH2"},
        SettingCase{NoLa, ":TRIGGER:MODE ALTERNATION", true, ":TRIGGER:MODE?", "ALTERNATION"},
        SettingCase{La, ":TRIGGER:EDGE:SOURCE DIGITAL3", true, ":TRIGGER:EDGE:SOURCE?", "D3"},
        SettingCase{La, ":TRIGGER:DURATION:QUALIFIER GREATERTHAN", true, ":TRIGGER:DURATION:QUALIFIER?",
                    "GREATER THAN"},
        // The display clear is understood and changes no setting.
        SettingCase{NoLa, ":DISPLAY:CLEAR", true, ":DISPLAY:GRID?", "FULL"},
        // An empty or unknown parameter changes nothing.
        SettingCase{NoLa, ":TRIGGER:EDGE:SWEEP ", false, ":TRIGGER:EDGE:SWEEP?", "AUTO"},
        SettingCase{NoLa, ":TRIGGER:EDGE:SWEEP FAST", false, ":TRIGGER:EDGE:SWEEP?", "AUTO"},
        SettingCase{NoLa, ":TRIGGER:EDGE:SOURCE DIGITAL3", false, ":TRIGGER:EDGE:SOURCE?", "CH1"},
        SettingCase{La, ":TRIGGER:EDGE:SOURCE DIGITAL16", false, ":TRIGGER:EDGE:SOURCE?", "CH1"},
        SettingCase{NoLa, ":CHANNEL1:PROBE 3", false, ":CHANNEL1:PROBE?", "1"},
        // The logic analyser's settings, only on the models that have it.
        SettingCase{La, ":LA:STATUS 65535", true, ":LA:STATUS?", "65535"},
        SettingCase{La, ":LA:STATUS 65536", false, ":LA:STATUS?", "0"},
        SettingCase{La, ":LA:LOCATION 1985229328,4275878552", true, ":LA:LOCATION?", "1985229328,4275878552"},
        SettingCase{La, ":LA:LOCATION 4294967296,0", false, ":LA:LOCATION?", "0,0"},
        SettingCase{La, ":LA:THRESHOLD CMOS", true, ":LA:THRESHOLD?", "CMOS"},
        SettingCase{La, ":LA:THRESHOLD 1.40V", true, ":LA:THRESHOLD?", "User 1.400e+00"},
        SettingCase{NoLa, ":LA:DISPLAY ON", false, ":LA:DISPLAY?", std::nullopt},
        // Trigger levels of a source without a scale read the threshold on every model.
        SettingCase{NoLa, ":LA:THRESHOLD CMOS", false, ":LA:THRESHOLD?", "TTL"},
        SettingCase{NoLa, ":TRIGGER:PATTERN:SWEEP AUTO", false, ":TRIGGER:PATTERN:PATTERN?", std::nullopt}));

// The alternation commands name no channel; they act on the source selected last. Values are
// therefore written with CHANNEL2 selected, then read under each source in turn.
TEST(InstrumentSettingTest, KeepsTheAlternateSettingsOfEachSourceApart) {
  InstrumentState state = MakeInstrumentState({});
  // The order matters: the source comes before the values meant for it, and the last command
  // returns to CHANNEL1 so that the first reports come from the source left untouched.
  for (const char* command : {":TRIGGER:ALTERNATION:SOURCE CHANNEL2", ":TRIGGER:ALTERNATION:EDGE:LEVEL 0.5",
                              ":TRIGGER:ALTERNATION:TIMESCALE 1MS", ":TRIGGER:ALTERNATION:SOURCE CHANNEL1"}) {
    ASSERT_TRUE(ExecuteCommand(state, command).understood) << command;
  }
  // Dereferences the reply unchecked, so it is meant only for queries that the instrument answers.
  const auto report = [&state](const char* query) { return ExecuteCommand(state, query).reply->data; };
  EXPECT_EQ(report(":TRIGGER:ALTERNATION:SOURCE?"), "CH1");
  // CHANNEL1 still reports the defaults, 0 for the level and 5.000e-04 for the time scale,
  // although both were changed under CHANNEL2.
  EXPECT_EQ(report(":TRIGGER:ALTERNATION:EDGE:LEVEL?"), "0.000e+00");
  EXPECT_EQ(report(":TRIGGER:ALTERNATION:TIMESCALE?"), "5.000e-04");
  // Selecting the source again brings its stored values back: the level of 0.5, and 1MS as
  // 1.000e-03.
  ExecuteCommand(state, ":TRIGGER:ALTERNATION:SOURCE CHANNEL2");
  EXPECT_EQ(report(":TRIGGER:ALTERNATION:EDGE:LEVEL?"), "5.000e-01");
  EXPECT_EQ(report(":TRIGGER:ALTERNATION:TIMESCALE?"), "1.000e-03");
}

}  // namespace
