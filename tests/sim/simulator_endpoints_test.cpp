// The simulator over its three real endpoints: identification, the settings store, block
// framing, the screen image, unknown commands and the command log.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "sim/signal_pictures.h"
#include "sim/simulator.h"
#include "sim_client.h"

namespace {

// Runs each test once per transport. The order of the members matters: the client's initialiser
// uses the folder and the simulator, and destruction runs backwards, so the client disconnects
// before the simulator goes and the folder is removed last.
class SimulatorEndpointTest : public ::testing::TestWithParam<Transport> {
 protected:
  TempFolder folder;
  Simulator simulator;
  SimClient client{simulator, GetParam(), folder.Path() + "/sim.sock"};

  // Expects a single text reply. A block has to go through QueryBlock, because its data may
  // contain line feeds and its framing depends on the transport.
  std::optional<std::string> Query(const std::string& line) {
    client.Send(line);
    return client.ReadText();
  }
  std::optional<std::string> QueryBlock(const std::string& line) {
    client.Send(line);
    return client.ReadBlock();
  }
};

TEST_P(SimulatorEndpointTest, IdentifiesAsAnAcceptedColourModelWithLogicAnalyser) {
  const std::optional<std::string> reply = Query("*IDN?");
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, "TAMSK TECHNOLOGIES,QX4202CD,QX4400SIM,03.08.02\n");
  EXPECT_EQ(reply->substr(0, 22), "TAMSK TECHNOLOGIES,QX4");
  // The maker's name and its comma take 19 characters, so the model starts at index 19 and its
  // seventh character is at 19 + 6 = 25.
  EXPECT_EQ((*reply)[25], 'C');  // seventh character of the model field: colour screen
}

TEST_P(SimulatorEndpointTest, SetCommandsChangeWhatQueriesReturn) {
  client.Send(":CHANNEL1:SCALE 2.00V");
  EXPECT_EQ(Query(":CHANNEL1:SCALE?"), "2.000e+00\n");  // in the instrument's own form
  EXPECT_EQ(Query(":channel1:scale?"), "2.000e+00\n");  // headers are not case-sensitive
  // The store holds the bare value; the line feed belongs to the reply.
  EXPECT_EQ(simulator.Setting(":CHANNEL1:SCALE"), "2.000e+00");

  EXPECT_EQ(Query(":TRIGGER:STATUS?"), "RUN\n");
  // Changes the state from the test's side without a command, and the next query must report it.
  simulator.SetSetting(":TRIGGER:STATUS", "STOP");
  EXPECT_EQ(Query(":TRIGGER:STATUS?"), "STOP\n");
  client.Send(":RUN");
  EXPECT_EQ(Query(":TRIGGER:STATUS?"), "RUN\n");

  client.Send(":KEY:LOCK ENABLE");
  // A refused command sends no reply, so the query that follows is what shows that the lock was
  // kept.
  client.Send(":KEY:LOCK SIDEWAYS");  // not a lock state: refused, the lock stays
  EXPECT_EQ(Query(":KEY:LOCK?"), "ENABLE\n");

  EXPECT_EQ(Query(":RS232:BAUD?"), "9600\n");
  client.Send(":RS232:BAUD 19200");
  // The refusal must leave the rate just set, 19200, and not fall back to the initial 9600.
  client.Send(":RS232:BAUD 115200");  // not one of the port's rates: refused
  EXPECT_EQ(Query(":RS232:BAUD?"), "19200\n");
}

TEST_P(SimulatorEndpointTest, AnswersWaveformQueriesWithWholeBlocks) {
  const struct {
    const char* source;
    std::size_t samples;
  } cases[] = {{"CHANNEL1", 600}, {"CHANNEL2", 600}, {"MATH", 600},
               {"FFT", 600},      {"DIGITAL", 600},  {"XY", 1024}};
  for (const auto& c : cases) {
    const std::optional<std::string> data = QueryBlock(std::string(":WAVEFORM:DATA? ") + c.source);
    // Ends the test on a missing block, as the next line dereferences it.
    ASSERT_TRUE(data) << c.source;
    EXPECT_EQ(data->size(), c.samples) << c.source;
  }
  // Nothing is left over after the blocks: the next text reply is the identification.
  EXPECT_EQ(Query("*IDN?")->substr(0, 18), "TAMSK TECHNOLOGIES");
}

TEST_P(SimulatorEndpointTest, DrawsAScreenImageOfOneBytePerPixel) {
  const std::optional<std::string> image = QueryBlock(":LCD:DATA?");
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size(), 74880u);
  // Reduces the image to its distinct byte values, so the checks below ask only whether a colour
  // occurs, not where.
  const std::set<char> colours(image->begin(), image->end());
  EXPECT_TRUE(colours.count(static_cast<char>(GraticuleColour)));
  EXPECT_TRUE(colours.count(static_cast<char>(Ch1TraceColour)));
  EXPECT_TRUE(colours.count(static_cast<char>(Ch2TraceColour)));
  EXPECT_TRUE(colours.count(0));
}

TEST_P(SimulatorEndpointTest, LeavesUnknownCommandsUnansweredButLogged) {
  // The lines fail in different ways: among them are an unknown header, a known header with a
  // source that does not exist, a missing asterisk, an empty header part and an empty line.
  const char* lines[] = {":NO:SUCH:HEADER?", ":WAVEFORM:DATA? CHANNEL9", "IDN?", ":A::B 1",
                         ":CLEARLY", ""};
  for (const char* line : lines) {
    client.Send(line);
  }
  // One wait covers all the lines, since a reply to any of them would end the silence.
  EXPECT_TRUE(client.StaysQuiet());
  EXPECT_EQ(Query("*IDN?")->substr(0, 18), "TAMSK TECHNOLOGIES");
  const std::vector<ReceivedCommand> received = simulator.Received();
  // The extra entry is the identification query above, which must be the last one and understood.
  ASSERT_EQ(received.size(), std::size(lines) + 1);
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    EXPECT_EQ(received[i].text, lines[i]);
    EXPECT_FALSE(received[i].understood) << lines[i];
  }
  EXPECT_TRUE(received.back().understood);
}

TEST_P(SimulatorEndpointTest, LogsEveryCommandInOrderWithItsTime) {
  const std::vector<std::string> lines = {":KEY:LOCK ENABLE", "*IDN?", ":STOP",
                                          ":TRIGGER:STATUS?", ":WAVEFORM:DATA? CHANNEL2"};
  for (const std::string& line : lines) {
    client.Send(line);
  }
  // Three of the five commands answer: two with text, then one with a block. Reading them in that
  // order makes sure the last command has been handled before the log is fetched.
  client.ReadText();
  client.ReadText();
  client.ReadBlock();
  const std::vector<ReceivedCommand> received = simulator.Received();
  ASSERT_EQ(received.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(received[i].text, lines[i]);
    if (i > 0) {
      // Equal times are allowed, as two commands can fall within one tick of the clock.
      EXPECT_LE(received[i - 1].time, received[i].time);
    }
  }
  simulator.ClearReceived();
  EXPECT_TRUE(simulator.Received().empty());
}

// Relies on the acquisition running from the start; a stopped one would repeat the same picture.
TEST_P(SimulatorEndpointTest, MovesTheTraceBetweenSnapshots) {
  const std::optional<std::string> first = QueryBlock(":WAVEFORM:DATA? CHANNEL1");
  const std::optional<std::string> second = QueryBlock(":WAVEFORM:DATA? CHANNEL1");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  const std::optional<std::string> firstScreen = QueryBlock(":LCD:DATA?");
  const std::optional<std::string> secondScreen = QueryBlock(":LCD:DATA?");
  ASSERT_TRUE(firstScreen && secondScreen);
  EXPECT_NE(*firstScreen, *secondScreen);
}

INSTANTIATE_TEST_SUITE_P(Transports, SimulatorEndpointTest,
                         ::testing::Values(Transport::Usb, Transport::VisaSerial,
                                           Transport::LengthPrefixed),
                         [](const auto& info) { return TransportName(info.param); });

TEST(SimulatorUsbTest, SendsEachReplyAsOnePacket) {
  TempFolder folder;
  Simulator simulator;
  SimClient client(simulator, Transport::Usb, folder.Path() + "/sim.sock");
  client.Send(":WAVEFORM:DATA? CHANNEL1");
  const std::optional<std::string> packet = client.ReadRaw(0);
  ASSERT_TRUE(packet);
  // 10 header bytes, 600 samples and a line feed.
  EXPECT_EQ(packet->size(), 611u);
  EXPECT_EQ(packet->substr(0, 10), "#800000600");
  client.Send(":LCD:DATA?");
  // The same framing around a screen: 74880 + 11 = 74891 bytes in one packet.
  EXPECT_EQ(client.ReadRaw(0)->size(), 74891u);
  EXPECT_EQ(simulator.ResourceEntry(),
            "USB0::0x5345::0x4400::QX4400SIM::INSTR=" + folder.Path() + "/sim.sock");
}

TEST(SimulatorUsbTest, TakesTheNextConnectionWhenOneCloses) {
  TempFolder folder;
  Simulator simulator;
  SimClient client(simulator, Transport::Usb, folder.Path() + "/sim.sock");
  for (int round = 0; round < 3; ++round) {
    // Closes the old connection before opening the next. The one made by the constructor is
    // dropped in the first round without having sent anything.
    client.Reconnect();
    client.Send("*IDN?");
    EXPECT_TRUE(client.ReadText()) << round;
  }
}

TEST(SimulatorConfigTest, ReportsTheConfiguredIdentityAndSampleCount) {
  TempFolder folder;
  SimConfig config;
  config.model = "VR5062MK";
  config.firmware = "03.03.01";
  config.serialNumber = "SN0042";
  config.waveformPoints = 1024;
  Simulator simulator(config);
  // The path is not used here, because a serial client takes its terminal from the simulator.
  SimClient client(simulator, Transport::LengthPrefixed, folder.Path() + "/unused");
  client.Send("*IDN?");
  EXPECT_EQ(client.ReadText(), "TAMSK TECHNOLOGIES,VR5062MK,SN0042,03.03.01\n");
  client.Send(":WAVEFORM:DATA? CHANNEL1");
  const std::optional<std::string> data = client.ReadBlock();
  ASSERT_TRUE(data);
  ASSERT_EQ(data->size(), 1024u);
  // Firmware up to 03.03.01 raises every sample row 0..199 by 25.
  const auto [low, high] = std::minmax_element(data->begin(), data->end(), [](char a, char b) {
    // Compares as unsigned: where char is signed, 224 would be -32 and pass for the lowest sample.
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  // Row 0 becomes 25 and row 199 becomes 224, so every raised sample lies between the two.
  EXPECT_GE(static_cast<unsigned char>(*low), 25);
  EXPECT_LE(static_cast<unsigned char>(*high), 224);
  EXPECT_EQ(simulator.ResourceEntry(), "");  // the program's own framing is no VISA resource
}

}  // namespace
