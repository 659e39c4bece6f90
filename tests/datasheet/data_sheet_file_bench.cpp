// How long a full data sheet takes to write and to read: 16 waveform windows with every trace,
// 16 data windows of 600 points, and a memory-waveform record of three sources at 524288
// points. Beside them, the floor of the same run: plain code that writes as many number lines
// and reads them back, splitting the file at its line ends and parsing each line as a number.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/interface_texts.h"
#include "common/text_file.h"
#include "common/trace_colours.h"
#include "datasheet/data_sheet_file.h"
#include "datasheet/data_sheet_registry.h"
#include "memwave/memwave_record.h"
#include "waveform/data_window_record.h"
#include "waveform/wave_window_record.h"

namespace {

// Fills the global records directly, so no window or instrument is needed. The benchmarks call it
// ahead of their timed loops, and a second call gives the same sheet again.
void FillFullSheet()
{
    // Company and model make up the file's header line, and Load refuses a file whose header
    // differs, so they have to be set for writing and reading alike.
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
            // Elements 1 to 2048 get values below 200 and the rest stay 0. For slot 3 and i = 10
            // the value is 373 % 200 = 173.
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
        // Points 0 to 600 are stored, so 600 points need 601 texts in each list.
        record.VoltTexts.assign(601, QStringLiteral("1.25E-01"));
        record.TimeTexts.assign(601, QStringLiteral("-2.40E-04"));
    }
    MemWaveWinCount = 1;
    MemWaveRecord& memory = MemWave[0];
    memory.Name = QStringLiteral("Memory Wave0");
    memory.HasData = true;
    memory.TriggerMode = QStringLiteral("EDGE");
    memory.Ch1On = memory.Ch2On = memory.LaOn = true;
    // With three sources on, this makes 3 * 524288 = 1572864 sample lines, by far the largest part
    // of the file.
    memory.Points = 524288;
    for (MemorySamples* samples : {&memory.Ch1Samples, &memory.Ch2Samples, &memory.LaSamples}) {
        samples->Assign(524289);
        for (int i = 0; i < 524288; ++i)
            (*samples)[i] = static_cast<std::int16_t>(i % 256);
    }
}

// The time covers both making the bytes and writing them. The path stays the same, so each round
// replaces the file of the last.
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

// The file is written once, outside the timing. A round covers the parsing in Load, the takeover
// in Apply and the destruction of the contents.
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

// The number of each line of `bytes`, a line that is no number giving 0.
std::vector<std::int64_t> LineNumbers(const QByteArray& bytes)
{
    std::vector<std::int64_t> numbers;
    const char* line = bytes.constData();
    const char* const end = line + bytes.size();
    while (line < end) {
        const char* feed = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
        // A last line without a line feed runs to the end of the bytes.
        if (feed == nullptr)
            feed = end;
        std::int64_t value = 0;
        // Parsing stops at the first character that does not belong to a whole number, so the
        // carriage return does no harm: "600\r" gives 600 and "1.5" gives 1. A text in quotes does
        // not parse and leaves the 0 set above.
        std::from_chars(line, feed, value);
        numbers.push_back(value);
        line = feed + 1;
    }
    return numbers;
}

// The full sheet's lines as numbers: as many lines, nearly as many bytes.
std::vector<std::int64_t> FullSheetNumbers()
{
    FillFullSheet();
    return LineNumbers(DataSheetBytes());
}

void WritePlainLines(const QString& path, const std::vector<std::int64_t>& numbers)
{
    // The lines are gathered in memory and written in one call, so the floor has no cost of many
    // small writes in it.
    std::string bytes;
    // A 64-bit number takes at most 20 characters with its sign, so to_chars cannot run out of
    // room. It adds no closing zero, which is why the length comes from its end pointer.
    char text[24];
    for (const std::int64_t value : numbers) {
        const char* end = std::to_chars(text, text + sizeof text, value).ptr;
        bytes.append(text, static_cast<std::size_t>(end - text));
        bytes.append("\r\n");
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void FloorWritePlainLines(benchmark::State& state)
{
    const std::vector<std::int64_t> numbers = FullSheetNumbers();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plain.txt"));
    for (auto _ : state)
        WritePlainLines(path, numbers);
    state.counters["lines"] = static_cast<double>(numbers.size());
}
BENCHMARK(FloorWritePlainLines)->Unit(benchmark::kMillisecond);

// Each round opens the file, takes it whole and splits it with LineNumbers. Handing the result to
// DoNotOptimize keeps the compiler from dropping the parsing.
void FloorReadPlainLines(benchmark::State& state)
{
    const std::vector<std::int64_t> numbers = FullSheetNumbers();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plain.txt"));
    WritePlainLines(path, numbers);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const std::vector<std::int64_t> read = LineNumbers(file.readAll());
        benchmark::DoNotOptimize(read.data());
    }
}
BENCHMARK(FloorReadPlainLines)->Unit(benchmark::kMillisecond);

} // namespace
