// How long the control file takes to write and to read, with the default record in Chinese
// (every word then goes through the GB18030 conversion).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/interface_texts.h"
#include "common/text_file.h"
#include "common/trace_colours.h"
#include "controller/ctrl_file.h"

namespace {

struct ControlFile {
    ControlFile()
    {
        CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
        ModelName = QStringLiteral("QX4400KM");
        LoadSettingValueNames(0);
        ResetCtrlSettings(record);
        path = folder.filePath(QStringLiteral("bench.rmt"));
    }
    QTemporaryDir folder;
    QString path;
    CtrlSettingsRecord record;
};

void WriteControlFile(benchmark::State& state)
{
    ControlFile file;
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteTextFileWhole(file.path, CtrlFileText(file.record), error));
}
BENCHMARK(WriteControlFile)->Unit(benchmark::kMicrosecond);

void ReadControlFile(benchmark::State& state)
{
    ControlFile file;
    QString error;
    WriteTextFileWhole(file.path, CtrlFileText(file.record), error);
    for (auto _ : state) {
        CtrlSettingsRecord read;
        benchmark::DoNotOptimize(ReadCtrlFileInto(file.path, read).outcome);
    }
}
BENCHMARK(ReadControlFile)->Unit(benchmark::kMicrosecond);

} // namespace
