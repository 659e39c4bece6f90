// What the virtual panel costs, with the simulated instrument answering at once: the mirror's
// frames per second (the 200 ms pause after the screen query allows under 5), the program's
// own time per frame (translation and composition), and the window thread's CPU time while
// the panel stands stopped.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>

#include "common/interface_texts.h"
#include "link/link_state.h"
#include "panel/screen_mirror.h"
#include "panel/virtual_panel.h"
#include "simulated_instrument.h"
#include "waveform/flat_button.h"

namespace {

// Two of the benchmarks drive a shown panel against a simulated instrument, and the third runs the
// picture work alone, with no window or instrument. The first two let a nested event loop run for
// a fixed time and take differences of counts or CPU time across it. Their results are the
// counters, as the time the library reports for them is mostly that fixed wait. Each opens its
// panel only once the instrument has connected, and lets it settle before measuring.
double ThreadCpuSeconds()
{
    timespec now{};
    // This clock advances only while the calling thread executes, so time spent waiting in the
    // event loop and work done on other threads stay out of the figure.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The count covers everything received so far, so a caller needs the difference of two calls.
int Identities(const SimulatedInstrument& instrument)
{
    const std::vector<std::string> texts = instrument.ReceivedTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), std::string("*IDN?")));
}

void BM_MirrorFramesPerSecond(benchmark::State& state)
{
    SimulatedInstrument instrument;
    if (!instrument.Connect()) {
        state.SkipWithError("the simulated instrument did not connect");
        return;
    }
    frmV_Panel panel(nullptr);
    panel.Form_Load(Language);
    panel.show();
    constexpr int RunMs = 5000;
    // Opening the panel and its first exchanges fall outside the measured interval.
    RunEventsFor(500);
    for (auto _ : state) {
        const int before = Identities(instrument);
        RunEventsFor(RunMs);
        // With 20 more identity queries in 5000 ms this gives 20 * 1000 / 5000 = 4 frames per
        // second.
        state.counters["frames_per_s"] = (Identities(instrument) - before) * 1000.0 / RunMs;
    }
    panel.reject();
}
BENCHMARK(BM_MirrorFramesPerSecond)->Iterations(1)->Unit(benchmark::kSecond);

void BM_TranslateAndCompose(benchmark::State& state)
{
    // The product wraps at 256: byte 7 is 259 - 256 = 3. As 37 is odd, any 256 consecutive bytes
    // hold every value once, so the translation meets varied input.
    for (std::size_t i = 0; i < ScreenBytes.size(); ++i)
        ScreenBytes[i] = static_cast<unsigned char>(i * 37);
    ScreenTranslation translation;
    QImage screen = NewScreenPicture();
    QImage shown = NewScreenPicture();
    for (auto _ : state) {
        if (!translation.Translate(true, ScreenBytes, ScreenColours)) {
            state.SkipWithError(translation.Failure().c_str());
            return;
        }
        ComposeScreen(ScreenColours, screen);
        QPainter painter(&shown);
        painter.drawImage(0, 0, screen);
        // Painting must be finished before the picture's bits are read below.
        painter.end();
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_TranslateAndCompose)->Unit(benchmark::kMicrosecond);

void BM_StoppedPanelCpu(benchmark::State& state)
{
    SimulatedInstrument instrument;
    if (!instrument.Connect()) {
        state.SkipWithError("the simulated instrument did not connect");
        return;
    }
    frmV_Panel panel(nullptr);
    panel.Form_Load(Language);
    panel.show();
    RunEventsFor(600);
    panel.cmdStop->click();
    RunEventsFor(500);
    for (auto _ : state) {
        const int sent = static_cast<int>(instrument.ReceivedTexts().size());
        const double cpu = ThreadCpuSeconds();
        RunEventsFor(1000);
        // Assigned rather than added, so the counters show the last of the three iterations. A CPU
        // difference of 0.002 s reads as 2 ms.
        state.counters["cpu_ms_per_stopped_s"] = (ThreadCpuSeconds() - cpu) * 1000.0;
        state.counters["commands_sent"] = static_cast<double>(instrument.ReceivedTexts().size()) - sent;
    }
    panel.reject();
}
BENCHMARK(BM_StoppedPanelCpu)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
