// How fast the memory-waveform window measures and exports: the CSV export of a two-channel
// record of 1,048,576 points (lines per second, with the window events let run after every
// line as the export does, and without), and one move of a dragged cursor at zoom 1 and 3:
// the whole redraw with the overlay composition, and the composition alone.
#include <benchmark/benchmark.h>

#include "loaded_records.h"

#include "memwave/memwave_csv_export.h"
#include "memwave/memwave_window.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr std::int32_t LongRecordPoints = 1'048'576;

void CsvExport(benchmark::State& state)
{
    const bool events = state.range(0) != 0;
    const MemWaveRecord record = LoadedRecord({true, true, false}, false, LongRecordPoints);
    const auto source = CsvSourceOf(record);
    QTemporaryDir folder;
    if (!source || !folder.isValid()) {
        state.SkipWithError("no CSV source or no folder");
        return;
    }
    const QString path = folder.filePath(QStringLiteral("long.csv"));
    for (auto _ : state) {
        QString error;
        const bool written = WriteMemWaveCsv(
            path, *source, [] {},
            [events](std::int32_t) {
                if (events)
                    QCoreApplication::processEvents();
            },
            error);
        if (!written)
            state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * source->Rows,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(CsvExport)->ArgName("events")->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

// A window at `zoom` showing both channels and the LA, with the X cursors shown and X1 held.
class CursorWindow {
public:
    explicit CursorWindow(double zoom)
    {
        MemWave[0] = LoadedRecord({true, true, true});
        window = std::make_unique<frmOpenWaveform>();
        window->Tag = QStringLiteral("0");
        window->Form_Load();
        window->resize(1600, 1000);
        window->show();
        ready = QTest::qWaitFor([this] { return !window->SetupPending; });
        window->ZoomFactor = zoom;
        window->Form_Resize();
        window->CursorXOn = window->CursorYOn = true;
        window->Cursors.DragX1 = true;
    }
    frmOpenWaveform& operator*() { return *window; }
    // The window's set-up has run.
    bool ready = false;

private:
    std::unique_ptr<frmOpenWaveform> window;
};

void CursorDragMove(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0));
    CursorWindow window(zoom);
    if (!window.ready)
        state.SkipWithError("the window's set-up did not run");
    int step = 0;
    for (auto _ : state) {
        (*window).MemoryWavePic_MouseMove(QPointF(60 * zoom + step % 2 * 10, 100));
        ++step;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CursorDragMove)->ArgName("zoom")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void OverlayComposition(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0));
    CursorWindow window(zoom);
    if (!window.ready)
        state.SkipWithError("the window's set-up did not run");
    for (auto _ : state)
        (*window).DrawCursorOverlay();
    state.counters["passes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(OverlayComposition)->ArgName("zoom")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
