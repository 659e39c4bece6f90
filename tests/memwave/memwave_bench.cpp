// How long the memory-waveform window's work on the largest files takes: a file of 1,048,576
// points with CH1 and CH2, or with CH1 and the LA, read and turned into screen points; one
// screen-point build on it (the cost of each step of a held step button); and a data sheet
// holding three such windows, the most a sheet has, written and read.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/interface_texts.h"
#include "common/regular_file.h"
#include "common/text_file.h"
#include "common/trace_colours.h"
#include "datasheet/data_sheet_file.h"
#include "datasheet/data_sheet_registry.h"
#include "memwave/memwave_screen_points.h"
#include "memwave/waveform_file.h"
#include "wfm_fixture.h"

#include <string>

namespace {

constexpr std::int32_t LargestPoints = 1'048'576;

// The largest file of its kind, written once per benchmark.
QString LargestFile(const QTemporaryDir& folder, bool withLa)
{
    WfmFixture file;
    file.points = LargestPoints;
    file.ch2Enabled = withLa ? 0 : 1;
    file.laEnabled = withLa ? 1 : 0;
    file.timeScalePs = file.captureTimeScalePs = 1'000'000'000; // 1 ms/div: the whole memory on screen
    file.FillBlocks();
    const QString path = folder.filePath(QStringLiteral("largest.wfm"));
    file.WriteTo(path);
    return path;
}

const MemoryViewLibraries& Libraries()
{
    std::string reason;
    return *BindMemoryViewLibraries(reason);
}

// What the File button does after the dialog: the read, the record, the backup, the points.
void Open(const QString& path, MemWaveRecord& record)
{
    const BinaryFileHead head = ReadBinaryFileHead(path, WaveformFileReadBytes);
    MemWaveRecord read = record;
    if (ReadWaveformFile(head.bytes, read))
        record = std::move(read);
    SaveDisplayBackup(record);
    BuildScreenPoints(record, 3, Libraries());
}

void OpenLargestFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = LargestFile(folder, state.range(0) == 1);
    MemWaveRecord record;
    for (auto _ : state)
        Open(path, record);
    state.SetLabel(state.range(0) == 1 ? "CH1 + LA" : "CH1 + CH2");
}
BENCHMARK(OpenLargestFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BuildScreenPointsOnLargestFile(benchmark::State& state)
{
    QTemporaryDir folder;
    MemWaveRecord record;
    Open(LargestFile(folder, state.range(0) == 1), record);
    for (auto _ : state)
        BuildScreenPoints(record, 3, Libraries());
    state.SetLabel(state.range(0) == 1 ? "CH1 + LA" : "CH1 + CH2");
}
BENCHMARK(BuildScreenPointsOnLargestFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FillSheetWithLargestWindows(const QTemporaryDir& folder)
{
    CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
    ModelName = QStringLiteral("QX4400KM");
    LoadSettingValueNames(1);
    MemWaveWinCount = KindInfo(SheetKind::MemWave).MostWindows;
    for (int slot = 0; slot < MemWaveWinCount; ++slot) {
        Open(LargestFile(folder, slot % 2 == 1), MemWave[slot]);
        MemWave[slot].Name = QStringLiteral("Memory Wave%1").arg(slot);
    }
}

void WriteSheetOfLargestWindows(benchmark::State& state)
{
    QTemporaryDir folder;
    FillSheetWithLargestWindows(folder);
    const QString path = folder.filePath(QStringLiteral("sheet.vnl"));
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteTextFileWhole(path, DataSheetText(), error));
}
BENCHMARK(WriteSheetOfLargestWindows)->Unit(benchmark::kMillisecond);

void ReadSheetOfLargestWindows(benchmark::State& state)
{
    QTemporaryDir folder;
    FillSheetWithLargestWindows(folder);
    const QString path = folder.filePath(QStringLiteral("sheet.vnl"));
    QString error;
    WriteTextFileWhole(path, DataSheetText(), error);
    for (auto _ : state) {
        DataSheetContents contents;
        benchmark::DoNotOptimize(contents.Load(path).outcome);
        contents.Apply();
    }
}
BENCHMARK(ReadSheetOfLargestWindows)->Unit(benchmark::kMillisecond);

} // namespace
