// What one waveform or measurement request costs the program itself: the user-interface
// thread's CPU time per request against the simulated instrument, which leaves out the fixed
// pauses (the job timer, the 200 ms after each command, the job's own pauses, the closing
// pause) and the time the simulator, on its own thread, takes to answer. The wall time and
// the fixed pauses are reported beside it.
#include <benchmark/benchmark.h>


#include <chrono>
#include <ctime>
#include <functional>

#include "link/connection.h"
#include "link/link_state.h"
#include "link/visa_transport.h"
#include "common/interface_texts.h"
#include "simulated_instrument.h"
#include "transfer/transfer_request.h"
#include "waveform/wave_window_record.h"

namespace {

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The pauses of a Y-T snapshot: 100 ms until the job timer, 200 ms after the system-block
// query and after each trace's data query, 200 ms before the window closes.
double FixedPauseSeconds(int traces)
{
    return 0.1 + 0.2 * (1 + traces) + 0.2;
}

bool Connected(benchmark::State& state)
{
    LoadSettingValueNames(1);
    VisaOpenResourceManager();
    ConnectInstrument();
    if (!ScopeConnected)
        state.SkipWithError("the simulated instrument did not connect");
    return ScopeConnected;
}

// Runs `request` once per iteration, timed by the thread's CPU, and reports the mean wall
// time beside it; returns that mean in seconds.
double TimeRequests(benchmark::State& state, const std::function<void()>& request)
{
    double wallSeconds = 0;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        request();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        state.SetIterationTime(ThreadCpuSeconds() - cpuStart);
        wallSeconds += wall.count();
    }
    const double mean = wallSeconds / static_cast<double>(state.iterations());
    state.counters["wall_ms"] = 1000 * mean;
    return mean;
}

// A request without a job: the status query, and 300 ms of waiting that should cost the
// thread next to nothing.
void RequestWithoutJob(benchmark::State& state)
{
    SimulatedInstrument instrument;
    if (!Connected(state))
        return;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuSeconds();
        RequestTransfer(7);
        state.SetIterationTime(ThreadCpuSeconds() - cpuStart);
    }
}

void WaveformRequest(benchmark::State& state)
{
    const int traces = static_cast<int>(state.range(0));
    SimulatedInstrument instrument;
    if (!Connected(state))
        return;
    WaveWindowRecord& record = WaveWin[0];
    record.SelCh1 = true;
    record.SelCh2 = traces >= 2;
    record.SelMath = traces >= 3;
    record.SelLa = traces >= 4;

    const double wallSeconds = TimeRequests(state, [] { RequestWaveform(0); });
    state.counters["fixed_pauses_ms"] = 1000 * FixedPauseSeconds(traces);
    state.counters["wall_beyond_pauses_ms"] = 1000 * (wallSeconds - FixedPauseSeconds(traces));
}

// A measurement request of CH1 with an edge trigger: the job's own pauses are 200 ms at its
// start, 200 ms after the source command and 100 ms after each of the 18 measurements
// (2.2 s); the request adds the job timer's 100 ms and the closing 200 ms.
void MeasurementRequest(benchmark::State& state)
{
    constexpr double JobPauseSeconds = 0.2 + 0.2 + 18 * 0.1;
    constexpr double RequestPauseSeconds = 0.1 + 0.2;
    SimulatedInstrument instrument;
    if (!Connected(state))
        return;
    const double wallSeconds = TimeRequests(state, [] { RequestTransfer(1); });
    state.counters["job_pauses_ms"] = 1000 * JobPauseSeconds;
    state.counters["request_pauses_ms"] = 1000 * RequestPauseSeconds;
    state.counters["wall_beyond_pauses_ms"] = 1000 * (wallSeconds - JobPauseSeconds - RequestPauseSeconds);
}

} // namespace

BENCHMARK(RequestWithoutJob)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(WaveformRequest)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(MeasurementRequest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
