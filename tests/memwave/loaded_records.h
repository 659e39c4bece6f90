// Memory-waveform records as the waveform-file reader leaves them, built in memory: an EDGE
// capture with any of CH1 (a sine), CH2 (a square) and the logic analyser (a counter), or an
// ALTERNATION capture of both channels, at 10 ns a sample and 10 us/div.
#pragma once

#include "memwave/memwave_record.h"

#include <cmath>
#include <cstdint>

struct LoadedChannels {
    bool ch1 = true;
    bool ch2 = false;
    bool la = false;
};

inline void FillAnalogMemory(MemorySamples& memory, std::int32_t points, bool square)
{
    // The reader keeps one sample past the block.
    memory.Assign(static_cast<std::size_t>(points) + 1);
    for (std::int32_t i = 0; i <= points; ++i) {
        const double phase = i / 2500.0 * 2 * 3.14159265358979;
        const double value = square ? (std::sin(phase) >= 0 ? 60 : -60) : 50 * std::sin(phase);
        memory[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(100 + std::lround(value));
    }
}

inline MemWaveRecord LoadedRecord(LoadedChannels channels, bool alternation = false, std::int32_t points = 16384)
{
    MemWaveRecord record;
    record.Name = QStringLiteral("Memory Wave0");
    record.FilePath = QStringLiteral("/tmp/capture.wfm");
    record.HasData = true;
    record.YTDisplay = true;
    record.ColorMode = true;
    record.GridOn = true;
    record.FftDisplayText = QStringLiteral("OFF");
    record.ScreenPoints = 600;
    record.Ch1VoltDiv = record.Ch1FileVoltDiv = 0.05f;
    record.Ch2VoltDiv = record.Ch2FileVoltDiv = 0.5f;
    SystemParamRecord& params = record.ScreenParams;
    if (channels.ch1) {
        record.Ch1On = true;
        params.Ch1Shown = 1;
        FillAnalogMemory(record.Ch1Samples, points, false);
    }
    if (channels.ch2) {
        record.Ch2On = true;
        params.Ch2Shown = 1;
        FillAnalogMemory(record.Ch2Samples, points, true);
    }
    constexpr float Rate = 1e8f;
    constexpr double TimeDiv = 1e-5;
    if (alternation) {
        record.TriggerMode = QStringLiteral("ALTERNATION");
        record.Alternation = true;
        record.Ch1Points = record.Ch2Points = points;
        record.Ch1SampleRate = record.Ch2SampleRate = Rate;
        record.AltCh1TimeDiv = record.AltCh2TimeDiv = TimeDiv;
    } else {
        record.TriggerMode = QStringLiteral("EDGE");
        record.Points = points;
        record.SampleRate = Rate;
        record.TimeDiv = record.FileTimeDiv = TimeDiv;
        if (channels.la) {
            record.LaOn = true;
            params.LaShown = 1;
            // The block is 2 x points bytes, or the point count beyond 524,288 points; the
            // memory holds that many words, the first half of them from the block.
            const std::int32_t bytes = points <= 524'288 ? 2 * points : points;
            record.LaSamples.Assign(static_cast<std::size_t>(bytes) + 1);
            for (std::int32_t i = 0; i < bytes / 2; ++i)
                record.LaSamples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i / 64);
            params.Reserved72 = static_cast<std::int16_t>(0xFFFF);
            params.LaSelectedChannel = 3;
            for (int k = 0; k < 16; ++k)
                params.LaChannelRow[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(222 - 12 * k);
        }
    }
    SaveDisplayBackup(record);
    return record;
}
