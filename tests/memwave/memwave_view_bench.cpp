// How fast the memory-waveform window draws and steps: a full redraw of the picture (the
// graticule, two 600-point traces, 16 LA lines, the markers and texts) at zoom 1, 2 and 3; and
// for a record of 1,048,576 points a screen build, its redraw, and one tick of a held step
// button (a step, the build and the redraw), against the 200 ms at which the tick repeats.
#include <benchmark/benchmark.h>

#include "loaded_records.h"

#include "memwave/memwave_graticule.h"
#include "memwave/memwave_screen_points.h"
#include "memwave/memwave_traces.h"
#include "memwave/memwave_window.h"
#include "waveform/wave_canvas.h"

#include <QTest>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t LongRecordPoints = 1'048'576;
constexpr double StepRepeatSeconds = 0.2;

// CH1, CH2 and all 16 LA lines, their screen points built.
const MemWaveRecord& BuiltRecord(benchmark::State& state)
{
    static MemWaveRecord record = [] { return LoadedRecord({true, true, true}); }();
    static bool built = false;
    if (!built) {
        std::string reason;
        const MemoryViewLibraries* libraries = BindMemoryViewLibraries(reason);
        if (libraries == nullptr) {
            state.SkipWithError(reason.c_str());
            return record;
        }
        BuildScreenPoints(record, 3, *libraries);
        built = true;
    }
    return record;
}

void FullRedraw(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0));
    const MemWaveRecord& record = BuiltRecord(state);
    QImage picture = NewWavePicture(zoom);
    for (auto _ : state) {
        WaveCanvas canvas(picture);
        DrawScrGrid(canvas, record, zoom);
        DrawOSC(canvas, record, zoom);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["redraws/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FullRedraw)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// A window at zoom 2 showing a long record of both channels and the LA, the whole memory on
// the screen at 1 ms/div: every build condenses all of it.
class LongRecordWindow {
public:
    LongRecordWindow()
    {
        MemWave[0] = LoadedRecord({true, true, true}, false, LongRecordPoints);
        MemWave[0].TimeDiv = 1e-3;
        window = std::make_unique<frmOpenWaveform>();
        window->Tag = QStringLiteral("0");
        window->Form_Load();
        window->resize(1200, 800);
        window->show();
        ready = QTest::qWaitFor([this] { return !window->SetupPending; });
    }
    frmOpenWaveform& operator*() { return *window; }
    // False once the window never finished its set-up: its figures would not be the view's.
    bool Ready() const { return ready; }

private:
    std::unique_ptr<frmOpenWaveform> window;
    bool ready = false;
};

// Runs `step` on the set-up `window` as the benchmark's loop and reports the time of one step
// as a percentage of the repeat interval.
template <typename Step>
void AgainstTheRepeat(benchmark::State& state, const LongRecordWindow& window, Step step)
{
    if (!window.Ready()) {
        state.SkipWithError("the memory-waveform window never finished its set-up");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        step();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["% of 200 ms"] = spent.count() / static_cast<double>(state.iterations()) / StepRepeatSeconds * 100;
}

void LongRecordScreenBuild(benchmark::State& state)
{
    LongRecordWindow window;
    AgainstTheRepeat(state, window, [&] { (*window).BuildScreenPoints(3); });
}
BENCHMARK(LongRecordScreenBuild)->Unit(benchmark::kMillisecond);

void LongRecordRedraw(benchmark::State& state)
{
    LongRecordWindow window;
    AgainstTheRepeat(state, window, [&] { (*window).RedrawMemoryView(); });
}
BENCHMARK(LongRecordRedraw)->Unit(benchmark::kMillisecond);

// One repeat tick of the held time/div button; the direction turns every tick so that the
// time base stays between 500 us and 1 ms/div.
void HeldStepTick(benchmark::State& state)
{
    LongRecordWindow window;
    (*window).HeldStepKind = 2;
    (*window).StepDirection = -1;
    AgainstTheRepeat(state, window, [&] {
        (*window).Timer2_Timer();
        (*window).StepDirection = static_cast<std::int16_t>(-(*window).StepDirection);
    });
}
BENCHMARK(HeldStepTick)->Unit(benchmark::kMillisecond);

} // namespace
