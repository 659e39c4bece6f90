// Speed of the replay: one frame drawn complete at the window's designed picture size and at
// the print size, the frames a window replays per second at the 1 ms interval (against the
// 1000 asked for), and the opening of a record of 1953 frames, the most the buffers hold.
#include "record_files.h"

#include "common/interface_texts.h"
#include "datasheet/data_sheet_registry.h"
#include "link/link_state.h"
#include "replay/replay_drawing.h"
#include "replay/replay_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

// Times three things with Google Benchmark: drawing a frame into an image, replaying through a
// live window, and reading a record file from disk. The first two take a record built in memory by
// SampleRecord, while the third writes its file once, before the timed loop. The window benchmark
// goes through slot 0 of the global ReplayWin and clicks the real buttons; the drawing one calls
// DrawRecordFrame directly.
ReplayWindowState SampleRecord(int frames)
{
    ReplayWindowState record;
    record.Name = QStringLiteral("Record0");
    record.ColorMode = true;
    record.FileLoaded = record.Started = true;
    const QByteArray body = FramesBody(frames, [](int k, int i) { return (k * 7 + i) % 200; });
    record.Frames.assign(body.begin(), body.end());
    record.Frames.push_back(0);
    record.Channel = QStringLiteral("CH1");
    record.VoltDivText = QStringLiteral("200mV");
    record.OffsetText = QStringLiteral("-400mV");
    record.TimeDivText = QStringLiteral("500.0us");
    record.DelayText = QStringLiteral("100.00us");
    record.FirstFrame = 1;
    record.LastFrame = static_cast<std::int16_t>(frames);
    record.CurrentFrame = 1;
    record.Status = ReplayPaused;
    record.LoopPlay = true;
    record.IntervalSec = 0.001;
    return record;
}

// The picture of the designed window (506 x 339) and the print picture.
void BM_DrawRecordFrame(benchmark::State& state)
{
    ReplayWindowState record = SampleRecord(120);
    QImage picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
    for (auto _ : state) {
        // Steps through frames 1 to 120 and wraps, as 120 % 120 + 1 is 1, so a pass draws another
        // frame than the one before.
        record.CurrentFrame = static_cast<std::int16_t>(record.CurrentFrame % 120 + 1);
        DrawRecordFrame(picture, record);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DrawRecordFrame)->Args({506, 339})->Args({700, 500})->Unit(benchmark::kMicrosecond);

void BM_ReplayAtOneMillisecond(benchmark::State& state)
{
    LoadMessageTexts(1);
    ReplayWinCount = 1;
    // The record is in its slot before Form_Load runs.
    ReplayWin[0] = SampleRecord(120);
    frmRecordPlay window;
    window.Tag = QStringLiteral("0");
    window.Form_Load();
    window.show();
    window.Timer1_Timer();
    int ticks = 0;
    // Counts timeouts of the window's own replay timer, so the figure is timer ticks and not
    // pictures painted on the screen.
    QObject::connect(&window.TimerInterval, &QTimer::timeout, [&ticks] { ++ticks; });
    for (auto _ : state) {
        ticks = 0;
        window.AresBtnPlay[0]->click();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        window.AresBtnPlay[1]->click();
        // Divides by the time measured, not by a nominal second: 990 ticks in 1.1 s give 900. A
        // later pass overwrites the counter, so the last one is reported.
        state.counters["frames_per_second"] = ticks / (clock.elapsed() / 1000.0);
    }
    state.counters["asked_per_second"] = 1000;
    ReplayWin[0] = {};
    ReplayWinCount = 0;
}
// A pass lasts at least a second by its own loop, so the count is fixed at three.
BENCHMARK(BM_ReplayAtOneMillisecond)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OpenLargestRecord(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("largest.rcd"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Bytes run from 25 to 224: samples 0 to 199 with the offset 25 included.
    file.write(RecordFileBytes(SampleHeader(1953), FramesBody(1953, [](int k, int i) { return 25 + (k + i) % 200; })));
    file.close();
    for (auto _ : state) {
        RecordFileRead read = ReadRecordFile(path, 25);
        if (read.outcome != RecordFileOutcome::Read)
            state.SkipWithError("the record did not read");
        benchmark::DoNotOptimize(read.contents.Frames.data());
    }
}
BENCHMARK(BM_OpenLargestRecord)->Unit(benchmark::kMillisecond);

} // namespace
