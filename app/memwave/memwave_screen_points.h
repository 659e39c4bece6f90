// The deep memory of a memory-waveform record mapped onto the 300-column screen: which
// samples lie on the screen and at which columns (the visible window, on a 64-bit picosecond
// time line), those samples condensed or expanded onto two points per column, and the
// analogue points rescaled from the capture's volts/div and position to the view's and
// clipped to the 200 screen rows. The arithmetic runs in the Fendrel and Pelvane libraries,
// bound at the first build.
#pragma once

#include "libs/rescale/pelvane.h"
#include "libs/zoom/fendrel.h"
#include "memwave/memwave_record.h"

#include <cstdint>
#include <string>

struct MemoryViewLibraries {
    decltype(::devGetStopScrWave64)* devGetStopScrWave64 = nullptr;
    decltype(::WaveZoom)* WaveZoom = nullptr;
    decltype(::LaWaveZoomOut)* LaWaveZoomOut = nullptr;
    decltype(::LAZoomIn)* LAZoomIn = nullptr;
    decltype(::WaveZoomV)* WaveZoomV = nullptr;
};

// The five exports, bound at the first call and kept; null when one cannot be bound, with the
// loader's reason in `reason`.
const MemoryViewLibraries* BindMemoryViewLibraries(std::string& reason);

// The logic analyser's window never takes more words than this.
constexpr std::int32_t LaWindowMostPoints = 524'288;

// Builds the visible windows, always, then the screen points of `selector`: 0 CH1, 1 CH2, 3
// every trace the record holds (CH1, CH2, LA); any other value nothing more.
void BuildScreenPoints(MemWaveRecord& record, std::uint8_t selector, const MemoryViewLibraries& libraries);
// The visible-window results of the analogue channels: one window for an EDGE capture, one
// per channel for an ALTERNATION capture.
void ComputeAnalogWindow(MemWaveRecord& record, const MemoryViewLibraries& libraries);
// The visible-window results of the logic analyser.
void ComputeLaWindow(MemWaveRecord& record, const MemoryViewLibraries& libraries);
// The screen points of channel 0 (CH1) or 1 (CH2) from `memory` of `points` samples into
// `screen`: 1 when built, 0 when nothing of the channel is on the screen or its scales cannot
// be rescaled; `screen` is then untouched unless the columns span the screen without a
// sample on it, when it takes the off-screen marks.
std::int16_t BuildChannelScreenPoints(MemWaveRecord& record, std::uint8_t channel, const MemorySamples& memory,
                                      std::array<std::int16_t, ChannelScreenSize>& screen, std::int32_t points,
                                      const MemoryViewLibraries& libraries);
// The LA screen words from `memory` of `points` words into `screen`.
void BuildLaScreenPoints(MemWaveRecord& record, const MemorySamples& memory,
                         std::array<std::int16_t, LaScreenSize>& screen, std::int32_t points,
                         const MemoryViewLibraries& libraries);

// Every trace's column fields take the off-screen marks: nothing is drawn.
void MarkNothingOnScreen(MemWaveRecord& record);

// Channel 0 (CH1) or 1 (CH2) is held by the record and its volts/div, shown and at capture,
// are at least 1 mV: the only channels that are built and drawn.
bool ChannelDrawable(const MemWaveRecord& record, std::uint8_t channel);
