// The program's own serial transport: the send pause, the assembly of text replies and
// length-prefixed blocks from their pieces, and, over a real pseudo-terminal served by the
// simulator with the length framing, queries, connection, disconnection and the failures.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/timeout_tick.h"
#include "link/command_layer.h"
#include "link/link_state.h"
#include "serial_instrument_test.h"

namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// One text serves each failure to open the port, whether the device or the baud rate is at fault.
const QString InvalidPort = "Invalid port number!";

// Builds the array byte by byte because a length prefix holds zero bytes, at which a C string
// would end.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// A reply about to arrive: the state a send leaves.
void StartReply(bool binary)
{
    // The received count is not reset here, yet the tests expect it to start anew for each reply,
    // so the cleared started flag has to be enough for the receiver.
    SerialReplyText.clear();
    SerialReplyStarted = false;
    SerialBinaryMode = binary;
    // The receiver lowers this flag when the reply is complete; the tests below read it as their
    // sign of completeness.
    SerialReplyPending = true;
}

// A character takes 30000 / baud milliseconds, held to at least 3, and the product with the
// character count is rounded, halves to even. At 9600 baud, 3.125 * 5 = 15.625 gives 16. At 38400,
// 0.78 is raised to 3 before multiplying, so five characters give 15 and not 4.
TEST(SerialPause, IsTheCharacterTimeOfTheBaudRateAtLeastThreeMilliseconds)
{
    const struct {
        int baud;
        int characters;
        int pauseMs;
    } cases[] = {
        {9600, 5, 16},   // ":RUN" and its line feed: 15.625 ms
        {38400, 1, 3},   // 0.78 ms a character is held to 3
        {38400, 5, 15},
        {19200, 4, 12},
        {4800, 2, 12},   // 12.5 ms: the half goes to the even neighbour
        {2400, 3, 38},   // 37.5 ms: likewise, up
        {300, 1, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SerialPauseMs(c.baud, c.characters), c.pauseMs) << c.baud << " baud, " << c.characters;
}

// Port numbers count from 1 and tty numbers from 0, so port 16 is ttyS15. Port 0 has no device and
// gives the empty text.
TEST(SerialPortDevice, IsTheNumberedTtyUnlessTheEnvironmentNamesAnother)
{
    EXPECT_EQ(SerialPortDevice(1), "/dev/ttyS0");
    EXPECT_EQ(SerialPortDevice(16), "/dev/ttyS15");
    EXPECT_EQ(SerialPortDevice(0), "");
    setenv("VARNELIGHT_COM2", "/dev/ttyUSB0", 1);
    EXPECT_EQ(SerialPortDevice(2), "/dev/ttyUSB0");
    // The environment belongs to the whole process, so the override must go before other tests ask
    // for this port.
    unsetenv("VARNELIGHT_COM2");
}

TEST(SerialReceive, TextInPiecesEndsAtItsLineFeed)
{
    const struct {
        const char* name;
        std::vector<QByteArray> pieces;
        bool complete;
        QString text;
        // Bytes counted without the line feed: "STOP\nXY" gives 4 + 2 = 6, since the rest is
        // counted although it is kept out of the text.
        int count;
    } cases[] = {
        {"split inside the word", {"ST", "OP\n"}, true, "STOP", 4},
        {"rest after the line feed", {"STOP\nXY"}, true, "STOP", 6},
        {"no line feed", {"ST", "OP"}, false, "STOP", 4},
    };
    for (const auto& c : cases) {
        StartReply(false);
        for (const QByteArray& piece : c.pieces)
            SerialDataReceived(piece);
        EXPECT_EQ(!SerialReplyPending, c.complete) << c.name;
        EXPECT_EQ(SerialReplyText, c.text) << c.name;
        EXPECT_EQ(SerialReceivedCount, c.count) << c.name;
    }
}

// The first four bytes give the length, lowest byte first, and may be split anywhere. The reply
// completes when the data count equals that length: after 6 announced bytes it is done, while 7
// arriving at once leave it pending.
TEST(SerialReceive, BlockCompletesWhenItsAnnouncedLengthHasCome)
{
    const struct {
        const char* name;
        std::vector<QByteArray> pieces;
        bool complete;
    } cases[] = {
        {"prefix whole", {Bytes({6, 0, 0, 0, 1, 2}), Bytes({3, 4, 5, 6})}, true},
        {"prefix split", {Bytes({6, 0}), Bytes({0, 0, 1, 2, 3}), Bytes({4, 5, 6})}, true},
        {"prefix byte by byte", {Bytes({6}), Bytes({0}), Bytes({0}), Bytes({0}), Bytes({1, 2, 3, 4, 5, 6})}, true},
        {"more than announced", {Bytes({6, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7})}, false},
        {"not yet all", {Bytes({6, 0, 0, 0, 1, 2, 3})}, false},
    };
    for (const auto& c : cases) {
        StartReply(true);
        for (const QByteArray& piece : c.pieces)
            SerialDataReceived(piece);
        EXPECT_EQ(!SerialReplyPending, c.complete) << c.name;
        // Holds for incomplete rows too, since each row delivers its whole prefix.
        EXPECT_EQ(SerialBlockLength, 6) << c.name;
        // Data starts at index 0, so the prefix is not stored with it.
        for (int i = 0; i < 6 && c.complete; ++i)
            EXPECT_EQ(SerialBlockBytes[i], i + 1) << c.name;
    }
}

TEST(SerialReceive, RepliesBeyondTheBufferAreCountedButNotStored)
{
    constexpr int Length = 70000;
    StartReply(true);
    // 70000 is 112 + 17 * 256 + 1 * 65536, so the prefix bytes are 112, 17, 1 and 0.
    SerialDataReceived(Bytes({Length & 0xFF, (Length >> 8) & 0xFF, Length >> 16, 0}));
    const QByteArray data(1000, '\x5A');
    // Seventy pieces of 1000 bytes land exactly on the announced length, which completion needs.
    for (int sent = 0; sent < Length; sent += data.size())
        SerialDataReceived(data);
    EXPECT_FALSE(SerialReplyPending);
    // This count includes the four prefix bytes, whereas SerialBlockCount leaves them out.
    EXPECT_EQ(SerialReceivedCount, Length + 4);
    EXPECT_EQ(SerialBlockCount(), Length);
    EXPECT_EQ(SerialBlockBytes[SerialBlockLast], 0x5A);

    StartReply(false);
    SerialDataReceived(QByteArray(Length, 'a'));
    EXPECT_TRUE(SerialReplyPending);
    // The line feed must still end the reply when the text is already full. The "b" is counted but
    // not stored, hence Length + 1 below and a text held to SerialBlockLast + 1 characters.
    SerialDataReceived("b\n");
    EXPECT_FALSE(SerialReplyPending);
    EXPECT_EQ(SerialReplyText.size(), SerialBlockLast + 1);
    EXPECT_EQ(SerialReceivedCount, Length + 1);
}

class SerialLink : public SerialInstrumentTest {};

TEST_F(SerialLink, QueryReturnsTheReplyWithoutItsLineFeedAndCommandsArriveInOrder)
{
    ConnectSerial();
    sim->SetSetting(":TRIGGER:STATUS", "STOP");
    SendCommand(":KEY:LOCK ENABLE");
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "STOP");
    EXPECT_EQ(ReceivedTexts(), (Texts{":KEY:LOCK ENABLE", ":TRIGGER:STATUS?"}));
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(SerialLink, ReplyInPiecesIsAssembled)
{
    ConnectSerial();
    sim->SetSetting(":TRIGGER:STATUS", "STOP");
    ReplyShape split;
    // Cuts "STOP\n" after two bytes, so "ST" arrives 300 ms before "OP\n" and one query has to
    // span both.
    split.cuts = {2};
    split.gap = 300ms;
    sim->ShapeReply(":TRIGGER:STATUS?", split);
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "STOP");
    EXPECT_EQ(SerialReceivedCount, 4);
}

TEST_F(SerialLink, ConnectsAndDisconnectsAsOverVisaAndKeepsThePortOpen)
{
    StartSerialSimulator();
    ConnectInstrument();
    EXPECT_TRUE(ScopeConnected);
    EXPECT_EQ(ScopeModel, "QX4202CD");
    EXPECT_EQ(lamps, (std::vector<bool>{true}));
    EXPECT_EQ(ReceivedTexts(), (Texts{":KEY:LOCK ENABLE", "*IDN?", ":MATH:DISPLAY?"}));

    DisconnectInstrument();
    EXPECT_FALSE(ScopeConnected);
    EXPECT_EQ(lamps, (std::vector<bool>{true, false}));
    EXPECT_EQ(ReceivedTexts().back(), ":KEY:LOCK DISABLE");
    // Disconnecting ends the session with the instrument but not the port, and the second
    // connection has to work with the port still open.
    EXPECT_TRUE(port->isOpen());

    sim->ClearReceived();
    ConnectInstrument();
    EXPECT_TRUE(ScopeConnected);
    EXPECT_TRUE(port->isOpen());
    EXPECT_EQ(ReceivedTexts(), (Texts{":KEY:LOCK ENABLE", "*IDN?", ":MATH:DISPLAY?"}));
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(SerialLink, RefusedFirmwareUnlocksTheKeysAndLeavesThePortOpen)
{
    SimConfig old;
    old.firmware = "01.02.21";
    StartSerialSimulator(old);
    ConnectInstrument();
    EXPECT_FALSE(ScopeConnected);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_TRUE(answerer.Messages()[0].text.contains("01.02.21"));
    // No math query appears: a refused firmware ends the exchange right after the identification.
    EXPECT_EQ(ReceivedTexts(), (Texts{":KEY:LOCK ENABLE", "*IDN?", ":KEY:LOCK DISABLE"}));
    EXPECT_TRUE(port->isOpen());
}

TEST_F(SerialLink, PortThatCannotBeOpenedEndsTheAttempt)
{
    const struct {
        const char* name;
        const char* device;
        QString baud;
    } cases[] = {
        {"no device", "/nonexistent/tty", "38400"},
        {"baud not a number", nullptr, "fast"},
        {"baud zero", nullptr, "0"},
        {"baud negative", nullptr, "-9600"},
        {"baud not whole", nullptr, "9600.5"},
    };
    for (const auto& c : cases) {
        // Comes before the overrides below, which would otherwise not outlast the setup. A row
        // with a null device leaves the port setting alone, so only its baud text is put to the
        // test.
        StartSerialSimulator();
        if (c.device)
            setenv("VARNELIGHT_COM3", c.device, 1);
        BaudRate = c.baud;
        // Messages and lamps are emptied per row so that the exact counts below refer to this
        // attempt alone.
        answerer.Clear();
        lamps.clear();
        ConnectInstrument();
        EXPECT_FALSE(ScopeConnected) << c.name;
        EXPECT_FALSE(LinkOpened) << c.name;
        EXPECT_EQ(lamps, (std::vector<bool>{false})) << c.name;
        ASSERT_EQ(answerer.Messages().size(), 1u) << c.name;
        EXPECT_EQ(answerer.Messages()[0].text, InvalidPort) << c.name;
        EXPECT_EQ(answerer.Messages()[0].title, "RS232 Init") << c.name;
        EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning) << c.name;
        EXPECT_TRUE(ReceivedTexts().empty()) << c.name;
    }
}

TEST_F(SerialLink, GonePseudoTerminalFailsTheSendAndMarksTheLinkLostWithoutHanging)
{
    ConnectSerial();
    // The simulator receives :RUN and then goes away, so the following :STOP is the send that
    // finds the link gone.
    sim->DropLinkAt(":RUN");
    SendCommand(":RUN");
    QElapsedTimer elapsed;
    elapsed.start();
    SendCommand(":STOP");
    EXPECT_FALSE(ScopeConnected);
    EXPECT_EQ(lamps, (std::vector<bool>{false}));
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].title, "RS232 Send Message");
    EXPECT_FALSE(answerer.Messages()[0].text.isEmpty());
    // Outside a connection attempt nothing more is sent or awaited.
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "");
    // The bound covers the failed send and the query after it. It lies below the four seconds a
    // text reply is awaited, so the query cannot have waited for an answer.
    EXPECT_LT(elapsed.elapsed(), 2000);
    EXPECT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(ReceivedTexts(), (Texts{":RUN"}));
}

TEST_F(SerialLink, TextWithoutLineFeedGivesTheEmptyTextAfterFourSeconds)
{
    ConnectSerial();
    ReplyShape unended;
    unended.withoutLineFeed = true;
    sim->ShapeReply(":TRIGGER:STATUS?", unended);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "");
    // One tick of slack is allowed below the nominal wait. Running out of time is not a lost link:
    // the connection stays up and no message is shown.
    EXPECT_GE(elapsed.elapsed(), SerialTextTicks * TimeOutTickMs - TimeOutTickMs);
    EXPECT_TRUE(ScopeConnected);
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(SerialLink, LateReplyNeverBecomesTheNextReply)
{
    ConnectSerial();
    sim->SetSetting(":TRIGGER:STATUS", "STOP");
    ReplyShape late;
    // Half a second longer than the four-second wait, so the first query gives up before its reply
    // is sent.
    late.delay = 4500ms;
    sim->ShapeReply(":TRIGGER:STATUS?", late);
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "");
    // The late reply comes while nothing reads the port, so it waits there for the next send.
    std::this_thread::sleep_for(1s);
    // By now about five seconds have passed and the old "STOP" lies unread in the port. The send
    // must discard it, or this query would return it in place of its own answer.
    EXPECT_EQ(QueryCommand(":TIMEBASE:FORMAT?"), "Y-T");
    // The delay applied to one reply only; the same query is now answered within its wait.
    EXPECT_EQ(QueryCommand(":TRIGGER:STATUS?"), "STOP");
}

} // namespace
