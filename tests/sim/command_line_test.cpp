// The command-line grammar of the simulated instrument and the signals it produces.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "sim/command_line.h"
#include "sim/instrument_commands.h"
#include "sim/signal_pictures.h"

namespace {

// Checks the simulated instrument in two layers: how a text line is split into header, query flag
// and parameters, and which bytes a waveform query answers with. The parser tests need no state,
// while the signal test builds an instrument state and sends queries through ExecuteCommand. The
// firmware string links the two signal tests, because the offset it yields bounds the samples. The
// header comes back in capitals, a final carriage return is dropped, and one space ends the
// header, so a second one stays in the parameters.
TEST(CommandLineTest, SplitsHeaderQueryMarkAndParameters) {
  const struct {
    const char* line;
    const char* header;
    bool query;
    const char* parameters;
  } cases[] = {
      {":KEY:LOCK ENABLE", ":KEY:LOCK", false, "ENABLE"},
      {":WAVEFORM:DATA? CHANNEL1", ":WAVEFORM:DATA", true, "CHANNEL1"},
      {"*IDN?", "*IDN", true, ""},
      {":trigger:status?\r", ":TRIGGER:STATUS", true, ""},
      {":RS232:BAUD 9600", ":RS232:BAUD", false, "9600"},
      {":TRIGGER:ALTERNATION:SOURCE  CHANNEL2", ":TRIGGER:ALTERNATION:SOURCE", false, " CHANNEL2"},
      {":LA:POSITION 1,2", ":LA:POSITION", false, "1,2"},
      {":RUN", ":RUN", false, ""},
      {":KEY:+FUNCTION 2", ":KEY:+FUNCTION", false, "2"},
      {":KEY:-FUNCTION", ":KEY:-FUNCTION", false, ""},
  };
  for (const auto& c : cases) {
    const std::optional<CommandLine> command = ParseCommandLine(c.line);
    // Stops the test before the lines below read through an empty optional.
    ASSERT_TRUE(command) << c.line;
    EXPECT_EQ(command->header, c.header) << c.line;
    EXPECT_EQ(command->query, c.query) << c.line;
    EXPECT_EQ(command->parameters, c.parameters) << c.line;
  }
}

TEST(CommandLineTest, RefusesLinesThatAreNoCommand) {
  // A plus or minus sign may only open a word after a colon, with letters behind it, so FUNCTION+
  // and a lone + are refused.
  for (const char* line : {"", "IDN?", ":", "*", "?", ":A::B", ":A:", "::A", ":A?B", ":A??",
                           " :RUN", "* IDN?", ":KEY-LOCK ENABLE", "*I:DN?",
                           ":KEY:FUNCTION+", ":KEY:+", "*+IDN?"}) {
    EXPECT_FALSE(ParseCommandLine(line)) << '"' << line << '"';
  }
}

TEST(SignalPicturesTest, SampleOffsetFollowsTheFirmware) {
  const struct {
    const char* firmware;
    int offset;
  } cases[] = {{"01.02.22", 25}, {"03.03.01", 25}, {"03.03.02", 0},
               {"03.08.02", 0},  {"03.04.01.SP2", 0}, {"garbled", 25}};
  // The offset changes between 03.03.01 and 03.03.02; a suffix such as SP2 does no harm, and
  // unreadable text counts as old firmware.
  for (const auto& c : cases) {
    EXPECT_EQ(SampleOffsetForFirmware(c.firmware), c.offset) << c.firmware;
  }
}

TEST(SignalPicturesTest, ChannelsStayOnScreenAndLookLikeTheirSignals) {
  // One firmware for each offset: samples must lie in 0 to 199 for the first and 25 to 224 for the
  // second.
  for (const char* firmware : {"03.08.02", "01.02.22"}) {
    SimConfig config;
    config.firmware = firmware;
    InstrumentState state = MakeInstrumentState(config);
    const int offset = SampleOffsetForFirmware(firmware);
    const auto samples = [&state](const char* source) {
      const CommandOutcome outcome = ExecuteCommand(state, std::string(":WAVEFORM:DATA? ") + source);
      // Bytes are compared unsigned, since 224 would be negative in a signed char. A missing reply
      // becomes an empty vector, which the size check then reports.
      return outcome.reply ? std::vector<std::uint8_t>(outcome.reply->data.begin(), outcome.reply->data.end())
                           : std::vector<std::uint8_t>();
    };
    const std::vector<std::uint8_t> sine = samples("CHANNEL1");
    const std::vector<std::uint8_t> square = samples("CHANNEL2");
    for (const auto* trace : {&sine, &square}) {
      // Must come before minmax_element is dereferenced, as an empty trace has no lowest or
      // highest sample.
      ASSERT_EQ(trace->size(), 600u);
      const auto [low, high] = std::minmax_element(trace->begin(), trace->end());
      EXPECT_GE(*low, offset);
      EXPECT_LE(*high, offset + 199);
    }
    // Counting distinct values tells the shapes apart: a sine passes through many levels, a square
    // has exactly two.
    EXPECT_GT(std::set<std::uint8_t>(sine.begin(), sine.end()).size(), 50u);
    EXPECT_EQ(std::set<std::uint8_t>(square.begin(), square.end()).size(), 2u);
    EXPECT_FALSE(ExecuteCommand(state, ":WAVEFORM:DATA? CHANNEL3").reply);
  }
}

}  // namespace
