// The instrument's record files (.rcd), read only: a 56-byte little-endian header naming the
// recorded channel, its scale and the time base, then the frames of 1024 screen rows each
// as one zlib stream. Reading checks and converts the whole file before the window takes
// anything over, so a refused file leaves the window's record as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

inline constexpr qsizetype RecordHeaderBytes = 56;
// The most of a file that takes part, and the most its body may expand to: 1953 frames.
inline constexpr qsizetype RecordBufferBytes = 2000001;
inline constexpr std::uint16_t RecordMagic = 0xBABA;

struct RecordFileHeader {
    std::uint16_t Magic = 0;
    // 0 channel 1, 1 channel 2, 2 chosen by ChannelChoice (non-zero channel 2).
    std::int32_t ChannelSelect = 0;
    std::int32_t ChannelChoice = 0;
    std::int16_t FirstFrame = 0;
    std::int16_t LastFrame = 0;
    std::uint8_t Ch1On = 0;
    // Microvolts per division, and the offset in screen rows (25 to a division).
    std::int32_t Ch1VoltDiv = 0;
    std::int16_t Ch1Offset = 0;
    std::uint8_t Ch2On = 0;
    std::int32_t Ch2VoltDiv = 0;
    std::int16_t Ch2Offset = 0;
    // Picoseconds.
    std::int64_t TimeDiv = 0;
    std::int64_t Delay = 0;
};

// The header from the first 56 bytes of `file`; bytes the file does not have read as 0.
RecordFileHeader RecordHeaderOf(const QByteArray& file);

// What a record file gives its window's record.
struct RecordContents {
    // One row (0 to 199) per body byte, and one 0 after them.
    std::vector<std::int16_t> Frames;
    QString Channel;
    QString VoltDivText;
    QString OffsetText;
    QString TimeDivText;
    QString DelayText;
    // The frames of the header's count that the body holds whole; frame numbers then run
    // from 1.
    std::int16_t LastFrame = 0;
};

enum class RecordFileOutcome {
    Read,
    // The file could not be opened or read; the system's reason is in the error text.
    CannotRead,
    // Not a record file: another magic, no regular file, a channel choice other than 0 to 2,
    // a frame count below 1 or beyond 16 bits, or a body without one whole frame.
    BadFormat,
    // The body is no complete zlib stream, or expands beyond the buffer.
    UtilityFail,
    // The recorded channel is marked as holding no data.
    InvalidChannel,
};

struct RecordFileRead {
    RecordFileOutcome outcome = RecordFileOutcome::CannotRead;
    QString error;
    RecordContents contents;
};

// Reads the first 2,000,001 bytes of the file at `path`, checks and decompresses them and
// converts the frames, each byte less `sampleByteOffset` held to 0..199.
RecordFileRead ReadRecordFile(const QString& path, std::uint8_t sampleByteOffset);

// The conversion of a decompressed body under its header: Read, BadFormat or InvalidChannel.
RecordFileOutcome ReadRecordData(const RecordFileHeader& header, const QByteArray& body, std::uint8_t sampleByteOffset,
                                 RecordContents& contents);
