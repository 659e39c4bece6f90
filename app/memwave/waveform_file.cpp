// The waveform-file reader: the header turned into the current layout, its fields read at
// their offsets, then the blocks copied into the record's memories.
#include "memwave/waveform_file.h"

#include "values/step_ladders.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

using HeaderBytes = std::array<std::uint8_t, WaveformFileHeaderBytes>;

// Offsets of the current header's fields.
constexpr int PointsAt = 28;
constexpr int Ch1ScaleAt = 36;
constexpr int Ch1OffsetAt = 40;
constexpr int Ch1EnabledAt = 49;
constexpr int Ch1CaptureScaleAt = 52;
constexpr int Ch1CaptureOffsetAt = 56;
constexpr int Ch2ScaleAt = 60;
constexpr int Ch2OffsetAt = 64;
constexpr int Ch2EnabledAt = 73;
constexpr int Ch2CaptureScaleAt = 76;
constexpr int Ch2CaptureOffsetAt = 80;
constexpr int TimeScaleAt = 84;
constexpr int DelayAt = 92;
constexpr int SampleRateAt = 100;
constexpr int CaptureTimeScaleAt = 104;
constexpr int CaptureDelayAt = 112;
constexpr int LaEnabledAt = 120;
constexpr int LaSelectedChannelAt = 121;
constexpr int LaChannelMaskAt = 122;
constexpr int LaChannelPositionAt = 124;
constexpr int LaReserved140At = 140;
constexpr int LaReserved141At = 141;
constexpr int TriggerModeAt = 142;
constexpr int Ch2PointsAt = 232;
constexpr int Ch2TimeScaleAt = 236;
constexpr int Ch2DelayAt = 244;
constexpr int Ch2SampleRateAt = 252;
constexpr int Ch2CaptureDelayAt = 264;

constexpr std::uint8_t AlternationTriggerByte = 4;
constexpr std::uint8_t BlockPresent = 1;
constexpr std::int16_t OlderSampleRaise = 25;
// The lowest volts/div a channel can be shown or rescaled at, in microvolts.
constexpr std::int32_t LeastScaleMicrovolts = 1000;
constexpr int LaRowBase = 222;
constexpr int LaRowStep = 12;

// The file's byte at `at`, zero past the end of what was read.
std::uint8_t FileByte(const QByteArray& bytes, qsizetype at)
{
    return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0;
}

// The header in the current layout. The older kind's fields move: its bytes 120..124 (the
// trigger mode first) to 142..146 and 128..251 to 148..271; its 120..141 stay zero, so it
// never carries LA data.
HeaderBytes CurrentHeader(const QByteArray& bytes, bool older)
{
    HeaderBytes header{};
    const auto copy = [&](int from, int to, int count) {
        for (int i = 0; i < count; ++i)
            header[to + i] = FileByte(bytes, from + i);
    };
    if (older) {
        copy(0, 0, 120);
        copy(120, 142, 5);
        copy(128, 148, 124);
    } else {
        copy(0, 0, WaveformFileHeaderBytes);
    }
    return header;
}

std::int16_t I16(const HeaderBytes& h, int at)
{
    return qFromLittleEndian<std::int16_t>(h.data() + at);
}

std::int32_t I32(const HeaderBytes& h, int at)
{
    return qFromLittleEndian<std::int32_t>(h.data() + at);
}

float F32(const HeaderBytes& h, int at)
{
    return qFromLittleEndian<float>(h.data() + at);
}

// A picosecond count in seconds.
double Seconds(const HeaderBytes& h, int at)
{
    return PicosecondsToSeconds(I32(h, at), I32(h, at + 4));
}

float Volts(std::int32_t microvolts)
{
    return static_cast<float>(microvolts / 1'000'000.0);
}

struct ChannelFields {
    int enabledAt, scaleAt, offsetAt, captureScaleAt, captureOffsetAt;
};
constexpr ChannelFields Ch1Fields{Ch1EnabledAt, Ch1ScaleAt, Ch1OffsetAt, Ch1CaptureScaleAt, Ch1CaptureOffsetAt};
constexpr ChannelFields Ch2Fields{Ch2EnabledAt, Ch2ScaleAt, Ch2OffsetAt, Ch2CaptureScaleAt, Ch2CaptureOffsetAt};

bool Present(const HeaderBytes& h, const ChannelFields& channel)
{
    return h[channel.enabledAt] == BlockPresent;
}

// A channel shown or captured below 1 mV/div cannot be rescaled.
bool ScalesUsable(const HeaderBytes& h, const ChannelFields& channel)
{
    return I32(h, channel.scaleAt) >= LeastScaleMicrovolts && I32(h, channel.captureScaleAt) >= LeastScaleMicrovolts;
}

// Elements 0 to n of `samples` from the file at `at`, each raised by `raise`: the block and
// the byte after it. False when that last byte lies beyond the read length.
bool ReadChannelBlock(const QByteArray& bytes, qsizetype at, std::int32_t n, std::int16_t raise,
                      MemorySamples& samples)
{
    const qsizetype count = qsizetype{n} + 1;
    if (at + count > WaveformFileReadBytes)
        return false;
    samples.Assign(static_cast<std::size_t>(count));
    std::int16_t* out = samples.data();
    const qsizetype inFile = std::clamp<qsizetype>(bytes.size() - at, 0, count);
    if (inFile > 0) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + at;
        for (qsizetype i = 0; i < inFile; ++i)
            out[i] = static_cast<std::int16_t>(in[i] + raise);
    }
    for (qsizetype i = inFile; i < count; ++i)
        out[i] = raise;
    return true;
}

// The LA block of `m` bytes at `at` as little-endian words at the start of an array of m + 1
// zero words. False when the block reaches beyond the read length.
bool ReadLaBlock(const QByteArray& bytes, qsizetype at, std::int64_t m, MemorySamples& words)
{
    if (at + m > WaveformFileReadBytes)
        return false;
    words.Assign(static_cast<std::size_t>(m + 1));
    // The words the file holds; an odd last byte is the low byte of one more, and what lies
    // past the file's end reads as 0.
    const qsizetype inFile = std::clamp<qsizetype>(bytes.size() - at, 0, m);
    if (inFile > 0) {
        const char* in = bytes.constData() + at;
        qFromLittleEndian<std::int16_t>(in, inFile / 2, words.data());
        if (inFile % 2 != 0)
            words[static_cast<std::size_t>(inFile / 2)] = static_cast<std::uint8_t>(in[inFile - 1]);
    }
    return true;
}

void ReadVertical(const HeaderBytes& h, MemWaveRecord& record)
{
    record.Ch1VoltDiv = Volts(I32(h, Ch1ScaleAt));
    record.Ch2VoltDiv = Volts(I32(h, Ch2ScaleAt));
    record.Ch1OffsetVolts = PixelsToVolts(I16(h, Ch1OffsetAt), record.Ch1VoltDiv);
    record.Ch2OffsetVolts = PixelsToVolts(I16(h, Ch2OffsetAt), record.Ch2VoltDiv);
    record.Ch1FileVoltDiv = Volts(I32(h, Ch1CaptureScaleAt));
    record.Ch2FileVoltDiv = Volts(I32(h, Ch2CaptureScaleAt));
    record.Ch1Position = I16(h, Ch1CaptureOffsetAt);
    record.Ch2Position = I16(h, Ch2CaptureOffsetAt);
    record.FftDisplayText = QStringLiteral("OFF");
}

void ReadHorizontal(const HeaderBytes& h, bool alternation, MemWaveRecord& record)
{
    if (alternation) {
        record.Ch1Points = I32(h, PointsAt);
        record.Ch1SampleRate = F32(h, SampleRateAt);
        record.AltCh1TimeDiv = Seconds(h, TimeScaleAt);
        record.AltCh1Delay = Seconds(h, DelayAt);
        record.FileDelay[1] = Seconds(h, CaptureDelayAt);
        record.Ch2Points = I32(h, Ch2PointsAt);
        record.Ch2SampleRate = F32(h, Ch2SampleRateAt);
        record.AltCh2TimeDiv = Seconds(h, Ch2TimeScaleAt);
        record.AltCh2Delay = Seconds(h, Ch2DelayAt);
        record.FileDelay[2] = Seconds(h, Ch2CaptureDelayAt);
    } else {
        record.Points = I32(h, PointsAt);
        record.SampleRate = F32(h, SampleRateAt);
        record.TimeDiv = Seconds(h, TimeScaleAt);
        record.Delay = Seconds(h, DelayAt);
        record.FileTimeDiv = Seconds(h, CaptureTimeScaleAt);
        record.FileDelay[0] = Seconds(h, CaptureDelayAt);
    }
}

void ReadLaFields(const HeaderBytes& h, SystemParamRecord& params)
{
    for (int k = 0; k < 16; ++k)
        params.LaChannelRow[k] = static_cast<std::int16_t>(LaRowBase - LaRowStep * h[LaChannelPositionAt + k]);
    params.LaSelectedChannel = h[LaSelectedChannelAt];
    params.Reserved72 = I16(h, LaChannelMaskAt);
    params.Reserved108 = h[LaReserved140At];
    params.Reserved107 = h[LaReserved141At];
}

} // namespace

bool ReadWaveformFile(const QByteArray& bytes, MemWaveRecord& record)
{
    // The first two bytes, which both kinds share, name the kind.
    const HeaderBytes current = CurrentHeader(bytes, false);
    const auto magic = qFromLittleEndian<std::uint16_t>(current.data());
    if (magic != WaveformFileMagic && magic != OlderWaveformFileMagic)
        return false;
    const bool older = magic == OlderWaveformFileMagic;
    const HeaderBytes h = older ? CurrentHeader(bytes, true) : current;
    const std::int16_t raise = older ? OlderSampleRaise : 0;
    const bool alternation = h[TriggerModeAt] == AlternationTriggerByte;

    const std::int32_t ch1Points = I32(h, PointsAt);
    const std::int32_t ch2Points = alternation ? I32(h, Ch2PointsAt) : ch1Points;
    if (ch1Points < 0 || ch2Points < 0)
        return false;
    for (const ChannelFields* channel : {&Ch1Fields, &Ch2Fields}) {
        if (Present(h, *channel) && !ScalesUsable(h, *channel))
            return false;
    }

    record.HasData = false;
    record.TriggerMode = alternation ? QStringLiteral("ALTERNATION") : QStringLiteral("EDGE");
    record.Alternation = alternation;
    record.YTDisplay = true;
    ReadVertical(h, record);
    ReadHorizontal(h, alternation, record);

    SystemParamRecord& params = record.ScreenParams;
    qsizetype at = older ? OlderWaveformFileHeaderBytes : WaveformFileHeaderBytes;
    record.Ch1On = Present(h, Ch1Fields);
    params.Ch1Shown = record.Ch1On ? 1 : 0;
    if (record.Ch1On) {
        if (!ReadChannelBlock(bytes, at, ch1Points, raise, record.Ch1Samples))
            return false;
        record.HasData = true;
        at += ch1Points;
    }
    record.Ch2On = Present(h, Ch2Fields);
    params.Ch2Shown = record.Ch2On ? 1 : 0;
    if (record.Ch2On) {
        if (!ReadChannelBlock(bytes, at, ch2Points, raise, record.Ch2Samples))
            return false;
        record.HasData = true;
        at += ch2Points;
    }
    record.LaOn = !alternation && h[LaEnabledAt] == BlockPresent;
    params.LaShown = record.LaOn ? 1 : 0;
    if (record.LaOn) {
        const std::int64_t m = ch1Points <= WaveformLaWordPoints ? 2 * std::int64_t{ch1Points} : ch1Points;
        if (!ReadLaBlock(bytes, at, m, record.LaSamples))
            return false;
        record.HasData = true;
        ReadLaFields(h, params);
    }
    record.ScreenPoints = 600;
    return true;
}
