// How long a full data sheet takes to write and to read: 16 waveform windows with every trace,
// 16 data windows of 600 points, and a kept memory-waveform record of three sources at 524288
// points.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/interface_texts.h"
#include "common/text_file.h"
#include "common/trace_colours.h"
#include "datasheet/data_sheet_file.h"
#include "datasheet/data_sheet_registry.h"
#include "waveform/data_window_record.h"
#include "waveform/wave_window_record.h"

namespace {

void FillFullSheet()
{
    CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
    ModelName = QStringLiteral("QX4400KM");
    LoadSettingValueNames(1);
    WaveWinCount = 16;
    for (int slot = 0; slot < WaveWinCount; ++slot) {
        WaveWindowRecord& record = WaveWin[slot];
        record.Name = QStringLiteral("Wave%1").arg(slot);
        record.HasData = true;
        record.ShownCh1 = record.ShownCh2 = record.ShownMath = record.ShownLa = true;
        for (WaveSamples* samples : {&record.Ch1Data, &record.Ch2Data, &record.MathData, &record.LaData}) {
            samples->assign(65537, 0);
            for (int i = 1; i <= 2048; ++i)
                (*samples)[i] = (i * 37 + slot) % 200;
        }
    }
    DataWinCount = 16;
    for (int slot = 0; slot < DataWinCount; ++slot) {
        DataWindowRecord& record = DataWin[slot];
        record.Name = QStringLiteral("Data%1").arg(slot);
        record.HasData = true;
        record.Points = 600;
        record.VoltTexts.assign(601, QStringLiteral("1.25E-01"));
        record.TimeTexts.assign(601, QStringLiteral("-2.40E-04"));
    }
    MemWaveWinCount = 1;
    KeptSheetRecord& memory = MemWaveKept[0];
    memory.Name = QStringLiteral("Memory Wave0");
    memory.Lines.clear();
    for (int line = 2; line <= 104; ++line)
        memory.Lines.append(QStringLiteral("0"));
    memory.Lines[3 - 2] = QStringLiteral("#TRUE#");
    memory.Lines[4 - 2] = QStringLiteral("\"EDGE\"");
    for (const int line : {32, 33, 35})
        memory.Lines[line - 2] = QStringLiteral("#TRUE#");
    memory.Lines[67 - 2] = QStringLiteral("524288");
    memory.BlockLines.clear();
    for (int i = 0; i < 3 * 524288; ++i)
        memory.BlockLines += QString::number(i % 256) + QStringLiteral("\r\n");
}

void WriteFullSheet(benchmark::State& state)
{
    FillFullSheet();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("full.vnl"));
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFileWhole(path, DataSheetBytes(), error));
}
BENCHMARK(WriteFullSheet)->Unit(benchmark::kMillisecond);

void ReadFullSheet(benchmark::State& state)
{
    FillFullSheet();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("full.vnl"));
    QString error;
    WriteFileWhole(path, DataSheetBytes(), error);
    for (auto _ : state) {
        DataSheetContents contents;
        benchmark::DoNotOptimize(contents.Load(path).outcome);
        contents.Apply();
    }
}
BENCHMARK(ReadFullSheet)->Unit(benchmark::kMillisecond);

} // namespace
