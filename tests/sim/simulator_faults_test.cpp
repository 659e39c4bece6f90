// The simulator's fault injection over each real endpoint, and stopping it cleanly while
// clients are connected or replies wait unread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "sim/simulator.h"
#include "sim_client.h"

namespace {

// An empty text has no digit either, so the garble test checks the length of the header before it
// trusts this answer.
bool HasDigit(const std::string& text) {
  return text.find_first_of("0123456789") != std::string::npos;
}

class SimulatorFaultTest : public ::testing::TestWithParam<Transport> {
 protected:
  // The order of these members matters: the client is built from the folder's path and the
  // simulator, so both must exist first, and it is destroyed before them.
  TempFolder folder;
  Simulator simulator;
  SimClient client{simulator, GetParam(), folder.Path() + "/sim.sock"};

  // The link answers again, in step: the next reply is the identification.
  void ExpectBackInStep() {
    // The fault goes first, or it would act on the query below as well. A reply left over from
    // before would be read in place of the identification and fail the prefix check.
    simulator.SetFault(Fault::None);
    client.Send("*IDN?");
    const std::optional<std::string> reply = client.ReadText();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->substr(0, 18), "TAMSK TECHNOLOGIES");
  }
};

TEST_P(SimulatorFaultTest, SilentLogsCommandsButAnswersNothing) {
  simulator.SetFault(Fault::Silent);
  client.Send("*IDN?");
  client.Send(":WAVEFORM:DATA? CHANNEL1");
  client.Send(":STOP");
  // Silence is checked once for all three commands, so a late reply to either query would show up
  // here.
  EXPECT_TRUE(client.StaysQuiet());
  const std::vector<ReceivedCommand> received = simulator.Received();
  // The count is asserted, not just expected, because the next check indexes into the list.
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[1].text, ":WAVEFORM:DATA? CHANNEL1");
  EXPECT_EQ(simulator.Setting(":TRIGGER:STATUS"), "STOP");  // the instrument still obeys
  ExpectBackInStep();
}

TEST_P(SimulatorFaultTest, GarbleGivesTextWithoutDigitsAndBlockHeadersWithoutALength) {
  simulator.SetFault(Fault::Garble);
  client.Send(":CHANNEL1:SCALE?");  // "1.00V" when not garbled
  const std::optional<std::string> text = client.ReadText();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->back(), '\n');
  EXPECT_FALSE(HasDigit(*text));

  client.Send(":WAVEFORM:DATA? CHANNEL1");
  // The garbled header depends on the framing. Length-prefixed links send four 0xFF bytes where
  // the length belongs; the others keep "#8" and fill its eight length places with characters that
  // are not digits, 2 + 8 = 10 bytes.
  if (GetParam() == Transport::LengthPrefixed) {
    EXPECT_EQ(client.ReadRaw(4), std::string(4, '\xFF'));
  } else {
    const std::optional<std::string> header = client.ReadRaw(10);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->size(), 10u);
    EXPECT_EQ(header->substr(0, 2), "#8");
    EXPECT_FALSE(HasDigit(header->substr(2)));
  }
  // No block data may follow the garbled header, in either framing.
  EXPECT_TRUE(client.StaysQuiet());
  ExpectBackInStep();
}

TEST_P(SimulatorFaultTest, OverLongStretchesTextRepliesOnly) {
  simulator.SetFault(Fault::OverLong);
  client.Send(":TRIGGER:STATUS?");
  const std::optional<std::string> text = client.ReadText();
  ASSERT_TRUE(text);
  // The size counts the closing line feed. The reply still starts with the real status, so the
  // stretch comes after it.
  EXPECT_GT(text->size(), 256u);
  EXPECT_EQ(text->substr(0, 3), "RUN");
  EXPECT_EQ(text->back(), '\n');
  client.Send(":WAVEFORM:DATA? CHANNEL2");
  const std::optional<std::string> block = client.ReadBlock();
  ASSERT_TRUE(block);
  // The block keeps its 600 bytes although the fault is still set.
  EXPECT_EQ(block->size(), 600u);
}

TEST_P(SimulatorFaultTest, DropLinkHangsUpAfterTheNextCommandOnce) {
  // Taken before the drop, since a hang-up gives the serial link a new path to compare with this
  // one.
  const std::string serialPath = simulator.SerialPath();
  simulator.SetFault(Fault::DropLink);
  client.Send(":STOP");
  EXPECT_TRUE(client.SeesHangUp());
  if (GetParam() != Transport::Usb) {
    EXPECT_NE(simulator.SerialPath(), serialPath);
  }
  // The fault clears itself once it has struck. This has to be checked before ExpectBackInStep,
  // which sets None itself.
  EXPECT_EQ(simulator.CurrentFault(), Fault::None);
  ASSERT_EQ(simulator.Received().size(), 1u);
  EXPECT_EQ(simulator.Received()[0].text, ":STOP");
  client.Reconnect();
  ExpectBackInStep();
}

TEST_P(SimulatorFaultTest, DropLinkAtHangsUpAfterTheChosenCommandOnly) {
  // The name is given without its argument and still matches ":CHANNEL1:SCALE 1.00V" below, while
  // the offset command and the identification query pass.
  simulator.DropLinkAt(":CHANNEL1:SCALE");
  client.Send(":CHANNEL1:OFFSET 0.00MV");
  client.Send("*IDN?");
  // A reply here shows that the link outlived the two commands before the chosen one.
  ASSERT_TRUE(client.ReadText());
  client.Send(":CHANNEL1:SCALE 1.00V");
  EXPECT_TRUE(client.SeesHangUp());
  ASSERT_EQ(simulator.Received().size(), 3u);
  // The chosen command was obeyed before the link went.
  EXPECT_EQ(simulator.Setting(":CHANNEL1:SCALE"), "1.000e+00");
  client.Reconnect();
  // The same command again, now without a hang-up: the trigger was used up by the first match.
  client.Send(":CHANNEL1:SCALE 2.00V");
  ExpectBackInStep();
}

INSTANTIATE_TEST_SUITE_P(Transports, SimulatorFaultTest,
                         ::testing::Values(Transport::Usb, Transport::VisaSerial,
                                           Transport::LengthPrefixed),
                         [](const auto& info) { return TransportName(info.param); });

// A shaped reply over the program's own serial framing: its pieces with their gaps, a text
// without its line feed and a block with more bytes than it announces; each shape serves one
// reply.
TEST(SimulatorShapeTest, ShapesTheNextReplyToItsCommandOnce) {
  TempFolder folder;
  Simulator simulator;
  SimClient client{simulator, Transport::LengthPrefixed, folder.Path() + "/sim.sock"};
  simulator.SetSetting(":WAVEFORM:DATA CHANNEL1", "abcdef");

  ReplyShape split;
  // Cuts are offsets into the whole framed reply, length included. Four length bytes and "abcdef"
  // make 10 bytes, so cuts at 2 and 5 give pieces of 2, 3 and 5 bytes.
  split.cuts = {2, 5};
  // The gap must outlast the wait in StaysQuiet, or the next piece would arrive during it and fail
  // the check.
  split.gap = std::chrono::milliseconds(600);
  simulator.ShapeReply(":WAVEFORM:DATA? CHANNEL1", split);
  client.Send(":WAVEFORM:DATA? CHANNEL1");
  // The explicit size keeps the NUL byte, at which a plain literal would end.
  EXPECT_EQ(client.ReadRaw(2), std::string("\x06\x00", 2));
  EXPECT_TRUE(client.StaysQuiet());
  // The literal is split before "a" because \x00a would be read as a single hex escape.
  EXPECT_EQ(client.ReadRaw(3), std::string("\x00\x00" "a", 3));
  EXPECT_TRUE(client.StaysQuiet());
  EXPECT_EQ(client.ReadRaw(5), "bcdef");

  ReplyShape longer;
  longer.extraBytes = 3;
  simulator.ShapeReply(":WAVEFORM:DATA? CHANNEL1", longer);
  client.Send(":WAVEFORM:DATA? CHANNEL1");
  // The length still announces 6 while 9 data bytes arrive: 4 + 6 + 3 = 13, the extra ones being
  // 0x55.
  EXPECT_EQ(client.ReadRaw(13), std::string("\x06\x00\x00\x00" "abcdef\x55\x55\x55", 13));

  ReplyShape unended;
  unended.withoutLineFeed = true;
  simulator.ShapeReply(":TIMEBASE:FORMAT?", unended);
  client.Send(":TIMEBASE:FORMAT?");
  EXPECT_EQ(client.ReadRaw(3), "Y-T");
  EXPECT_TRUE(client.StaysQuiet());
  // Asked again without a shape, the reply has its line feed back.
  client.Send(":TIMEBASE:FORMAT?");
  EXPECT_EQ(client.ReadText(), "Y-T\n");
}

// A fixture of its own, so that these tests can run over a shorter list of transports than the
// fault tests.
class SimulatorStopTest : public ::testing::TestWithParam<Transport> {};

TEST_P(SimulatorStopTest, StopsWhileRepliesWaitUnreadAndHangsUpItsClients) {
  TempFolder folder;
  const std::string socketPath = folder.Path() + "/sim.sock";
  Simulator simulator;
  SimClient client(simulator, GetParam(), socketPath);
  // Far more screen images than any socket or terminal buffer holds: the simulator is
  // left blocked in a write when it is told to stop.
  for (int i = 0; i < 40; ++i) {
    client.Send(":LCD:DATA?");
  }
  simulator.Stop();
  // A second stop must return quietly, as the destructor may also meet a simulator that is already
  // stopped.
  simulator.Stop();
  struct stat info {};
  EXPECT_NE(lstat(socketPath.c_str(), &info), 0);
  // Drain what was sent before the stop; the end of the link follows.
  while (client.ReadRaw(1)) {
  }
  // Only meaningful after the drain, when no unread bytes are left ahead of the hang-up.
  EXPECT_TRUE(client.SeesHangUp());
}

INSTANTIATE_TEST_SUITE_P(Transports, SimulatorStopTest,
                         ::testing::Values(Transport::Usb, Transport::VisaSerial),
                         [](const auto& info) { return TransportName(info.param); });

TEST(SimulatorLifetimeTest, DestructorStopsAConnectedSimulator) {
  TempFolder folder;
  const std::string socketPath = folder.Path() + "/sim.sock";
  {
    Simulator simulator;
    SimClient usb(simulator, Transport::Usb, socketPath);
    // A serial endpoint is opened beside the connected socket, so the destructor has both to
    // close. Stop is never called here; the end of this block does the work.
    simulator.OpenSerial(SerialFraming::VisaSerial);
    usb.Send("*IDN?");
    ASSERT_TRUE(usb.ReadText());
  }
  struct stat info {};
  EXPECT_NE(lstat(socketPath.c_str(), &info), 0);
}

TEST(SimulatorLifetimeTest, RefusesAPathThatIsNotASocketAndLeavesItAlone) {
  TempFolder folder;
  const std::string path = folder.Path() + "/precious";
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  Simulator simulator;
  // A plain file already holds the path. Listening must throw instead of replacing it, and the
  // lstat below finds the file still there.
  EXPECT_THROW(simulator.ListenUsb(path), std::runtime_error);
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0);
}

}  // namespace
