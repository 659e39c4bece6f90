// USB-like reads and writes over a seqpacket socket, against a peer made by the test.
#include "visa_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Drives VISA sessions over a local socket whose other end the test holds. SetUp listens, maps the
// resource name to the socket path, opens the session and then accepts it, so afterwards session_
// and peer_ are the two ends of one connection. Packets sent by the peer come back through
// ReadFrom, and WriteTo is checked by receiving on the peer. The socket type keeps packet
// boundaries, and the message rules tested here rest on that.
constexpr char kName[] = "USB0::0x5345::0x1234::PEER01::INSTR";
constexpr int kTimeoutMs = 200;

class SeqpacketTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        socketPath_ = TempPath(folder_, "peer.sock");
        // A seqpacket socket delivers whole packets in order, so one packet can stand for one
        // message.
        listener_.Reset(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
        ASSERT_GE(listener_.get(), 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // strcpy does not check its target, so the path must fit with its closing null.
        ASSERT_LT(socketPath_.size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, socketPath_.c_str());
        ASSERT_EQ(bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Listening has to come before viOpen. The connection then waits in the backlog, so one
        // thread can open first and accept afterwards.
        ASSERT_EQ(listen(listener_.get(), 4), 0);
        environment_.emplace(std::vector<std::pair<std::string, std::string>>{
            {"VARNELIGHT_SYSFS_ROOT", TempPath(folder_, "nosys")},
            {"VARNELIGHT_VISA_RESOURCES", std::string(kName) + "=" + socketPath_}});

        ASSERT_EQ(viOpenDefaultRM(&rm_), VI_SUCCESS);
        ASSERT_EQ(viOpen(rm_, kName, 0, 0, &session_), VI_SUCCESS);
        peer_.Reset(accept(listener_.get(), nullptr, nullptr));
        ASSERT_GE(peer_.get(), 0);
        // Keeps reads without data short, and gives the time-out test its known limit.
        ASSERT_EQ(viSetAttribute(session_, VI_ATTR_TMO_VALUE, kTimeoutMs), VI_SUCCESS);
    }
    void TearDown() override { viClose(rm_); }

    // A failed ASSERT here leaves only this helper; the failure is recorded, but the calling test
    // goes on.
    void Send(const std::string& packet) { ASSERT_TRUE(peer_.Send(packet)); }

    QTemporaryDir folder_;
    std::string socketPath_;
    std::optional<ScopedEnvironment> environment_;
    PeerDescriptor listener_;
    PeerDescriptor peer_;
    ViSession rm_ = VI_NULL;
    ViSession session_ = VI_NULL;
};

// One read: the count asked for, and the status and bytes it must give.
struct Step
{
    ViUInt32 count;
    ViStatus status;
    const char* bytes;
};

struct MessageCase
{
    const char* title;
    std::vector<std::string> packets;
    std::vector<Step> reads;
};

TEST_F(SeqpacketTest, ReadsHandOutOneMessageAtATime)
{
    // VI_SUCCESS_MAX_CNT means the count ran out with part of the message left. A count of exactly
    // 5 for "STOP\n" takes it all and is plain VI_SUCCESS. Cases share one session, so their reads
    // must use up what they send.
    const MessageCase cases[] = {
        {"whole message", {"STOP\n"}, {{256, VI_SUCCESS, "STOP\n"}}},
        {"count equal to the message", {"STOP\n"}, {{5, VI_SUCCESS, "STOP\n"}}},
        {"split keeps the rest", {"ABCDEFGH\n"}, {{3, VI_SUCCESS_MAX_CNT, "ABC"}, {3, VI_SUCCESS_MAX_CNT, "DEF"}, {256, VI_SUCCESS, "GH\n"}}},
        {"a read never crosses messages", {"ONE\n", "TWO\n"}, {{256, VI_SUCCESS, "ONE\n"}, {256, VI_SUCCESS, "TWO\n"}}},
        {"rest of a split message before the next", {"ONE\n", "TWO\n"}, {{2, VI_SUCCESS_MAX_CNT, "ON"}, {256, VI_SUCCESS, "E\n"}, {256, VI_SUCCESS, "TWO\n"}}},
    };
    for (const MessageCase& c : cases) {
        for (const std::string& packet : c.packets)
            Send(packet);
        for (const Step& step : c.reads) {
            const ReadResult result = ReadFrom(session_, step.count);
            EXPECT_EQ(result.status, step.status) << c.title;
            EXPECT_EQ(result.bytes, step.bytes) << c.title;
        }
    }
}

TEST_F(SeqpacketTest, MessagesKeepBinaryBytes)
{
    std::string block = "#800000006";
    // The length is given because the literal holds a null byte, which would otherwise end the
    // string after three bytes. The packet, not a line feed, ends the message, so the inner line
    // feeds come through.
    block += std::string("\x01\n\x02\0\n\x03", 6) + "\n";
    Send(block);
    EXPECT_EQ(ReadFrom(session_, 1035).bytes, block);
}

TEST_F(SeqpacketTest, ScreenImageComesWholeOverTwoReads)
{
    std::string image = "#800074880";
    // Multiplying by 7 runs through all 256 byte values, line feeds and nulls among them.
    for (int i = 0; i < 74880; ++i)
        image += static_cast<char>(i * 7);
    image += '\n';
    Send(image);

    // The message is 10 + 74880 + 1 = 74891 bytes. The first read takes the header, and the
    // remaining 74881 must still be there for the second.
    const ReadResult header = ReadFrom(session_, 10);
    EXPECT_EQ(header.status, VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(header.bytes, "#800074880");
    const ReadResult pixels = ReadFrom(session_, 74881);
    EXPECT_EQ(pixels.status, VI_SUCCESS);
    EXPECT_EQ(pixels.bytes, image.substr(10));
}

TEST_F(SeqpacketTest, OverlongMessageIsAnErrorAndTheNextOneReads)
{
    // Both packets are sent before anything is read, so the send buffer must have room for the
    // large one or the send could block.
    int room = 1 << 20;
    setsockopt(peer_.get(), SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    Send(std::string(150000, 'X'));
    Send("NEXT\n");
    // The overlong packet is used up by the failing read, and no part of it shows up in the next
    // one.
    EXPECT_EQ(ReadFrom(session_, 256).status, VI_ERROR_IO);
    EXPECT_EQ(ReadFrom(session_, 256).bytes, "NEXT\n");
}

TEST_F(SeqpacketTest, SilentPeerTimesOutWithinTheTimeOut)
{
    const auto start = std::chrono::steady_clock::now();
    const ReadResult result = ReadFrom(session_, 256);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.status, VI_ERROR_TMO);
    EXPECT_TRUE(result.bytes.empty());
    // The lower bound allows 10 ms for timer rounding; the upper one leaves a second for a busy
    // machine.
    EXPECT_GE(elapsed, std::chrono::milliseconds(kTimeoutMs - 10));
    EXPECT_LT(elapsed, std::chrono::milliseconds(kTimeoutMs + 1000));
}

TEST_F(SeqpacketTest, ClosedPeerIsAnErrorAfterItsLastMessage)
{
    Send("LAST\n");
    peer_.Close();
    // Data queued before the close is still delivered; the loss shows on the following read.
    EXPECT_EQ(ReadFrom(session_, 256).bytes, "LAST\n");
    EXPECT_EQ(ReadFrom(session_, 256).status, VI_ERROR_CONN_LOST);
    const ViStatus written = WriteTo(session_, ":TRIGGER:STATUS?\n");
    EXPECT_TRUE(written == VI_ERROR_CONN_LOST || written == VI_ERROR_IO) << written;
}

TEST_F(SeqpacketTest, EachWriteIsOnePacket)
{
    ViUInt32 written = 0;
    ASSERT_EQ(WriteTo(session_, "*IDN?\n", &written), VI_SUCCESS);
    EXPECT_EQ(written, 6u);
    ASSERT_EQ(WriteTo(session_, ":KEY:LOCK ENABLE\n"), VI_SUCCESS);
    char packet[256];
    // The buffer could hold both packets, so getting 6 and then 17 bytes shows that the writes
    // were not joined.
    EXPECT_EQ(recv(peer_.get(), packet, sizeof packet, 0), 6);
    EXPECT_EQ(std::string(packet, 6), "*IDN?\n");
    EXPECT_EQ(recv(peer_.get(), packet, sizeof packet, 0), 17);
    EXPECT_EQ(std::string(packet, 17), ":KEY:LOCK ENABLE\n");
}

TEST_F(SeqpacketTest, ClearDropsPendingAndHalfReadMessages)
{
    Send("FIRST\n");
    Send("SECOND\n");
    // Leaves "RST\n" of the first message held back and the second still unread, so the clear has
    // to drop both.
    ASSERT_EQ(ReadFrom(session_, 2).status, VI_SUCCESS_MAX_CNT);
    ASSERT_EQ(viClear(session_), VI_SUCCESS);
    Send("NEW\n");
    EXPECT_EQ(ReadFrom(session_, 256).bytes, "NEW\n");
}

TEST_F(SeqpacketTest, OpenFailsWhenNobodyListens)
{
    const std::string deadPath = TempPath(folder_, "dead.sock");
    // Overrides the resource list for this test while the fixture's own environment stays in
    // place. The name is listed, but its path has no socket, and that too is reported as not
    // found.
    const ScopedEnvironment dead({{"VARNELIGHT_VISA_RESOURCES", std::string(kName) + "=" + deadPath}});
    ViSession session = 5;
    EXPECT_EQ(viOpen(rm_, kName, 0, 0, &session), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(session, VI_NULL);
}

} // namespace
