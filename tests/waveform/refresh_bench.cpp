// How fast a waveform window refreshes against the simulated instrument, which answers at
// once: refreshes per second, single and continuous (at the shortest interval), beside the
// rate that the fixed pauses of a refresh allow (100 ms until the job timer, 200 ms after the
// system-block query and after each trace's data query, 200 ms before the progress window
// closes). And what a continuous refresh costs the user-interface thread while it waits
// between fetches.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "controller/ctrl_settings.h"
#include "datasheet/sheet_windows.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "link/visa_transport.h"
#include "common/interface_texts.h"
#include "common/program_settings.h"
#include "simulated_instrument.h"
#include "waveform/refresh_loop.h"
#include "waveform/wave_window.h"

namespace {

constexpr int Traces = 2;
constexpr double FixedPauseSeconds = 0.1 + 0.2 * (1 + Traces) + 0.2;

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A connected program with one open waveform window that selects CH1 and CH2, and the
// refresh type and interval to measure.
class RefreshBench {
public:
    RefreshBench(benchmark::State& state, const QString& type, int intervalMs)
    {
        RefreshType = type;
        RefreshInterval = intervalMs;
        Language = 1;
        LoadMessageTexts(1);
        LoadSettingValueNames(1);
        CtrlSettings.Ch1Display = SettingValueNames[WordOn];
        CtrlSettings.Ch2Display = SettingValueNames[WordOn];
        VisaOpenResourceManager();
        ConnectInstrument();
        if (!ScopeConnected) {
            state.SkipWithError("the simulated instrument did not connect");
            return;
        }
        area.resize(900, 600);
        area.show();
        SetSheetWindowArea(&area);
        WaveWin[0] = WaveWindowRecord{};
        PrepareNewWaveRecord(WaveWin[0], 0, 1);
        window = LoadWaveWindow(0);
        while (!WaveWin[0].InUse)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window->ChkCH[0]->setChecked(true);
        window->ChkCH[1]->setChecked(true);
    }

    ~RefreshBench()
    {
        SetSheetWindowArea(nullptr);
        ResetLinkState();
    }

    int Fetches() const
    {
        int count = 0;
        for (const std::string& text : instrument.ReceivedTexts())
            count += text == ":WAVEFORM:DATA? CHANNEL1" ? 1 : 0;
        return count;
    }

    // Starts a continuous refresh and runs it until `stopWhen`, asked every `lookEveryMs`
    // between fetches, says so from inside the loop; returns the wall seconds from the press
    // to the end of the loop.
    double RunLoop(const std::function<bool()>& stopWhen, int lookEveryMs = 1)
    {
        QTimer poll;
        bool stopped = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!stopped && !WaveLoading && stopWhen()) {
                stopped = true;
                window->cmdRefresh_Click();
            }
        });
        poll.start(lookEveryMs);
        const auto start = std::chrono::steady_clock::now();
        window->cmdRefresh_Click();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        return wall.count();
    }

    SimulatedInstrument instrument;
    QMdiArea area;
    frmWave* window = nullptr;
};

void SingleRefresh(benchmark::State& state)
{
    RefreshBench bench(state, QStringLiteral("Single"), 1000);
    if (bench.window == nullptr)
        return;
    for (auto _ : state)
        bench.window->cmdRefresh_Click();
    state.counters["refreshes_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pause_limit_per_second"] = 1 / FixedPauseSeconds;
}

// One iteration: a loop of four fetches at an interval of 1 ms.
void ContinuousRefresh(benchmark::State& state)
{
    constexpr int FetchesPerLoop = 4;
    RefreshBench bench(state, QStringLiteral("Auto"), 1);
    if (bench.window == nullptr)
        return;
    double wallSeconds = 0;
    int fetches = 0;
    for (auto _ : state) {
        const int before = bench.Fetches();
        wallSeconds += bench.RunLoop([&] { return bench.Fetches() - before >= FetchesPerLoop; });
        fetches += bench.Fetches() - before;
    }
    state.counters["refreshes_per_second"] = fetches / wallSeconds;
    state.counters["pause_limit_per_second"] = 1 / (FixedPauseSeconds + RefreshInterval / 1000.0);
}

// The thread's CPU time while a continuous refresh waits 2 s between two fetches: from the
// first look after the first fetch (the looks come every 100 ms and are counted in) to the
// tick of the refresh timer that ends the wait.
void LoopWaitingBetweenFetches(benchmark::State& state)
{
    constexpr int WaitMs = 2000;
    RefreshBench bench(state, QStringLiteral("Auto"), WaitMs);
    if (bench.window == nullptr)
        return;
    double cpuSeconds = 0;
    double waitedSeconds = 0;
    for (auto _ : state) {
        const int before = bench.Fetches();
        bool measuring = false;
        double cpuStart = 0;
        std::chrono::steady_clock::time_point wallStart;
        const QMetaObject::Connection waitEnd = QObject::connect(&bench.window->Timer2, &QTimer::timeout, [&] {
            if (!measuring)
                return;
            measuring = false;
            const double cpu = ThreadCpuSeconds() - cpuStart;
            cpuSeconds += cpu;
            state.SetIterationTime(cpu);
            waitedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        });
        bench.RunLoop(
            [&] {
                const int done = bench.Fetches() - before;
                if (done == 1 && cpuStart == 0) {
                    measuring = true;
                    cpuStart = ThreadCpuSeconds();
                    wallStart = std::chrono::steady_clock::now();
                }
                return done >= 2;
            },
            100);
        QObject::disconnect(waitEnd);
    }
    state.counters["cpu_ms_per_waiting_second"] = 1000 * cpuSeconds / waitedSeconds;
}

} // namespace

BENCHMARK(SingleRefresh)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();
BENCHMARK(ContinuousRefresh)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(LoopWaitingBetweenFetches)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
