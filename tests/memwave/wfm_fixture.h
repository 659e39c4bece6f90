// Waveform files (.wfm) built field by field for the memory-waveform tests: the header of
// either kind with the fields the reader uses, then the CH1, CH2 and LA blocks as given. The
// defaults describe a small EDGE capture of both channels at 1 V/div; a test sets what it
// looks at.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

struct WfmFixture {
    // The older header kind (magic A1 A5, 492 bytes, no LA fields).
    bool older = false;
    std::uint16_t magic = 0xA5A5;
    std::int32_t points = 1000;
    std::int32_t ch1ScaleMicrovolts = 1'000'000;
    std::int16_t ch1Offset = 0;
    std::uint8_t ch1Enabled = 1;
    std::int32_t ch1CaptureScaleMicrovolts = 1'000'000;
    std::int16_t ch1CaptureOffset = 0;
    std::int32_t ch2ScaleMicrovolts = 1'000'000;
    std::int16_t ch2Offset = 0;
    std::uint8_t ch2Enabled = 1;
    std::int32_t ch2CaptureScaleMicrovolts = 1'000'000;
    std::int16_t ch2CaptureOffset = 0;
    std::int64_t timeScalePs = 1'000'000;    // 1 us/div
    std::int64_t delayPs = 0;
    float sampleRate = 1e8f;                   // 100 MSa/s: 100 samples a division
    std::int64_t captureTimeScalePs = 1'000'000;
    std::int64_t captureDelayPs = 0;
    std::uint8_t laEnabled = 0;
    std::uint8_t laSelectedChannel = 0;
    std::int16_t laChannelMask = 0;
    std::array<std::uint8_t, 16> laChannelPosition{};
    std::uint8_t laReserved140 = 0;
    std::uint8_t laReserved141 = 0;
    std::uint8_t triggerMode = 0;
    std::int32_t ch2Points = 0;
    std::int64_t ch2TimeScalePs = 0;
    std::int64_t ch2DelayPs = 0;
    float ch2SampleRate = 0;
    std::int64_t ch2CaptureDelayPs = 0;

    // The blocks as they stand in the file, one after the other, then whatever follows.
    std::vector<std::uint8_t> ch1Block, ch2Block, laBlock, tail;

    // Blocks of the lengths the header gives (CH2 in ALTERNATION from ch2Points, LA by the
    // reader's rule), sample i of CH1 being `ch1Base` + i mod 200 and of CH2 `ch2Base` + i mod
    // 200, LA word i being i.
    WfmFixture& FillBlocks(int ch1Base = 0, int ch2Base = 50)
    {
        const bool alternation = triggerMode == 4;
        ch1Block.clear();
        ch2Block.clear();
        laBlock.clear();
        if (ch1Enabled == 1) {
            for (std::int32_t i = 0; i < points; ++i)
                ch1Block.push_back(static_cast<std::uint8_t>(ch1Base + i % 200));
        }
        if (ch2Enabled == 1) {
            const std::int32_t n = alternation ? ch2Points : points;
            for (std::int32_t i = 0; i < n; ++i)
                ch2Block.push_back(static_cast<std::uint8_t>(ch2Base + i % 200));
        }
        if (!alternation && laEnabled == 1) {
            const std::int64_t bytes = points <= 524'288 ? 2 * std::int64_t{points} : points;
            for (std::int64_t i = 0; i < bytes; ++i)
                laBlock.push_back(static_cast<std::uint8_t>(i % 2 == 0 ? (i / 2) & 0xFF : (i / 2) >> 8));
        }
        return *this;
    }

    QByteArray Header() const
    {
        QByteArray h(272, '\0');
        const auto put = [&h](int at, auto value) { std::memcpy(h.data() + at, &value, sizeof value); };
        put(0, magic);
        put(28, points);
        put(36, ch1ScaleMicrovolts);
        put(40, ch1Offset);
        put(49, ch1Enabled);
        put(52, ch1CaptureScaleMicrovolts);
        put(56, ch1CaptureOffset);
        put(60, ch2ScaleMicrovolts);
        put(64, ch2Offset);
        put(73, ch2Enabled);
        put(76, ch2CaptureScaleMicrovolts);
        put(80, ch2CaptureOffset);
        put(84, timeScalePs);
        put(92, delayPs);
        put(100, sampleRate);
        put(104, captureTimeScalePs);
        put(112, captureDelayPs);
        put(120, laEnabled);
        put(121, laSelectedChannel);
        put(122, laChannelMask);
        for (int k = 0; k < 16; ++k)
            put(124 + k, laChannelPosition[k]);
        put(140, laReserved140);
        put(141, laReserved141);
        put(142, triggerMode);
        put(232, ch2Points);
        put(236, ch2TimeScalePs);
        put(244, ch2DelayPs);
        put(252, ch2SampleRate);
        put(264, ch2CaptureDelayPs);
        if (!older)
            return h;
        // The older kind: bytes 0..119 alike, the trigger mode and its neighbours at 120, the
        // CH2 fields 20 bytes lower, no LA fields.
        QByteArray o(492, '\0');
        std::memcpy(o.data(), h.constData(), 120);
        std::memcpy(o.data() + 120, h.constData() + 142, 5);
        std::memcpy(o.data() + 128, h.constData() + 148, 124);
        const std::uint16_t olderMagic = 0xA5A1;
        std::memcpy(o.data(), &olderMagic, sizeof olderMagic);
        return o;
    }

    QByteArray Bytes() const
    {
        QByteArray bytes = Header();
        for (const auto* block : {&ch1Block, &ch2Block, &laBlock, &tail})
            bytes.append(reinterpret_cast<const char*>(block->data()), static_cast<qsizetype>(block->size()));
        return bytes;
    }

    // Writes the file to `path`; false when it cannot be written.
    bool WriteTo(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(Bytes()) == Bytes().size();
    }
};
