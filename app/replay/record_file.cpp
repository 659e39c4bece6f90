// Reading and converting record files.
#include "replay/record_file.h"

#include "common/regular_file.h"
#include "values/number_format.h"
#include "values/step_ladders.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

template <typename Value>
Value LittleEndianAt(const QByteArray& bytes, qsizetype at)
{
    std::make_unsigned_t<Value> value = 0;
    for (qsizetype i = static_cast<qsizetype>(sizeof(Value)) - 1; i >= 0; --i) {
        const qsizetype index = at + i;
        const auto byte = index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0u;
        value = static_cast<std::make_unsigned_t<Value>>((value << 8) | byte);
    }
    return static_cast<Value>(value);
}

QString VoltText(double volts)
{
    return FormatVoltText(GeneralNumberText(volts));
}

} // namespace

RecordFileHeader RecordHeaderOf(const QByteArray& file)
{
    RecordFileHeader header;
    header.Magic = LittleEndianAt<std::uint16_t>(file, 0);
    header.ChannelSelect = LittleEndianAt<std::int32_t>(file, 8);
    header.ChannelChoice = LittleEndianAt<std::int32_t>(file, 12);
    header.FirstFrame = LittleEndianAt<std::int16_t>(file, 16);
    header.LastFrame = LittleEndianAt<std::int16_t>(file, 18);
    header.Ch1On = LittleEndianAt<std::uint8_t>(file, 20);
    header.Ch1VoltDiv = LittleEndianAt<std::int32_t>(file, 24);
    header.Ch1Offset = LittleEndianAt<std::int16_t>(file, 28);
    header.Ch2On = LittleEndianAt<std::uint8_t>(file, 30);
    header.Ch2VoltDiv = LittleEndianAt<std::int32_t>(file, 32);
    header.Ch2Offset = LittleEndianAt<std::int16_t>(file, 36);
    header.TimeDiv = LittleEndianAt<std::int64_t>(file, 40);
    header.Delay = LittleEndianAt<std::int64_t>(file, 48);
    return header;
}

RecordFileOutcome ReadRecordData(const RecordFileHeader& header, const QByteArray& body, std::uint8_t sampleByteOffset,
                                 RecordContents& contents)
{
    bool channel2 = false;
    switch (header.ChannelSelect) {
    case 0:
        break;
    case 1:
        channel2 = true;
        break;
    case 2:
        channel2 = header.ChannelChoice != 0;
        break;
    default:
        return RecordFileOutcome::BadFormat;
    }
    if ((channel2 ? header.Ch2On : header.Ch1On) == 0)
        return RecordFileOutcome::InvalidChannel;
    // The slider, the frame limit and the data sheet count frames in 16 bits from 1.
    const int frames = header.LastFrame - header.FirstFrame + 1;
    if (frames < 1 || frames > std::numeric_limits<std::int16_t>::max())
        return RecordFileOutcome::BadFormat;

    contents.Channel = channel2 ? QStringLiteral("CH2") : QStringLiteral("CH1");
    const double voltDiv = (channel2 ? header.Ch2VoltDiv : header.Ch1VoltDiv) / 1000000.0;
    const std::int16_t offset = channel2 ? header.Ch2Offset : header.Ch1Offset;
    contents.VoltDivText = VoltText(voltDiv);
    contents.OffsetText = VoltText(PixelsToVolts(offset, static_cast<float>(voltDiv)));
    const auto seconds = [](std::int64_t picoseconds) {
        return GeneralNumberText(PicosecondsToSeconds(static_cast<std::int32_t>(picoseconds & 0xFFFFFFFF),
                                                      static_cast<std::int32_t>(picoseconds >> 32)));
    };
    contents.TimeDivText = FormatTimeText4(seconds(header.TimeDiv));
    contents.DelayText = FormatTimeText5(seconds(header.Delay));
    contents.LastFrame = static_cast<std::int16_t>(frames);

    contents.Frames.assign(static_cast<std::size_t>(body.size()) + 1, 0);
    const int low = sampleByteOffset;
    const int high = sampleByteOffset + 199;
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.constData());
    for (qsizetype i = 0; i < body.size(); ++i)
        contents.Frames[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::clamp<int>(bytes[i], low, high) - low);
    return RecordFileOutcome::Read;
}

RecordFileRead ReadRecordFile(const QString& path, std::uint8_t sampleByteOffset)
{
    RecordFileRead read;
    BinaryFileHead head = ReadBinaryFileHead(path, RecordBufferBytes);
    if (head.outcome == RegularFileOpen::CannotOpen) {
        read.error = head.error;
        return read;
    }
    read.outcome = RecordFileOutcome::BadFormat;
    if (head.outcome != RegularFileOpen::Opened)
        return read;
    const RecordFileHeader header = RecordHeaderOf(head.bytes);
    if (header.Magic != RecordMagic)
        return read;

    QByteArray body(RecordBufferBytes, '\0');
    uLongf produced = static_cast<uLongf>(body.size());
    const qsizetype sourceBytes = std::max<qsizetype>(head.bytes.size() - RecordHeaderBytes, 0);
    const auto* source = reinterpret_cast<const Bytef*>(head.bytes.constData()) + (sourceBytes > 0 ? RecordHeaderBytes : 0);
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &produced, source, static_cast<uLong>(sourceBytes)) != Z_OK) {
        read.outcome = RecordFileOutcome::UtilityFail;
        return read;
    }
    body.truncate(static_cast<qsizetype>(produced));
    read.outcome = ReadRecordData(header, body, sampleByteOffset, read.contents);
    return read;
}
