// Record files made as the instrument writes them.
#include "record_files.h"

#include "replay/replay_record.h"

#include <QtEndian>

#include <zlib.h>

// Makes a record file in memory from a header struct and raw frame rows. RecordFileBytes joins the
// halves: HeaderBytes lays the header out field by field, and the body follows as a zlib stream.
// The two are built independently, so a matching file needs the same frame count in SampleHeader
// and FramesBody.
RecordFileHeader SampleHeader(int frames)
{
    RecordFileHeader header;
    header.Magic = RecordMagic;
    header.ChannelSelect = 0;
    header.FirstFrame = 1;
    header.LastFrame = static_cast<std::int16_t>(frames);
    header.Ch1On = 1;
    header.Ch1VoltDiv = 200000;
    header.Ch1Offset = -50;
    header.Ch2On = 1;
    header.Ch2VoltDiv = 1000000;
    header.Ch2Offset = 25;
    header.TimeDiv = 500000000;
    header.Delay = 0;
    return header;
}

QByteArray HeaderBytes(const RecordFileHeader& header)
{
    QByteArray bytes(RecordHeaderBytes, '\0');
    // The member's type sets the width written, so changing that type changes the bytes in the
    // file.
    const auto put = [&bytes](int at, auto value) { qToLittleEndian(value, bytes.data() + at); };
    put(0, header.Magic);
    put(8, header.ChannelSelect);
    put(12, header.ChannelChoice);
    put(16, header.FirstFrame);
    put(18, header.LastFrame);
    put(20, header.Ch1On);
    put(24, header.Ch1VoltDiv);
    put(28, header.Ch1Offset);
    put(30, header.Ch2On);
    put(32, header.Ch2VoltDiv);
    put(36, header.Ch2Offset);
    put(40, header.TimeDiv);
    put(48, header.Delay);
    return bytes;
}

QByteArray FramesBody(int frames, const std::function<int(int frame, int index)>& row)
{
    QByteArray body(static_cast<qsizetype>(frames) * RecordFrameBytes, '\0');
    // Frames count from 1 but are stored from 0, so frame 2 starts at byte 1024.
    for (int k = 1; k <= frames; ++k)
        for (int i = 0; i < RecordFrameBytes; ++i)
            body[(k - 1) * RecordFrameBytes + i] = static_cast<char>(row(k, i));
    return body;
}

QByteArray RecordFileBytes(const RecordFileHeader& header, const QByteArray& body)
{
    // compress reads packedSize as the room available and overwrites it with the bytes used; the
    // worst-case buffer is then cut to that length.
    QByteArray packed(static_cast<qsizetype>(compressBound(static_cast<uLong>(body.size()))), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.constData()),
             static_cast<uLong>(body.size()));
    packed.truncate(static_cast<qsizetype>(packedSize));
    return HeaderBytes(header) + packed;
}
