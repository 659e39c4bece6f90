// The simulated instrument's measurements and sample rate: the values of its sine and square,
// and what its scales and time base let it measure.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sim/instrument_commands.h"

namespace {

// One measurement query, with the settings that differ from a fresh instrument's. An empty
// settings list asks the default state.
struct MeasureCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> settings;
  std::string query;
  std::string reply;  // empty: not understood
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const MeasureCase& c, std::ostream* out) {
  *out << c.name;
}

class SimMeasurementTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(SimMeasurementTest, AnswersWhatTheScreenLetsItMeasure) {
  const MeasureCase& c = GetParam();
  InstrumentState state = MakeInstrumentState(SimConfig{});
  for (const auto& [header, value] : c.settings) {
    // Writes straight into the settings store, past the command parser, so a value must already
    // have its stored form, and a header that has a source includes it, as in ":MEASURE:VRMS
    // CHANNEL1".
    state.settings[header] = value;
  }
  const CommandOutcome outcome = ExecuteCommand(state, c.query);
  if (c.reply.empty()) {
    EXPECT_FALSE(outcome.understood);
    return;
  }
  // Stops here when there is no reply, since the next line dereferences it.
  ASSERT_TRUE(outcome.reply);
  EXPECT_EQ(outcome.reply->data, c.reply);
}

// The reply "****" means understood but not measurable, unlike an empty one. A division holds 50
// samples, so 2 ms per division gives 50 / 0.002 = 25000 samples a second, while 1 ns would give
// 5e10 and is held at 1e9. At 0.5 V a division, the eight divisions show 4 V, too little for the
// sine's 4.8 V. At 0.1 ms a division, 600 samples span 1.2 ms, less than its 1.5 ms period. The
// case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Queries, SimMeasurementTest,
    ::testing::Values(
        MeasureCase{"SineVpp", {}, ":MEASURE:VPP? CHANNEL1", "4.800e+00"},
        MeasureCase{"SquareVmax", {}, ":MEASURE:VMAX? CHANNEL2", "8.000e-01"},
        MeasureCase{"SineFrequency", {}, ":MEASURE:FREQUENCY? CHANNEL1", "6.667e+02"},
        MeasureCase{"SquareDuty", {}, ":MEASURE:PDUTYCYCLE? CHANNEL2", "5.000e-01"},
        // The square's edge takes one sample: a fiftieth of a division.
        MeasureCase{"SquareRiseFollowsTheTimeBase", {{":TIMEBASE:SCALE", "2.000e-04"}}, ":MEASURE:RISETIME? CHANNEL2",
                    "4.000e-06"},
        MeasureCase{"ClippedTraceHasNoVoltage", {{":CHANNEL1:SCALE", "5.000e-01"}}, ":MEASURE:VPP? CHANNEL1", "****"},
        MeasureCase{"OffsetPushesItOffScreen", {{":CHANNEL2:OFFSET", "1.800e+00"}}, ":MEASURE:VMAX? CHANNEL2", "****"},
        MeasureCase{"ClippedTraceKeepsItsPeriod", {{":CHANNEL1:SCALE", "5.000e-01"}}, ":MEASURE:PERIOD? CHANNEL1",
                    "1.500e-03"},
        MeasureCase{"LessThanAPeriodOnScreen", {{":TIMEBASE:SCALE", "1.000e-04"}}, ":MEASURE:FREQUENCY? CHANNEL1",
                    "****"},
        MeasureCase{"TooFewSamplesAPeriod", {{":TIMEBASE:SCALE", "1.000e-01"}}, ":MEASURE:PERIOD? CHANNEL2", "****"},
        MeasureCase{"HiddenChannel", {{":CHANNEL2:DISPLAY", "OFF"}}, ":MEASURE:VPP? CHANNEL2", "****"},
        MeasureCase{"StoredAnswer", {{":MEASURE:VRMS CHANNEL1", "**.*"}}, ":MEASURE:VRMS? CHANNEL1", "**.*"},
        MeasureCase{"AlternateTimeBase",
                    {{":TRIGGER:MODE", "ALTERNATION"}, {":TRIGGER:ALTERNATION:TIMESCALE CHANNEL2", "2.000e-03"}},
                    ":ACQUIRE:SAMP? CHANNEL2", "2.500e+04"},
        MeasureCase{"SampleRate", {}, ":ACQUIRE:SAMP? CHANNEL1", "1.000e+05"},
        MeasureCase{"FastestSampleRate", {{":TIMEBASE:SCALE", "1.000e-09"}}, ":ACQUIRE:SAMP? CHANNEL1", "1.000e+09"},
        MeasureCase{"NoSuchChannel", {}, ":MEASURE:VPP? CHANNEL3", ""},
        MeasureCase{"NoSuchSource", {}, ":ACQUIRE:SAMP? MATH", ""}),
    [](const ::testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

}  // namespace
