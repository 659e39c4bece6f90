// Reading and converting record files.
#include "replay/record_file.h"

#include "common/regular_file.h"
#include "replay/replay_record.h"
#include "values/number_format.h"
#include "values/step_ladders.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Turns a compressed record file into the samples and setting texts of one channel. ReadRecordFile
// opens the file, has RecordHeaderOf decode the fixed header, checks its magic number and inflates
// what follows; ReadRecordData then chooses the channel, counts the frames and converts the
// samples. Each stage needs the one before it, and a failure ends the read with an outcome instead
// of going on. The contents are filled only after the channel and frame checks have passed.
QString VoltText(double volts)
{
    return FormatVoltText(GeneralNumberText(volts));
}

} // namespace

RecordFileHeader RecordHeaderOf(const QByteArray& file)
{
    // Starts as zeros, so a file shorter than the header gives zero for the missing fields instead
    // of a read past its end.
    std::array<char, RecordHeaderBytes> bytes{};
    std::copy_n(file.constData(), std::min(file.size(), RecordHeaderBytes), bytes.begin());
    const auto at = [&bytes](std::size_t offset) { return bytes.data() + offset; };
    RecordFileHeader header;
    // The offsets are the file's layout, with unused gaps such as bytes 2 to 7 and 21 to 23.
    // Reading field by field keeps the result independent of struct padding and of the machine's
    // byte order.
    header.Magic = qFromLittleEndian<std::uint16_t>(at(0));
    header.ChannelSelect = qFromLittleEndian<std::int32_t>(at(8));
    header.ChannelChoice = qFromLittleEndian<std::int32_t>(at(12));
    header.FirstFrame = qFromLittleEndian<std::int16_t>(at(16));
    header.LastFrame = qFromLittleEndian<std::int16_t>(at(18));
    header.Ch1On = qFromLittleEndian<std::uint8_t>(at(20));
    header.Ch1VoltDiv = qFromLittleEndian<std::int32_t>(at(24));
    header.Ch1Offset = qFromLittleEndian<std::int16_t>(at(28));
    header.Ch2On = qFromLittleEndian<std::uint8_t>(at(30));
    header.Ch2VoltDiv = qFromLittleEndian<std::int32_t>(at(32));
    header.Ch2Offset = qFromLittleEndian<std::int16_t>(at(36));
    header.TimeDiv = qFromLittleEndian<std::int64_t>(at(40));
    header.Delay = qFromLittleEndian<std::int64_t>(at(48));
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
    // The slider, the frame limit and the data sheet count frames in 16 bits from 1. A header
    // may count more frames than its body holds: only those the body holds whole are taken.
    const int counted = header.LastFrame - header.FirstFrame + 1;
    // Both ends of the header's range count, so 1 to 10 is 10 frames; a body holding seven and a
    // half frames cuts that to 7. An inverted range gives a count below 1 and is refused next.
    const int frames = std::min<qsizetype>(counted, body.size() / RecordFrameBytes);
    if (counted > std::numeric_limits<std::int16_t>::max() || frames < 1)
        return RecordFileOutcome::BadFormat;

    contents.Channel = channel2 ? QStringLiteral("CH2") : QStringLiteral("CH1");
    // The header stores volts per division in millionths: 500000 becomes 0.5.
    const double voltDiv = (channel2 ? header.Ch2VoltDiv : header.Ch1VoltDiv) / 1000000.0;
    const std::int16_t offset = channel2 ? header.Ch2Offset : header.Ch1Offset;
    contents.VoltDivText = VoltText(voltDiv);
    contents.OffsetText = VoltText(PixelsToVolts(offset, static_cast<float>(voltDiv)));
    const auto seconds = [](std::int64_t picoseconds) {
        // PicosecondsToSeconds takes the 64-bit value as two 32-bit halves, low first:
        // 5,000,000,000 is passed as 705,032,704 and 1.
        return GeneralNumberText(PicosecondsToSeconds(static_cast<std::int32_t>(picoseconds & 0xFFFFFFFF),
                                                      static_cast<std::int32_t>(picoseconds >> 32)));
    };
    contents.TimeDivText = FormatTimeText4(seconds(header.TimeDiv));
    contents.DelayText = FormatTimeText5(seconds(header.Delay));
    // Frames are numbered from 1, so the count is also the last frame's number, whatever number
    // the header began with.
    contents.LastFrame = static_cast<std::int16_t>(frames);

    // One entry more than the body has bytes; the last stays 0.
    contents.Frames.assign(static_cast<std::size_t>(body.size()) + 1, 0);
    const int low = sampleByteOffset;
    // The window covers 200 levels. With an offset of 28 it runs from 28 to 227, so byte 20
    // becomes 0, 100 becomes 72 and 250 becomes 199.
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
    // Set ahead of the checks, so the early returns for a path that did not open as required and
    // for a wrong magic number both report a bad format.
    read.outcome = RecordFileOutcome::BadFormat;
    if (head.outcome != RegularFileOpen::Opened)
        return read;
    const RecordFileHeader header = RecordHeaderOf(head.bytes);
    if (header.Magic != RecordMagic)
        return read;

    QByteArray body(RecordBufferBytes, '\0');
    // Passed in as the buffer's capacity and replaced by the number of bytes written. Data that
    // inflates beyond the buffer makes uncompress fail.
    uLongf produced = static_cast<uLongf>(body.size());
    const qsizetype sourceBytes = std::max<qsizetype>(head.bytes.size() - RecordHeaderBytes, 0);
    // With nothing after the header the pointer stays at the start, so it is never moved past the
    // end of a short file.
    const auto* source = reinterpret_cast<const Bytef*>(head.bytes.constData()) + (sourceBytes > 0 ? RecordHeaderBytes : 0);
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &produced, source, static_cast<uLong>(sourceBytes)) != Z_OK) {
        read.outcome = RecordFileOutcome::UtilityFail;
        return read;
    }
    // Drops the unused zero tail; otherwise ReadRecordData, which goes by the body's size, would
    // count it as frames.
    body.truncate(static_cast<qsizetype>(produced));
    read.outcome = ReadRecordData(header, body, sampleByteOffset, read.contents);
    return read;
}
