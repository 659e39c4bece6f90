// Serial reads and writes over a pseudo-terminal: the test holds the master side, the
// session the slave, as with a serial instrument.
#include "link/visa_transport.h"
#include "visa_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs serial sessions over a pseudo-terminal, with the test on the master side and session_ on
// the slave. SetUp unlocks the slave, maps a resource name to its path and opens it with a short
// time-out. Bytes sent by the master have no message boundaries, so a read ends at a line feed, at
// its count or at the time-out. The remaining tests cover clearing, a closed line, unchanged
// writes and the port settings.
constexpr int kTimeoutMs = 200;

class SerialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        master_.Reset(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        ASSERT_GE(master_.get(), 0);
        // The slave cannot be opened until access is granted and the lock is removed, so both
        // calls come before viOpen.
        ASSERT_EQ(grantpt(master_.get()), 0);
        ASSERT_EQ(unlockpt(master_.get()), 0);
        // ptsname may return a static buffer that a later call overwrites, so the path is copied
        // into a string.
        slavePath_ = ptsname(master_.get());
        name_ = "ASRL" + slavePath_ + "::INSTR";
        ASSERT_TRUE(folder_.isValid());
        environment_.emplace(std::vector<std::pair<std::string, std::string>>{
            {"VARNELIGHT_SYSFS_ROOT", TempPath(folder_, "nosys")},
            {"VARNELIGHT_VISA_RESOURCES", "ASRL1::INSTR=" + slavePath_}});

        ASSERT_EQ(viOpenDefaultRM(&rm_), VI_SUCCESS);
        ASSERT_EQ(viOpen(rm_, "ASRL1::INSTR", 0, 0, &session_), VI_SUCCESS);
        ASSERT_EQ(viSetAttribute(session_, VI_ATTR_TMO_VALUE, kTimeoutMs), VI_SUCCESS);
    }
    void TearDown() override { viClose(rm_); }

    void Send(const std::string& bytes) { ASSERT_TRUE(master_.Send(bytes)); }

    QTemporaryDir folder_;
    std::optional<ScopedEnvironment> environment_;
    std::string slavePath_;
    // Carries the device path inside the resource name, unlike ASRL1, which needs the environment
    // entry.
    std::string name_;
    PeerDescriptor master_;
    ViSession rm_ = VI_NULL;
    ViSession session_ = VI_NULL;
};

// One read with its expected result; the bytes it leaves behind belong to the next step.
struct Step
{
    ViUInt32 count;
    ViStatus status;
    std::string bytes;
};

struct LineCase
{
    const char* title;
    std::string sent;
    std::vector<Step> reads;
};

TEST_F(SerialTest, ReadsEndAtTheLineFeedOrTheCount)
{
    // A line feed that arrives exactly at the count still gives VI_SUCCESS: "ABC\n" read with a
    // count of 4. VI_SUCCESS_MAX_CNT means the count was reached on some other byte.
    const LineCase cases[] = {
        {"to the line feed", "STOP\n", {{256, VI_SUCCESS, "STOP\n"}}},
        {"bytes past the line feed wait", "AB\nCD\n", {{256, VI_SUCCESS, "AB\n"}, {256, VI_SUCCESS, "CD\n"}}},
        {"to the count", "ABCDEFGH", {{4, VI_SUCCESS_MAX_CNT, "ABCD"}, {4, VI_SUCCESS_MAX_CNT, "EFGH"}}},
        {"count ending on the line feed", "ABC\n", {{4, VI_SUCCESS, "ABC\n"}}},
        {"line feed beyond the count", "ABCDEF\n", {{3, VI_SUCCESS_MAX_CNT, "ABC"}, {256, VI_SUCCESS, "DEF\n"}}},
        {"carriage return is a plain byte", "A\rB\n", {{256, VI_SUCCESS, "A\rB\n"}}},
    };
    for (const LineCase& c : cases) {
        Send(c.sent);
        for (const Step& step : c.reads) {
            const ReadResult result = ReadFrom(session_, step.count);
            EXPECT_EQ(result.status, step.status) << c.title;
            EXPECT_EQ(result.bytes, step.bytes) << c.title;
        }
    }
}

TEST_F(SerialTest, BinaryBlockWithLineFeedsReadsWholeByCount)
{
    // Three of the eight bytes are line feeds, so an ordinary read would stop after two bytes. The
    // explicit length keeps the null byte from cutting the string short.
    const std::string data("\x01\n\x02\0\n\n\x03\xff", 8);
    const std::string block = "#800000008" + data + "\n";
    // The block arrives in chunks, as over a slow line.
    std::thread line([&] {
        // The 19 bytes go out as 5, 5, 5 and 4, so the 10-byte header needs two chunks and the
        // rest must wait for the others.
        for (std::size_t at = 0; at < block.size(); at += 5) {
            Send(block.substr(at, 5));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const ReadResult header = ReadFrom(session_, 10);
    std::string rest(9, '\0');
    // Reads on past line feeds until all 9 bytes are there: the 8 data bytes and the closing line
    // feed.
    const ViStatus restStatus = VisaReadExact(session_, reinterpret_cast<unsigned char*>(rest.data()), 9);
    line.join();

    EXPECT_EQ(header.status, VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(header.bytes, "#800000008");
    EXPECT_EQ(restStatus, VI_SUCCESS);
    EXPECT_EQ(rest, data + "\n");
}

TEST_F(SerialTest, TimeOutHoldsEvenWhileBytesTrickleIn)
{
    const auto timedRead = [&] {
        const auto start = std::chrono::steady_clock::now();
        const ReadResult result = ReadFrom(session_, 256);
        return std::pair(result, std::chrono::steady_clock::now() - start);
    };
    const auto [silent, silentTime] = timedRead();
    EXPECT_EQ(silent.status, VI_ERROR_TMO);
    EXPECT_GE(silentTime, std::chrono::milliseconds(kTimeoutMs - 10));
    EXPECT_LT(silentTime, std::chrono::milliseconds(kTimeoutMs + 1000));

    // Bytes without a line feed, until the read gives up (or for much longer than the
    // time-out, should it not).
    std::atomic<bool> readEnded = false;
    std::thread line([&] {
        // Bytes come every 40 ms, well inside the 200 ms limit. If each one restarted the
        // time-out, the read would last about 75 * 40 = 3000 ms and miss the 1200 ms bound below.
        for (int i = 0; i < 75 && !readEnded; ++i) {
            Send("x");
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    const auto [trickle, trickleTime] = timedRead();
    // Stops the sender before the join, so the test need not wait for all 75 bytes.
    readEnded = true;
    line.join();
    EXPECT_EQ(trickle.status, VI_ERROR_TMO);
    // A read that times out still hands over the bytes it received.
    EXPECT_FALSE(trickle.bytes.empty());
    EXPECT_LT(trickleTime, std::chrono::milliseconds(kTimeoutMs + 1000));
}

TEST_F(SerialTest, ClosedLineIsAnError)
{
    master_.Close();
    const ReadResult result = ReadFrom(session_, 256);
    // A hang-up may show as end of data or as an I/O error, so either status is accepted.
    EXPECT_TRUE(result.status == VI_ERROR_CONN_LOST || result.status == VI_ERROR_IO) << result.status;
}

TEST_F(SerialTest, WritesGoOutUnchanged)
{
    ViUInt32 written = 0;
    // The carriage return and line feed would show any output translation by the terminal.
    const std::string line = ":RS232:BAUD 9600\r\n";
    ASSERT_EQ(WriteTo(session_, line, &written), VI_SUCCESS);
    EXPECT_EQ(written, line.size());
    std::string received(64, '\0');
    const ssize_t got = read(master_.get(), received.data(), received.size());
    ASSERT_GT(got, 0);
    received.resize(static_cast<std::size_t>(got));
    EXPECT_EQ(received, line);
}

TEST_F(SerialTest, ClearDropsWaitingBytes)
{
    Send("AB\nCD\n");
    // Both lines were sent together, so "CD\n" is waiting when the clear is called. The next read
    // must then time out.
    ASSERT_EQ(ReadFrom(session_, 256).bytes, "AB\n");
    ASSERT_EQ(viClear(session_), VI_SUCCESS);
    EXPECT_EQ(ReadFrom(session_, 256).status, VI_ERROR_TMO);
}

TEST_F(SerialTest, PortIsRaw8N1AtTheBaudSet)
{
    ASSERT_EQ(viSetAttribute(session_, VI_ATTR_ASRL_BAUD, 115200), VI_SUCCESS);
    // An unsupported rate is refused, and the speed check below shows that 115200 stays in force.
    EXPECT_EQ(viSetAttribute(session_, VI_ATTR_ASRL_BAUD, 12345), VI_ERROR_NSUP_ATTR);

    // Settings belong to the terminal and not to a descriptor, so a second one can read what the
    // session set.
    const int probe = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(probe, &settings), 0);
    close(probe);
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B115200));
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    // Without ICANON bytes are available before a line is complete, and without ECHO the
    // instrument's output is not sent back to it.
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // IXON would take flow-control bytes out of the data, and ICRNL would turn a carriage return
    // into a line feed.
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
}

TEST_F(SerialTest, TtyPathNameOpensWithoutAnEntry)
{
    ViSession direct = VI_NULL;
    // The environment lists just ASRL1, so this open has to take the path from the name. session_
    // has the same terminal open but does not read, so the line goes to the new session.
    ASSERT_EQ(viOpen(rm_, name_.c_str(), 0, 0, &direct), VI_SUCCESS);
    Send("HELLO\n");
    EXPECT_EQ(ReadFrom(direct, 256).bytes, "HELLO\n");
}

} // namespace
