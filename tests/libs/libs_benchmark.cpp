// Figures for the support libraries' work on one memory-waveform redraw: a full capture
// decimated onto the screen, the screen's points rescaled, logic words condensed, and
// the visible-window arithmetic. Bound through the program's loader, as the program does.
#include "libs/rescale/pelvane.h"
#include "libs/zoom/fendrel.h"
#include "common/library_loader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Times five library calls, each on buffers prepared before the clock starts. Every benchmark
// binds its export with Bound, builds its input and passes the call to Measure, which holds the
// timing loop. A failed bind marks the benchmark as skipped with the loader's message and gives a
// null pointer, which Measure is told about so that the call is never made.
constexpr std::int32_t captureDepth = 524288;

template <typename Function>
Function* Bound(benchmark::State& state, const char* library, const char* name)
{
    Function* function = BindLibraryFunction<Function>(library, name);
    // SkipWithError only marks the run and does not leave the function, so callers still get the
    // null pointer and have to pass that on to Measure.
    if (function == nullptr)
        state.SkipWithError(LibraryLoaderError().c_str());
    return function;
}

// Runs `step` once per iteration, or not at all when its export could not be bound.
template <typename Step>
void Measure(benchmark::State& state, bool bound, const Step& step)
{
    if (!bound)
        return;
    for (auto _ : state) {
        step();
        // Makes the compiler treat memory as read at this point, so writes to the output buffers
        // count as needed work.
        benchmark::ClobberMemory();
    }
}

std::vector<std::int16_t> Capture()
{
    // One element more than captureDepth, 524289 in all.
    std::vector<std::int16_t> samples(captureDepth + 1);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(25 + (i * 7919) % 200);
    return samples;
}

void DecimateWholeCapture(benchmark::State& state)
{
    auto* zoom = Bound<decltype(WaveZoom)>(state, "Fendrel", "WaveZoom");
    const std::vector<std::int16_t> samples = Capture();
    std::vector<std::int16_t> points(601);
    // The sample range is the whole capture, 0 to 524287, so many samples fall on each column.
    Measure(state, zoom != nullptr, [&] { zoom(samples.data(), points.data(), 0, captureDepth - 1, 0, 299, 300); });
    // Has to follow the loop, when the iteration count is final. It makes the report show samples
    // per second as well as time per call.
    state.SetItemsProcessed(state.iterations() * captureDepth);
}
BENCHMARK(DecimateWholeCapture);

void InterpolateFewSamples(benchmark::State& state)
{
    auto* zoom = Bound<decltype(WaveZoom)>(state, "Fendrel", "WaveZoom");
    const std::vector<std::int16_t> samples = Capture();
    std::vector<std::int16_t> points(601);
    // Samples 1000 to 1059 are only 60, spread over the same columns 0 to 299, so this takes the
    // opposite case to the benchmark above.
    Measure(state, zoom != nullptr, [&] { zoom(samples.data(), points.data(), 1000, 1059, 0, 299, 300); });
}
BENCHMARK(InterpolateFewSamples);

void RescaleScreenPoints(benchmark::State& state)
{
    auto* rescale = Bound<decltype(WaveZoomV)>(state, "Pelvane", "WaveZoomV");
    std::vector<std::uint8_t> source(600);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<std::uint8_t>(i % 256);
    std::vector<std::int16_t> output(600);
    Measure(state, rescale != nullptr,
        [&] { rescale(source.data(), output.data(), 0, 200, 600, 0.02f, 0.01f, 0.01f, 0.0f); });
}
BENCHMARK(RescaleScreenPoints);

void CondenseLogicWords(benchmark::State& state)
{
    auto* condense = Bound<decltype(LaWaveZoomOut)>(state, "Fendrel", "LaWaveZoomOut");
    const std::vector<std::int16_t> words = Capture();
    std::vector<std::int16_t> pairs(600);
    // Reuses the capture's samples as logic words and condenses all 524288 of them into 600
    // points.
    Measure(state, condense != nullptr, [&] { condense(words.data(), pairs.data(), captureDepth, 600); });
    state.SetItemsProcessed(state.iterations() * captureDepth);
}
BENCHMARK(CondenseLogicWords);

void VisibleWindow(benchmark::State& state)
{
    auto* window = Bound<decltype(devGetStopScrWave64)>(state, "Fendrel", "devGetStopScrWave64");
    // The results go into locals declared outside the step, so the addresses stay the same for
    // every iteration.
    std::int32_t firstIndex = 0, lastIndex = 0;
    std::int16_t firstSample = 0, lastSample = 0, firstData = 0, lastData = 0;
    Measure(state, window != nullptr, [&] {
        window(0, 2e8f, captureDepth, 100e-6, 0, 1e-6, 0, &firstIndex, &lastIndex, &firstSample, &lastSample,
            &firstData, &lastData);
    });
}
BENCHMARK(VisibleWindow);

} // namespace

BENCHMARK_MAIN();
