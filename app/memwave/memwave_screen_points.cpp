// The visible memory window and the screen points of a memory-waveform record.
#include "memwave/memwave_screen_points.h"

#include "common/library_loader.h"
#include "values/step_ladders.h"

#include <algorithm>
#include <array>

namespace {

// Turns the stored samples of a memory waveform into screen points, two for each column.
// BuildScreenPoints first has the library work out which samples and columns are visible and
// stores that in the record; the channel and logic analyser builders then read those fields back,
// so a window has to be computed before its points are built. The column fields in ScreenParams
// also carry the outcome: a builder that finds no sample to show overwrites them with the
// off-screen marks. The library pointers are called without a null test, so the table must come
// from a successful BindMemoryViewLibraries.
constexpr std::int16_t ScreenWidth = 300;
constexpr std::int16_t RescaleHeight = 200;
constexpr std::int16_t FirstRow = 25;
// Both ends are inclusive: 224 - 25 + 1 gives the 200 rows of the screen.
constexpr std::int16_t LastRow = 224;
// The screen's off-screen marks: left end and right end.
constexpr std::int32_t OffLeft = -1;
// One less than OffLeft, so that a marked pair has its first column after its last: the width (-2
// - -1 + 1) * 2 is 0 points, and the builders' first > last tests reject it.
constexpr std::int32_t OffRight = -2;
// The logic analyser's capture at 0.2 us/div or faster was taken at 200 MSa/s.
constexpr double LaFastTimeDiv = 2e-7;
constexpr float LaFastRate = 2.0e8f;
constexpr std::int16_t LeastVoltDiv = 1;

// Pointers into the record's own fields, so the library's results land there directly. The callers
// fill it by position, and neighbouring members share a type: a swapped pair would still compile.
struct WindowResults {
    std::int32_t* firstIndex;
    std::int32_t* lastIndex;
    std::int16_t* firstPixel;
    std::int16_t* lastPixel;
    std::int16_t* firstColumn;
    std::int16_t* lastColumn;
};

// Also filled by position; delay (the view's) and captureDelay (the file's) are both doubles, so
// their order matters.
struct WindowInputs {
    float rate;
    std::int32_t points;
    double delay;
    double captureDelay;
    double timeDiv;
};

// One call of the window library. The results are preset to the off-screen marks: the
// library writes nothing for a time/div or a sample spacing that is not positive.
void ComputeWindow(const MemoryViewLibraries& libraries, const WindowInputs& in, const WindowResults& out)
{
    *out.firstIndex = OffLeft;
    *out.firstPixel = static_cast<std::int16_t>(OffLeft);
    *out.firstColumn = static_cast<std::int16_t>(OffLeft);
    *out.lastIndex = OffRight;
    *out.lastPixel = static_cast<std::int16_t>(OffRight);
    *out.lastColumn = static_cast<std::int16_t>(OffRight);
    libraries.devGetStopScrWave64(0, in.rate, in.points, in.delay, in.captureDelay, in.timeDiv, 0, out.firstIndex,
                                  out.lastIndex, out.firstPixel, out.lastPixel, out.firstColumn, out.lastColumn);
}

// The column fields of a channel: shared by both channels of an EDGE capture.
std::pair<std::int16_t*, std::int16_t*> ChannelColumns(MemWaveRecord& record, std::uint8_t channel)
{
    // Pointers rather than values, because the builder writes the off-screen marks through them.
    // In an EDGE capture a mark set while building one channel therefore holds for the other too.
    SystemParamRecord& p = record.ScreenParams;
    if (!IsAlternationCapture(record))
        return {&p.FirstColumn, &p.LastColumn};
    if (channel == 0)
        return {&p.AltCh1FirstColumn, &p.AltCh1LastColumn};
    return {&p.AltCh2FirstColumn, &p.AltCh2LastColumn};
}

// Nothing of the trace is on the screen: the drawing goes by the column fields.
void MarkOffScreen(std::int16_t& firstColumn, std::int16_t& lastColumn)
{
    firstColumn = static_cast<std::int16_t>(OffLeft);
    lastColumn = static_cast<std::int16_t>(OffRight);
}

bool ScalesUsable(float voltDiv, float captureVoltDiv)
{
    // LeastVoltDiv is in millivolts, the scales in volts: 1 / 1000 = 0.001. A NaN scale fails the
    // comparisons as well and counts as unusable.
    constexpr float least = LeastVoltDiv / 1000.0f;
    return voltDiv >= least && captureVoltDiv >= least;
}

bool ChannelScalesUsable(const MemWaveRecord& record, std::uint8_t channel)
{
    return channel == 0 ? ScalesUsable(record.Ch1VoltDiv, record.Ch1FileVoltDiv)
                        : ScalesUsable(record.Ch2VoltDiv, record.Ch2FileVoltDiv);
}

std::int32_t ChannelPoints(const MemWaveRecord& record, std::uint8_t channel)
{
    if (!IsAlternationCapture(record))
        return record.Points;
    return channel == 0 ? record.Ch1Points : record.Ch2Points;
}

} // namespace

const MemoryViewLibraries* BindMemoryViewLibraries(std::string& reason)
{
    // Kept between calls: after a partial failure the pointers already found stay, and the next
    // call looks up only those still null.
    static MemoryViewLibraries bound;
    static bool complete = false;
    // Once everything is bound, `reason` is left as the caller passed it.
    if (complete)
        return &bound;
    const auto bind = [&reason]<typename Function>(Function*& function, const char* library, const char* name) {
        if (function == nullptr)
            function = BindLibraryFunction<Function>(library, name);
        // Only the first failure met is reported; later ones do not overwrite it.
        if (function == nullptr && reason.empty())
            reason = LibraryLoaderError();
        return function != nullptr;
    };
    reason.clear();
    // The single & evaluates every operand, so one failed lookup does not stop the others from
    // being tried, as && would.
    complete = bind(bound.devGetStopScrWave64, "Fendrel", "devGetStopScrWave64")
               & bind(bound.WaveZoom, "Fendrel", "WaveZoom") & bind(bound.LaWaveZoomOut, "Fendrel", "LaWaveZoomOut")
               & bind(bound.LAZoomIn, "Fendrel", "LAZoomIn") & bind(bound.WaveZoomV, "Pelvane", "WaveZoomV");
    return complete ? &bound : nullptr;
}

void MarkNothingOnScreen(MemWaveRecord& record)
{
    // All four pairs are marked whatever the capture mode; sample indices and points already built
    // stay as they were.
    SystemParamRecord& p = record.ScreenParams;
    MarkOffScreen(p.FirstColumn, p.LastColumn);
    MarkOffScreen(p.AltCh1FirstColumn, p.AltCh1LastColumn);
    MarkOffScreen(p.AltCh2FirstColumn, p.AltCh2LastColumn);
    MarkOffScreen(p.LaFirstColumn, p.LaLastColumn);
}

bool ChannelDrawable(const MemWaveRecord& record, std::uint8_t channel)
{
    const bool on = channel == 0 ? record.Ch1On : record.Ch2On;
    return on && ChannelScalesUsable(record, channel);
}

void ComputeAnalogWindow(MemWaveRecord& record, const MemoryViewLibraries& libraries)
{
    MemWaveRecord& r = record;
    SystemParamRecord& p = r.ScreenParams;
    // The FirstSample and LastSample group serves CH1 here and both channels in an EDGE capture.
    // Each branch writes only its own column fields, so those of the other mode keep their old
    // values.
    if (IsAlternationCapture(r)) {
        ComputeWindow(libraries, {r.Ch1SampleRate, r.Ch1Points, r.AltCh1Delay, r.FileDelay[1], r.AltCh1TimeDiv},
                      {&r.FirstSample, &r.LastSample, &r.FirstSampleX, &r.LastSampleX, &p.AltCh1FirstColumn,
                       &p.AltCh1LastColumn});
        ComputeWindow(libraries, {r.Ch2SampleRate, r.Ch2Points, r.AltCh2Delay, r.FileDelay[2], r.AltCh2TimeDiv},
                      {&r.Ch2FirstSample, &r.Ch2LastSample, &r.Ch2FirstSampleX, &r.Ch2LastSampleX,
                       &p.AltCh2FirstColumn, &p.AltCh2LastColumn});
    } else {
        ComputeWindow(libraries, {r.SampleRate, r.Points, r.Delay, r.FileDelay[0], r.TimeDiv},
                      {&r.FirstSample, &r.LastSample, &r.FirstSampleX, &r.LastSampleX, &p.FirstColumn,
                       &p.LastColumn});
    }
}

void ComputeLaWindow(MemWaveRecord& record, const MemoryViewLibraries& libraries)
{
    MemWaveRecord& r = record;
    // Longer records are cut to the cap: 1,000,000 points become 524,288.
    const std::int32_t points = std::min(r.Points, LaWindowMostPoints);
    const float rate = r.FileTimeDiv <= LaFastTimeDiv ? LaFastRate : r.SampleRate;
    ComputeWindow(libraries, {rate, points, r.Delay, r.FileDelay[0], r.TimeDiv},
                  {&r.LaFirstSample, &r.LaLastSample, &r.LaFirstSampleX, &r.LaLastSampleX,
                   &r.ScreenParams.LaFirstColumn, &r.ScreenParams.LaLastColumn});
}

std::int16_t BuildChannelScreenPoints(MemWaveRecord& record, std::uint8_t channel, const MemorySamples& memory,
                                      std::array<std::int16_t, ChannelScreenSize>& screen, std::int32_t points,
                                      const MemoryViewLibraries& libraries)
{
    const bool alternation = IsAlternationCapture(record);
    auto [firstColumn, lastColumn] = ChannelColumns(record, channel);
    const bool ch2Window = alternation && channel == 1;
    const std::int32_t firstSample = ch2Window ? record.Ch2FirstSample : record.FirstSample;
    std::int32_t lastSample = ch2Window ? record.Ch2LastSample : record.LastSample;
    // In an EDGE capture the zoom spans the column fields themselves; in an ALTERNATION capture it
    // spans the pixels of the first and last sample, while the point count still comes from the
    // columns.
    std::int16_t firstPixel = *firstColumn;
    std::int16_t lastPixel = *lastColumn;
    if (alternation) {
        firstPixel = channel == 0 ? record.FirstSampleX : record.Ch2FirstSampleX;
        lastPixel = channel == 0 ? record.LastSampleX : record.Ch2LastSampleX;
    }
    // Columns 0 to 299 give 600 points; the off-screen marks give 0.
    const int pointCount = (*lastColumn - *firstColumn + 1) * 2;

    if (firstPixel > lastPixel || lastPixel > ScreenWidth - 1)
        return 0;
    // The columns are not marked here: in an EDGE capture the other channel shares them and may
    // still be drawable.
    if (memory.empty() || !ChannelScalesUsable(record, channel))
        return 0;
    // A screen just past the memory's end reports no first sample with the memory's last one:
    // nothing of the trace is on the screen, and no sample before the first is read.
    if (firstSample < 0) {
        MarkOffScreen(*firstColumn, *lastColumn);
        return 0;
    }
    // The memory keeps one sample past its points; a data sheet may hold fewer.
    lastSample = std::min({lastSample, points, static_cast<std::int32_t>(memory.size()) - 1});
    // The count is tested first, so the library is never asked for more points than `screen`
    // holds.
    if (pointCount < 1 || pointCount > static_cast<int>(ChannelScreenSize) - 1
        || libraries.WaveZoom(memory.data(), screen.data(), firstSample, lastSample, firstPixel, lastPixel,
                              ScreenWidth)
               == 0) {
        // The columns span the screen with no sample on it: the previous points would stand
        // for a stretch of memory that is not there.
        MarkOffScreen(*firstColumn, *lastColumn);
        return 0;
    }

    // The rescaling reads bytes, while `screen` serves as its output. Clamping comes before the
    // cast because a level of 300 would otherwise wrap to 44 instead of stopping at 255.
    std::array<std::uint8_t, ChannelScreenSize> levels{};
    for (int i = 0; i < pointCount; ++i)
        levels[i] = static_cast<std::uint8_t>(std::clamp<int>(screen[i], 0, 255));
    const float voltDiv = channel == 0 ? record.Ch1VoltDiv : record.Ch2VoltDiv;
    const float offset = channel == 0 ? record.Ch1OffsetVolts : record.Ch2OffsetVolts;
    const float captureVoltDiv = channel == 0 ? record.Ch1FileVoltDiv : record.Ch2FileVoltDiv;
    const std::int16_t capturePosition = channel == 0 ? record.Ch1Position : record.Ch2Position;
    // The capture's position is a pixel count and is turned into volts with the capture's own
    // volts/div, not the view's.
    libraries.WaveZoomV(levels.data(), screen.data(), 0, RescaleHeight, static_cast<std::uint32_t>(pointCount),
                        voltDiv, offset, captureVoltDiv, PixelsToVolts(capturePosition, captureVoltDiv));
    // Clips to rows 25 to 224, then moves the top row to 0: 10 becomes 0, 124 becomes 99 and 230
    // becomes 199.
    for (int i = 0; i < pointCount; ++i)
        screen[i] = static_cast<std::int16_t>(std::clamp(screen[i], FirstRow, LastRow) - FirstRow);
    return 1;
}

void BuildLaScreenPoints(MemWaveRecord& record, const MemorySamples& memory,
                         std::array<std::int16_t, LaScreenSize>& screen, std::int32_t points,
                         const MemoryViewLibraries& libraries)
{
    SystemParamRecord& p = record.ScreenParams;
    if (p.LaFirstColumn > p.LaLastColumn || p.LaLastColumn > ScreenWidth - 1)
        return;
    const std::int32_t first = record.LaFirstSample;
    if (first < 0 || memory.empty()) {
        MarkOffScreen(p.LaFirstColumn, p.LaLastColumn);
        return;
    }
    const std::int32_t last = std::min({record.LaLastSample, points, static_cast<std::int32_t>(memory.size()) - 1});
    const std::int32_t L = (p.LaLastColumn - p.LaFirstColumn + 1) * 2;
    // L is the number of points wanted, N the number of words available, both ends included. If
    // the memory ends before the window starts, N drops below 1: first 500 with 400 words gives
    // last 399 and N = -100.
    const std::int32_t N = last - first + 1;
    if (N < 1 || L < 1 || L > static_cast<std::int32_t>(LaScreenSize) - 2) {
        MarkOffScreen(p.LaFirstColumn, p.LaLastColumn);
        return;
    }
    const std::int16_t* words = memory.data() + first;
    std::array<std::int16_t, 1201> work{};
    // More words than points are condensed, fewer are expanded, and an equal number is copied as
    // it is without the library.
    if (N > L) {
        libraries.LaWaveZoomOut(words, work.data(), N, L);
        std::copy_n(work.begin(), L, screen.begin());
    } else if (N == L) {
        std::copy_n(words, L, screen.begin());
    } else {
        libraries.LAZoomIn(words, work.data(), first, N, L, p.LaFirstColumn, p.LaLastColumn);
        // The expanded points are taken from their place on the full screen, but `screen` starts
        // at the first visible column. For columns 100 to 299, L is 400 and work[200] to work[599]
        // move to screen[0] onwards. The read ends at 2 * (LaLastColumn + 1), at most 600, well
        // inside `work`.
        std::copy_n(work.begin() + 2 * p.LaFirstColumn, L, screen.begin());
    }
}

void BuildScreenPoints(MemWaveRecord& record, std::uint8_t selector, const MemoryViewLibraries& libraries)
{
    ComputeAnalogWindow(record, libraries);
    // The builder's result is dropped; a channel without samples on the screen shows in its column
    // fields.
    const auto channel = [&](std::uint8_t k) {
        BuildChannelScreenPoints(record, k, k == 0 ? record.Ch1Samples : record.Ch2Samples,
                                 k == 0 ? record.Ch1Screen : record.Ch2Screen, ChannelPoints(record, k), libraries);
    };
    switch (selector) {
    case 0:
    case 1:
        // A single channel is built without looking at its on flag, unlike selector 3.
        channel(selector);
        break;
    case 3:
        if (record.Ch1On)
            channel(0);
        if (record.Ch2On)
            channel(1);
        if (record.LaOn) {
            // The logic analyser's window is refreshed only on this path; with other selectors its
            // fields keep their earlier values.
            ComputeLaWindow(record, libraries);
            BuildLaScreenPoints(record, record.LaSamples, record.LaScreen, record.Points, libraries);
        }
        break;
    default:
        break;
    }
}
