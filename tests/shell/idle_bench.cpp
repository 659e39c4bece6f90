// What the program costs while it sits idle: started, connected to the simulated instrument,
// nothing running. Over 10 s of the event loop, the main thread's wake-ups per second (its
// voluntary context switches, each a return from a blocked wait) and its CPU time.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTimer>

#include <ctime>
#include <memory>

#include "common/frame_hooks.h"
#include "link/link_state.h"
#include "shell/main_frame.h"
#include "shell/main_module.h"
#include "simulated_instrument.h"

namespace {

constexpr int IdleMs = 10000;

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The calling thread's voluntary context switches so far.
long long ThreadWakeups()
{
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_IdleConnectedProgram(benchmark::State& state)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    const auto instrument = std::make_unique<SimulatedInstrument>();
    FrameHooks = {};
    StartApplication(true);
    if (!ScopeConnected) {
        state.SkipWithError("the simulated instrument did not connect");
        delete MainForm;
        return;
    }
    // The start-up's own one-shot steps are over before the measurement starts.
    RunEventsFor(500);
    for (auto _ : state) {
        const long long wakeups = ThreadWakeups();
        const double cpu = ThreadCpuSeconds();
        RunEventsFor(IdleMs);
        state.counters["wakeups_per_s"] = static_cast<double>(ThreadWakeups() - wakeups) * 1000.0 / IdleMs;
        state.counters["cpu_ms_per_10s"] = (ThreadCpuSeconds() - cpu) * 1000.0 * 10000.0 / IdleMs;
    }
    delete MainForm;
    ResetLinkState();
}
BENCHMARK(BM_IdleConnectedProgram)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
