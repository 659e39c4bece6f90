// What one waveform, measurement, data-list, settings-upload and settings-download request
// cost the program itself: the user-interface thread's CPU time per request against the
// simulated instrument, which leaves out the fixed pauses (the job timer, the 200 ms after
// each command, the job's own pauses, the closing pause) and the time the simulator, on its
// own thread, takes to answer. The wall time and the fixed pauses are reported beside it. The
// same for a waveform request over the program's own serial transport, whose send pauses are
// sleeps as well; beside it the assembly of a 6200-byte block from small pieces, and the
// thread's CPU time during a text wait of 4 s that no reply ends.
#include <benchmark/benchmark.h>

#include <QTreeWidget>

#include <chrono>
#include <ctime>
#include <functional>

#include "link/command_layer.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "link/serial_transport.h"
#include "link/visa_transport.h"
#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "common/trace_colours.h"
#include "simulated_instrument.h"
#include "simulated_serial_port.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"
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

// Times `request` per iteration by the thread's CPU; reports its wall time beside the fixed
// pauses it cannot go below.
void MeasureRequests(benchmark::State& state, const std::function<void()>& request, double pauseSeconds)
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
    const double requests = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = 1000 * wallSeconds / requests;
    state.counters["fixed_pauses_ms"] = 1000 * pauseSeconds;
    state.counters["wall_beyond_pauses_ms"] = 1000 * (wallSeconds / requests - pauseSeconds);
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

    MeasureRequests(state, [] { RequestWaveform(0); }, FixedPauseSeconds(traces));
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
    MeasureRequests(state, [] { RequestTransfer(1); }, JobPauseSeconds + RequestPauseSeconds);
    state.counters["job_pauses_ms"] = 1000 * JobPauseSeconds;
}

// The pauses of a settings upload of a new control file: 100 ms until the job timer, 200 ms
// after each of its commands (36, or 40 with the logic analyser), 500 ms after the time-base
// format, 1000 ms after the time-base scale, 50 ms after each channel's probe, scale and
// offset, and 200 ms before the window closes.
double UploadPauseSeconds(bool logicAnalyser)
{
    const int commands = logicAnalyser ? 40 : 36;
    return 0.1 + 0.2 * commands + 0.5 + 1.0 + 6 * 0.05 + 0.2;
}

// The model with the logic analyser for a non-zero argument, else the one without it.
SimConfig ModelOfArgument(const benchmark::State& state)
{
    SimConfig config;
    config.model = state.range(0) != 0 ? "QX4202CD" : "QX4202C";
    return config;
}

// The wall time of a whole upload with the simulator answering at once, against its pauses.
void UploadRequest(benchmark::State& state)
{
    const bool logicAnalyser = state.range(0) != 0;
    SimulatedInstrument instrument(ModelOfArgument(state));
    if (!Connected(state))
        return;
    ResetCtrlSettings(CtrlSettings);
    MeasureRequests(state, [] { RequestTransfer(22); }, UploadPauseSeconds(logicAnalyser));
}

// The pauses of a settings download: 100 ms until the job timer, 200 ms after each of its
// four alternate-source commands, and 200 ms before the window closes.
constexpr double DownloadPauseSeconds = 0.1 + 4 * 0.2 + 0.2;

// The wall time of a whole download with the simulator answering at once, the controller
// tree rebuilt at its end, against its pauses.
void DownloadRequest(benchmark::State& state)
{
    SimulatedInstrument instrument(ModelOfArgument(state));
    if (!Connected(state))
        return;
    LoadCtrlTreeLabels(1);
    ModelName = QStringLiteral("QX4400KM");
    QTreeWidget tree;
    CtrlTreeView = &tree;
    ResetCtrlSettings(CtrlSettings);
    MeasureRequests(state, [] { RequestTransfer(23); }, DownloadPauseSeconds);
    CtrlTreeView = nullptr;
    BuildCtrlTree();
}

// The data list of CH1 (code 3) or the logic analyser (code 5) over the whole screen: 600
// points. Its pauses: the job timer, 200 ms after the system-block query and after the data
// query, and the closing pause.
void DataListRequest(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    SimulatedInstrument instrument;
    if (!Connected(state))
        return;
    MeasureRequests(state, [code] { RequestTransfer(code); }, 0.1 + 0.2 + 0.2 + 0.2);
    if (DataPointCount != 600)
        state.SkipWithError("the request did not list the screen's 600 points");
}

// The send pauses of the commands the simulator received.
double SendPauseSeconds(const SimulatedInstrument& instrument)
{
    double milliseconds = 0;
    for (const std::string& text : instrument.ReceivedTexts())
        milliseconds += SerialPauseMs(SimulatedSerialBaud, static_cast<int>(text.size()) + 1);
    return milliseconds / 1000;
}

// The simulator on its pseudo-terminal with the program's port pointed at it.
struct SerialLink {
    SimulatedInstrument instrument{{}, SimulatedInstrument::Endpoints::ProgramSerial};
    SimulatedSerialPort serial;

    bool Connect(benchmark::State& state)
    {
        PointSerialLinkAt(instrument.Sim());
        return Connected(state);
    }
};

void SerialWaveformRequest(benchmark::State& state)
{
    SerialLink link;
    if (!link.Connect(state))
        return;
    WaveWindowRecord& record = WaveWin[0];
    record.SelCh1 = true;
    record.SelCh2 = true;
    // The send pauses follow the commands' lengths; a first request tells them.
    link.instrument.Sim().ClearReceived();
    RequestWaveform(0);
    const double sendPauses = SendPauseSeconds(link.instrument);
    state.counters["send_pauses_ms"] = 1000 * sendPauses;
    MeasureRequests(state, [] { RequestWaveform(0); }, FixedPauseSeconds(2) + sendPauses);
}

void AssembleBlockFromPieces(benchmark::State& state)
{
    constexpr int Length = 6200;
    const int pieceSize = static_cast<int>(state.range(0));
    QByteArray wire;
    for (int i = 0; i < 4; ++i)
        wire.append(static_cast<char>((Length >> (8 * i)) & 0xFF));
    for (int i = 0; i < Length; ++i)
        wire.append(static_cast<char>(i & 0xFF));
    std::vector<QByteArray> pieces;
    for (qsizetype start = 0; start < wire.size(); start += pieceSize)
        pieces.push_back(wire.mid(start, pieceSize));

    for (auto _ : state) {
        SerialReplyStarted = false;
        SerialBinaryMode = true;
        SerialReplyPending = true;
        for (const QByteArray& piece : pieces)
            SerialDataReceived(piece);
        benchmark::DoNotOptimize(SerialBlockBytes.data());
        if (SerialReplyPending)
            state.SkipWithError("the block did not complete");
    }
    state.counters["pieces"] = static_cast<double>(pieces.size());
    SerialReplyPending = false;
    SerialBinaryMode = false;
}

void UnansweredTextWait(benchmark::State& state)
{
    SerialLink link;
    if (!link.Connect(state))
        return;
    SimulatedInstrument& instrument = link.instrument;
    ReplyShape unended;
    unended.withoutLineFeed = true;
    double cpuSeconds = 0;
    for (auto _ : state) {
        instrument.Sim().ShapeReply(":TRIGGER:STATUS?", unended);
        const double cpuStart = ThreadCpuSeconds();
        const QString reply = QueryCommand(QStringLiteral(":TRIGGER:STATUS?"));
        const double cpu = ThreadCpuSeconds() - cpuStart;
        state.SetIterationTime(cpu);
        cpuSeconds += cpu;
        if (!reply.isEmpty())
            state.SkipWithError("the unended reply was taken");
    }
    state.counters["wait_cpu_ms"] = 1000 * cpuSeconds / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(DataListRequest)->Arg(3)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(RequestWithoutJob)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(WaveformRequest)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(MeasurementRequest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(UploadRequest)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DownloadRequest)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(SerialWaveformRequest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(AssembleBlockFromPieces)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnansweredTextWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
