// The system-parameter block: its byte layouts, the read over VISA from the simulated
// instrument, and the serial form.
#include <gtest/gtest.h>

#include <numeric>

#include "link/command_layer.h"
#include "simulated_link.h"

namespace {

// Checks how system-parameter bytes become records and go back, then the same path through a live
// link. The layout tests fill a block so that the byte at offset n holds n + 1, which lets an
// expected value name its own offset: 0x4C4B means offsets 74 and 75. The link tests set the
// simulator's reply, send the query and look at the global SystemParams. Some of them load
// SystemParams with the counting record first, so that a field the read leaves alone can be told
// from one it clears.
SystemParamRecordBytes CountingBytes()
{
    SystemParamRecordBytes bytes{};
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

// The query has to go first, because ReadSystemBlock only collects the reply to a command already
// sent; the result lands in SystemParams.
void RequestSystemBlock()
{
    SendCommand(QStringLiteral(":SYSTEM:DATA?"));
    ReadSystemBlock();
}

} // namespace

TEST(SystemParamLayout, ReadsFieldsLittleEndianAtTheirOffsets)
{
    const SystemParamRecord record = SystemParamRecordFromBytes(CountingBytes());
    EXPECT_EQ(record.FirstColumn, 0x0201);
    EXPECT_EQ(record.AltCh2LastColumn, 0x0C0B);
    EXPECT_EQ(record.RollActive, 13);
    EXPECT_EQ(record.MathOperator, 17);
    EXPECT_EQ(record.MathPosition, 0x1A19);
    EXPECT_EQ(record.Reserved32, 0x2221);
    EXPECT_EQ(record.FftUnitDb, 39);
    EXPECT_EQ(record.FftZoomCode, 0x3E3D);
    EXPECT_EQ(record.LaShown, 71);
    EXPECT_EQ(record.Reserved72, 0x4A49);
    // The sixteen two-byte rows run from offset 74 to 105: row 15 starts at 74 + 30 = 104, whose
    // byte is 105, or 0x69.
    EXPECT_EQ(record.LaChannelRow[0], 0x4C4B);
    EXPECT_EQ(record.LaChannelRow[15], 0x6A69);
    EXPECT_EQ(record.LaSelectedChannel, 107);
    EXPECT_EQ(record.Reserved108, 109);
    EXPECT_EQ(record.LaFirstColumn, 0x706F);
    EXPECT_EQ(record.LaLastColumn, 0x7271);

    SystemParamRecordBytes floatBytes{};
    // Read low byte first, these four bytes are 0x3FC00000, the single-precision 1.5; counting
    // bytes would give a float with no readable value to compare.
    const std::uint8_t oneAndAHalf[] = {0x00, 0x00, 0xC0, 0x3F};
    std::copy(std::begin(oneAndAHalf), std::end(oneAndAHalf), floatBytes.begin() + 28);
    EXPECT_FLOAT_EQ(SystemParamRecordFromBytes(floatBytes).MathScale, 1.5F);
}

TEST(SystemParamLayout, WritesFieldsBackAndZerosTheGaps)
{
    const SystemParamRecordBytes counting = CountingBytes();
    const SystemParamRecordBytes written = SystemParamRecordToBytes(SystemParamRecordFromBytes(counting));
    // These offsets belong to no field, such as 17 to 19 after the one-byte MathOperator at 16.
    // Counting bytes are never zero here, so a zero at such an offset must come from the writer.
    const std::size_t gaps[] = {17, 18, 19, 26, 27, 39, 54, 55, 62, 63, 71, 109, 114, 115};
    for (std::size_t offset = 0; offset < written.size(); ++offset) {
        const bool gap = std::find(std::begin(gaps), std::end(gaps), offset) != std::end(gaps);
        EXPECT_EQ(written[offset], gap ? 0 : counting[offset]) << "offset " << offset;
    }

    SystemParamWireBytes wire{};
    std::iota(wire.begin(), wire.end(), std::uint8_t{1});
    // The wire layout has no analyser rows, so the fields after them sit 32 bytes lower than in
    // the record: LaSelectedChannel is at 74 here and at 106 there.
    const SystemParamWire fields = SystemParamWireFromBytes(wire);
    EXPECT_EQ(fields.LaSelectedChannel, 75);
    EXPECT_EQ(fields.Reserved76, 77);
    EXPECT_EQ(fields.LaFirstColumn, 0x504F);
    EXPECT_EQ(fields.LaLastColumn, 0x5251);
    EXPECT_EQ(SystemParamWireFromBytes(SystemParamWireToBytes(fields)), fields);
}

TEST(SystemParamLayout, CopyTakesTheScreenFieldsAndClearsTheAnalyzerRows)
{
    SystemParamWireBytes wireBytes{};
    std::iota(wireBytes.begin(), wireBytes.end(), std::uint8_t{1});
    const SystemParamWire wire = SystemParamWireFromBytes(wireBytes);
    SystemParamRecord record = SystemParamRecordFromBytes(CountingBytes());

    CopySystemParameters(wire, record);

    EXPECT_EQ(static_cast<const SystemParamScreen&>(record), static_cast<const SystemParamScreen&>(wire));
    // The record held counting values in its rows before the copy, so zeros show that they were
    // cleared and not merely skipped.
    for (std::int16_t row : record.LaChannelRow)
        EXPECT_EQ(row, 0);
    EXPECT_EQ(record.LaSelectedChannel, wire.LaSelectedChannel);
    EXPECT_EQ(record.Reserved107, wire.Reserved75);
    EXPECT_EQ(record.Reserved108, wire.Reserved76);
    EXPECT_EQ(record.LaFirstColumn, wire.LaFirstColumn);
    EXPECT_EQ(record.LaLastColumn, wire.LaLastColumn);
}

TEST(SystemParamLayout, SerialBlockFillsTheRecordLayoutUpToItsSize)
{
    std::vector<std::uint8_t> longBlock(200);
    std::iota(longBlock.begin(), longBlock.end(), std::uint8_t{1});
    SystemParamRecord record;
    CopySerialSystemBlock(longBlock.data(), longBlock.size(), record);
    SystemParamRecordBytes expected{};
    std::copy_n(longBlock.begin(), expected.size(), expected.begin());
    EXPECT_EQ(record, SystemParamRecordFromBytes(expected));

    // An 80-byte block puts its last bytes into the first analyser rows and leaves the rest.
    const std::vector<std::uint8_t> ones(80, 0x01);
    CopySerialSystemBlock(ones.data(), ones.size(), record);
    EXPECT_EQ(record.FirstColumn, 0x0101);
    EXPECT_EQ(record.LaChannelRow[2], 0x0101);
    // The 80 bytes end at offset 79, the last byte of row 2, which starts at 74 + 4 = 78. Row 3
    // starts at 80 and keeps 0x5251 from the long block.
    EXPECT_EQ(record.LaChannelRow[3], 0x5251);
    EXPECT_EQ(record.LaSelectedChannel, 107);
    EXPECT_EQ(record.LaLastColumn, 0x7271);
}

TEST_F(SimulatedLink, SystemBlockOfOnesGivesTheKnownRecord)
{
    Connect();
    // 80 ones and the line feed make 81 bytes, one short of the 82 that the wire fields span;
    // offset 80 gets the 10 and offset 81 stays zero, which gives LaLastColumn 10.
    sim->SetSetting(":SYSTEM:DATA", std::string(80, '\x01'));
    SystemParams = SystemParamRecordFromBytes(CountingBytes());

    RequestSystemBlock();

    EXPECT_EQ(SystemParams.FirstColumn, 257);
    EXPECT_EQ(SystemParams.Ch1Shown, 1);
    EXPECT_EQ(SystemParams.Reserved72, 257);
    EXPECT_EQ(SystemParams.LaSelectedChannel, 1);
    for (std::int16_t row : SystemParams.LaChannelRow)
        EXPECT_EQ(row, 0);
    EXPECT_EQ(SystemParams.LaFirstColumn, 257);
    // The low byte of the last field is the reply's line feed.
    EXPECT_EQ(SystemParams.LaLastColumn, 10);
    EXPECT_TRUE(ScopeConnected);
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(SimulatedLink, SystemBlockFollowsTheInstrumentsDisplayStates)
{
    Connect();
    sim->SetSetting(":MATH:DISPLAY", "ON");
    sim->SetSetting(":CHANNEL2:DISPLAY", "OFF");

    RequestSystemBlock();

    EXPECT_EQ(SystemParams.FirstColumn, 0);
    EXPECT_EQ(SystemParams.LastColumn, 299);
    EXPECT_EQ(SystemParams.Ch1Shown, 1);
    EXPECT_EQ(SystemParams.Ch2Shown, 0);
    EXPECT_EQ(SystemParams.MathShown, 1);
    EXPECT_EQ(SystemParams.FftShown, 0);
    EXPECT_FLOAT_EQ(SystemParams.MathScale, 1.0F);
    EXPECT_EQ(ReceivedTexts(), std::vector<std::string>{":SYSTEM:DATA?"});
}

TEST_F(SimulatedLink, ShortUsbReplyConvertsWhatArrivedAndZerosAfterIt)
{
    Connect();
    sim->SetSetting(":SYSTEM:DATA", std::string(30, '\x05'));
    SystemParams = SystemParamRecordFromBytes(CountingBytes());

    RequestSystemBlock();

    EXPECT_EQ(SystemParams.FirstColumn, 0x0505);
    EXPECT_EQ(SystemParams.MathPosition, 0x0505);
    // Bytes 28 and 29 are data, 30 the line feed, 31 and on zeros from the read buffer.
    SystemParamRecordBytes scale{};
    scale[28] = 0x05;
    scale[29] = 0x05;
    scale[30] = 0x0A;
    EXPECT_FLOAT_EQ(SystemParams.MathScale, SystemParamRecordFromBytes(scale).MathScale);
    EXPECT_EQ(SystemParams.FftShown, 0);
    EXPECT_EQ(SystemParams.LaLastColumn, 0);
    EXPECT_TRUE(ScopeConnected);
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(SimulatedLink, FailedReadShowsTheWarningWithStatusAndMarksTheLinkLost)
{
    Connect();
    // Cuts the wait for the silent instrument to 300 milliseconds; the attribute belongs to the
    // session, so it is set after Connect.
    viSetAttribute(InstrumentSession, VI_ATTR_TMO_VALUE, 300);
    DiagnosticMode = 1;
    sim->SetFault(Fault::Silent);

    RequestSystemBlock();

    EXPECT_FALSE(ScopeConnected);
    EXPECT_EQ(lamps, std::vector<bool>{false});
    EXPECT_EQ(SystemParams, SystemParamRecord{});
    ASSERT_EQ(answerer.Messages().size(), 1U);
    // DiagnosticMode 1 appends the VISA status; -1073807339 is VI_ERROR_TMO, the timeout.
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Can't Read data from Device!-1073807339"));
    EXPECT_TRUE(answerer.Messages()[0].title.isEmpty());
}

TEST_F(SimulatedLink, SystemBlockIsNotReadWhileTheLinkIsDown)
{
    Connect();
    SendCommand(QStringLiteral(":SYSTEM:DATA?"));
    // The query went out while the link was up, so a reply may be waiting; ReadSystemBlock must
    // still leave the record alone and raise no box.
    MarkLinkLost();
    const SystemParamRecord before = SystemParamRecordFromBytes(CountingBytes());
    SystemParams = before;

    ReadSystemBlock();

    EXPECT_EQ(SystemParams, before);
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(SimulatedLink, LongerUsbReplyIsDroppedBeyondTheBlockSoTheNextQueryIsClean)
{
    Connect();
    sim->SetSetting(":SYSTEM:DATA", std::string(200, '\x02'));

    RequestSystemBlock();

    EXPECT_EQ(SystemParams.FirstColumn, 0x0202);
    EXPECT_TRUE(ScopeConnected);
    // Bytes of the long reply left in the link would be read here as the start of the
    // identification.
    EXPECT_TRUE(QueryCommand(QStringLiteral("*IDN?")).startsWith(QLatin1String("TAMSK TECHNOLOGIES,")));
}
