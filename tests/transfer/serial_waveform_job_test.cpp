// The waveform request over the program's own serial transport, against the simulator on a
// real pseudo-terminal with the length framing: the same record as over VISA, the X-Y split,
// the system block in the record's own layout, and blocks that come too long, too large,
// split inside their prefix or not at all.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <string>
#include <vector>

#include "common/timeout_tick.h"
#include "connected_transfer.h"
#include "link/command_layer.h"
#include "link/serial_transport.h"
#include "link/system_params.h"
#include "transfer/transfer_request.h"
#include "transfer/waveform_job.h"
#include "values/reply_parsing.h"

namespace {

using namespace std::chrono_literals;

constexpr int Slot = 2;

// Makes byte values that change at each step, so a byte lost or moved by one place shows in a
// comparison. With step 7 they run 3, 10, 17 up to 255 at index 36, then wrap to 6.
std::vector<int> Pattern(int count, int step)
{
    std::vector<int> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values[static_cast<std::size_t>(i)] = (i * step + 3) % 256;
    return values;
}

// Runs the same snapshot over either transport, or receives a single block without the job around
// it. Both helpers use sim, so a test must call Connect or ConnectSerial first.
class SerialWaveformRequest : public SerialTransfer {
protected:
    // Runs the snapshot of the selected channels; returns the record and the commands sent.
    std::pair<WaveWindowRecord, std::vector<std::string>> Snapshot(bool ch1, bool ch2)
    {
        sim->SetSetting(":CHANNEL2:SCALE", "2.000e-01");
        // Clears the record so that nothing from an earlier snapshot survives. Otherwise the
        // serial run could pass on the samples the VISA run left behind.
        WaveWin[Slot] = {};
        WaveWin[Slot].SelCh1 = ch1;
        WaveWin[Slot].SelCh2 = ch2;
        EXPECT_TRUE(RequestWaveform(Slot));
        EXPECT_TRUE(answerer.Messages().empty());
        // The record is copied into the pair, so the next snapshot in the same slot does not
        // change a result already returned.
        return {WaveWin[Slot], ReceivedTexts()};
    }

    // Sends the CH1 data query and receives its block as logic bytes, which keep every byte.
    WaveSamples ReceiveRawBlock(std::int32_t& count)
    {
        // The reply's content and shape must be set on the simulator before this call, because the
        // query sets the answer going.
        SendCommand(QStringLiteral(":WAVEFORM:DATA? CHANNEL1"));
        WaveSamples bytes;
        ReceiveTraceBlock(bytes, 100, count, false, QStringLiteral("LA"), QStringLiteral("OFF"),
                          QStringLiteral("RUN"), 1024);
        return bytes;
    }
};

TEST_F(SerialWaveformRequest, FillsTheRecordAsOverVisa)
{
    const struct {
        const char* name;
        bool ch1, ch2;
    } cases[] = {{"CH1", true, false}, {"CH1 + CH2", true, true}};
    for (const auto& c : cases) {
        Connect();
        const auto [visa, visaCommands] = Snapshot(c.ch1, c.ch2);
        ConnectSerial();
        const auto [serial, serialCommands] = Snapshot(c.ch1, c.ch2);

        // The VISA run serves as the reference, so the serial transport must not add, drop or
        // reorder a command.
        EXPECT_EQ(serialCommands, visaCommands) << c.name;
        EXPECT_EQ(serial.Ch1Data, visa.Ch1Data) << c.name;
        EXPECT_EQ(serial.Ch2Data, visa.Ch2Data) << c.name;
        EXPECT_EQ(serial.Ch1Data.size(), 2049u) << c.name;
        // A block that never arrives also leaves 2049 elements, all zero, so the size alone would
        // not show that samples came in.
        EXPECT_NE(serial.Ch1Data[1], 0) << c.name;
        EXPECT_EQ(serial.Points, visa.Points) << c.name;
        EXPECT_EQ(serial.Ch2VoltDivText, visa.Ch2VoltDivText) << c.name;
        EXPECT_EQ(serial.TimeDivText, visa.TimeDivText) << c.name;
        EXPECT_EQ(serial.TriggerMode, visa.TriggerMode) << c.name;
        // The screen fields; the logic-analyser fields differ by the transport's layout.
        EXPECT_EQ(static_cast<const SystemParamScreen&>(serial.ScreenParams),
                  static_cast<const SystemParamScreen&>(visa.ScreenParams))
            << c.name;
        EXPECT_TRUE(ScopeConnected) << c.name;
    }
}

TEST_F(SerialWaveformRequest, SplitsAnXYBlockOf2048ValuesIntoBothChannels)
{
    SimConfig config;
    config.firmware = "03.01.00";
    ConnectSerial(config);
    const std::vector<int> block = Pattern(2048, 7);
    sim->SetSetting(":TIMEBASE:FORMAT", "X-Y");
    // Replaces the simulator's own X-Y block with one of 2048 values, 1024 for each channel.
    sim->SetSetting(":WAVEFORM:DATA XY", BlockBytes(block));
    WaveWin[Slot].SelCh1 = true;
    ASSERT_TRUE(RequestWaveform(Slot));
    const WaveWindowRecord& record = WaveWin[Slot];
    ASSERT_EQ(record.Ch1Data.size(), 1025u);
    ASSERT_EQ(record.Ch2Data.size(), 1025u);
    for (int i = 1; i <= 1024; ++i) {
        // Samples start at element 1, which is why 1024 of them need a size of 1025. The first
        // half of the block goes to CH1 and the second to CH2, each value lowered by 25: the first
        // byte, 3, becomes -22.
        ASSERT_EQ(record.Ch1Data[i], block[i - 1] - 25) << i;
        ASSERT_EQ(record.Ch2Data[i], block[1023 + i] - 25) << i;
    }
    // CH1 alone was selected, so the request itself must have switched CH2 on for the X-Y display.
    EXPECT_TRUE(record.XYMode && record.SelCh2);
}

TEST_F(SerialWaveformRequest, SystemBlockFillsTheRecordInItsOwnLayoutUpToItsSize)
{
    const struct {
        int length;
        bool beyondKept;
    } cases[] = {{200, false}, {80, true}};
    ConnectSerial();
    for (const auto& c : cases) {
        const std::vector<int> block = Pattern(c.length, 11);
        sim->SetSetting(":SYSTEM:DATA", BlockBytes(block));
        SystemParams = {};
        // A marker in a field that lies beyond the first 80 bytes: the 200-byte block must
        // overwrite it and the 80-byte block must leave it.
        SystemParams.LaLastColumn = 77;
        ReadSystemParameters();

        // Starts from the record as it was read and lays the block over it, so the comparison
        // covers just the bytes the block supplied. Block bytes past the record's size are
        // ignored, and the marker check deals with the part a short block does not reach.
        SystemParamRecordBytes expected = SystemParamRecordToBytes(SystemParams);
        for (std::size_t i = 0; i < std::min<std::size_t>(block.size(), expected.size()); ++i)
            expected[i] = static_cast<std::uint8_t>(block[i]);
        EXPECT_EQ(SystemParams, SystemParamRecordFromBytes(expected)) << c.length;
        EXPECT_EQ(SystemParams.LaLastColumn == 77, c.beyondKept) << c.length;
        // The low byte comes first: the pattern begins 3, 14, so the column is 3 + 256 * 14 =
        // 3587.
        EXPECT_EQ(SystemParams.FirstColumn, block[0] + 256 * block[1]) << c.length;
    }
    EXPECT_EQ(ReceivedTexts(), (std::vector<std::string>{":SYSTEM:DATA?", ":SYSTEM:DATA?"}));
}

TEST_F(SerialWaveformRequest, OddBlocksStayInsideTheBuffersAndLeaveTheNextExchangeClean)
{
    const struct {
        const char* name;
        int length;
        // Offsets at which the reply is broken into pieces. The cut at 2 falls inside the
        // four-byte length that precedes the data, so the receiver has to join the prefix across
        // two arrivals.
        std::vector<std::size_t> cuts;
    } cases[] = {
        {"larger than the buffer", 70000, {}},
        {"prefix split", 600, {2, 300}},
    };
    ConnectSerial();
    for (const auto& c : cases) {
        const std::vector<int> block = Pattern(c.length, 5);
        sim->SetSetting(":WAVEFORM:DATA CHANNEL1", BlockBytes(block));
        ReplyShape shape;
        shape.cuts = c.cuts;
        shape.gap = 100ms;
        sim->ShapeReply(":WAVEFORM:DATA? CHANNEL1", shape);
        std::int32_t count = 0;
        const WaveSamples bytes = ReceiveRawBlock(count);
        // The count is the announced length even when it exceeds the buffer: 70000 is reported,
        // although no more than 6200 samples are stored.
        EXPECT_EQ(count, c.length) << c.name;
        ASSERT_EQ(bytes.size(), 6201u) << c.name;
        for (int i = 1; i <= std::min(c.length, 6200); ++i)
            ASSERT_EQ(bytes[i], block[i - 1]) << c.name << " " << i;
        // Bytes left over from the block would be taken for the start of this reply, so a plain
        // text query shows whether the exchange ended in step.
        EXPECT_EQ(CutAtLineFeed(QueryCommand(":TIMEBASE:FORMAT?")), "Y-T") << c.name;
    }
    EXPECT_TRUE(answerer.Messages().empty());
}

// Both run into the wait's 100 ticks: a block that never comes and one that brings more than
// it announced.
TEST_F(SerialWaveformRequest, BlockWaitEndsAtItsLimitWithNoSamples)
{
    const struct {
        const char* name;
        bool overLong;
    } cases[] = {{"silent", false}, {"more than announced", true}};
    for (const auto& c : cases) {
        ConnectSerial();
        sim->SetSetting(":WAVEFORM:DATA CHANNEL1", BlockBytes(Pattern(600, 3)));
        ReplyShape shape;
        if (c.overLong)
            shape.extraBytes = 5;
        else
            shape.delay = 60s;
        sim->ShapeReply(":WAVEFORM:DATA? CHANNEL1", shape);
        SendCommand(QStringLiteral(":WAVEFORM:DATA? CHANNEL1"));
        // Wrong size, wrong values and a wrong count to begin with, so the zeros expected below
        // must have been written by the call itself.
        WaveSamples samples(10, 7);
        std::int32_t count = 99;
        QElapsedTimer elapsed;
        elapsed.start();
        ReceiveTraceBlock(samples, 100, count, false, QStringLiteral("CH1"), QStringLiteral("OFF"),
                          QStringLiteral("RUN"), 1024);
        // Allows one tick less than the limit, as the wait need not begin exactly on a tick.
        EXPECT_GE(elapsed.elapsed(), (SerialBlockTicks - 1) * TimeOutTickMs) << c.name;
        EXPECT_EQ(count, 0) << c.name;
        EXPECT_EQ(samples, WaveSamples(2049, 0)) << c.name;
        // A block that fails to complete costs the samples but does not mark the link as lost.
        EXPECT_TRUE(ScopeConnected) << c.name;
        // The silent case stops here because its block is still being held back by the 60 s delay.
        if (c.overLong) {
            EXPECT_EQ(CutAtLineFeed(QueryCommand(":TIMEBASE:FORMAT?")), "Y-T") << c.name;
        }
    }
}

} // namespace
