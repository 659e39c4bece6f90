// Time to fill a data window's list with the 600 rows of a whole screen.
#include <benchmark/benchmark.h>

#include <QTreeWidget>

#include "waveform/data_window.h"

namespace {

void BM_FillDataList(benchmark::State& state)
{
    // The row count comes from the Arg at the end of the file.
    const int points = static_cast<int>(state.range(0));
    DataWindowRecord& record = DataWin[0];
    record.HasData = true;
    record.Points = points;
    record.InfoLine = QStringLiteral("CH1 1.00V  500.0us 100.0kSa  Size=600  [Date:19/12/2026]");
    // Index 0 is unused and the texts of row i are at index i.
    record.TimeTexts.assign(17001, QString());
    record.VoltTexts.assign(17001, QString());
    for (int i = 1; i <= points; ++i) {
        record.TimeTexts[i] = QStringLiteral("-2.99E-03");
        record.VoltTexts[i] = QStringLiteral("-1.20E-01");
    }
    frmData window;
    // Matches the record filled above, DataWin[0].
    window.Tag = QStringLiteral("0");
    window.resize(520, 560);
    window.show();
    // Building and showing the window stay outside the timed loop; each pass lists the same record
    // again.
    for (auto _ : state) {
        window.ShowDataList();
        benchmark::DoNotOptimize(window.MeasureView->topLevelItemCount());
    }
}

} // namespace

BENCHMARK(BM_FillDataList)->Arg(600)->Unit(benchmark::kMillisecond);
