// What the serial transport costs the program itself: the user-interface thread's CPU time
// per CH1 + CH2 waveform request over the simulator's pseudo-terminal, which leaves out the
// send pauses, the fixed pauses and the link (all of them sleeps or waits that use no CPU);
// the assembly of a 6200-byte block from small pieces; and the thread's CPU time during a
// text wait of 4 s that no reply ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "common/interface_texts.h"
#include "link/command_layer.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "link/serial_transport.h"
#include "simulated_instrument.h"
#include "simulated_serial_port.h"
#include "transfer/transfer_request.h"
#include "waveform/wave_window_record.h"

namespace {

constexpr int TestBaud = 38400;

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The job timer, 200 ms after the system-block query and after each trace's data query, and
// the closing pause.
double FixedPauseSeconds(int traces)
{
    return 0.1 + 0.2 * (1 + traces) + 0.2;
}

// The send pauses of the commands the simulator received.
double SendPauseSeconds(const SimulatedInstrument& instrument)
{
    double milliseconds = 0;
    for (const std::string& text : instrument.ReceivedTexts())
        milliseconds += SerialPauseMs(TestBaud, static_cast<int>(text.size()) + 1);
    return milliseconds / 1000;
}

bool ConnectedOverSerial(benchmark::State& state, SimulatedInstrument& instrument)
{
    LoadSettingValueNames(1);
    PointSerialLinkAt(instrument.Sim());
    ConnectInstrument();
    if (!ScopeConnected)
        state.SkipWithError("the simulated instrument did not connect over the serial port");
    instrument.Sim().ClearReceived();
    return ScopeConnected;
}

void SerialWaveformRequest(benchmark::State& state)
{
    SimulatedInstrument instrument({}, SimulatedInstrument::Endpoints::ProgramSerial);
    SimulatedSerialPort serial;
    if (!ConnectedOverSerial(state, instrument))
        return;
    WaveWindowRecord& record = WaveWin[0];
    record.SelCh1 = true;
    record.SelCh2 = true;

    double wallSeconds = 0;
    double sendPauseSeconds = 0;
    for (auto _ : state) {
        instrument.Sim().ClearReceived();
        const double cpuStart = ThreadCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        RequestWaveform(0);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        state.SetIterationTime(ThreadCpuSeconds() - cpuStart);
        wallSeconds += wall.count();
        sendPauseSeconds += SendPauseSeconds(instrument);
    }
    const double requests = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = 1000 * wallSeconds / requests;
    state.counters["send_pauses_ms"] = 1000 * sendPauseSeconds / requests;
    state.counters["fixed_pauses_ms"] = 1000 * FixedPauseSeconds(2);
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
    SimulatedInstrument instrument({}, SimulatedInstrument::Endpoints::ProgramSerial);
    SimulatedSerialPort serial;
    if (!ConnectedOverSerial(state, instrument))
        return;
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

BENCHMARK(SerialWaveformRequest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(AssembleBlockFromPieces)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnansweredTextWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
