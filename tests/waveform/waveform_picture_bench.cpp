// Time to draw a whole waveform picture (graticule with grid, two traces of 1024 points with
// their markers and read-outs) at zoom 1 and 2. With --save-pictures=DIR it first writes the
// colour and the black-and-white picture of the simulator's sine and square to DIR as PNG.
#include "picture_records.h"
#include "common/interface_texts.h"
#include "test_application.h"
#include "waveform/trace_drawing.h"
#include "waveform/wave_screen.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <cstdio>

namespace {

QImage DrawPicture(const WaveWindowRecord& record, double zoom)
{
    QImage picture = NewWavePicture(zoom);
    WaveCanvas canvas(picture);
    DrawScrGrid(canvas, record, zoom);
    DrawOSC(canvas, record, zoom);
    return picture;
}

void BM_TwoTracePicture(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0));
    const WaveWindowRecord record = SineAndSquareRecord(state.range(1) != 0);
    QImage picture = NewWavePicture(zoom);
    for (auto _ : state) {
        WaveCanvas canvas(picture);
        DrawScrGrid(canvas, record, zoom);
        DrawOSC(canvas, record, zoom);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_TwoTracePicture)
    ->ArgNames({"zoom", "colour"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

bool SavePictures(const QString& folder)
{
    QDir().mkpath(folder);
    for (const bool colour : {true, false}) {
        for (const double zoom : {1.0, 2.0}) {
            const QString path = QStringLiteral("%1/wave_%2_zoom%3.png")
                                     .arg(folder, colour ? QStringLiteral("colour") : QStringLiteral("bw"))
                                     .arg(zoom);
            if (!DrawPicture(SineAndSquareRecord(colour), zoom).save(path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return false;
            }
            std::printf("wrote %s\n", qPrintable(path));
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    TestApplication application(argc, argv);
    LoadSettingValueNames(1);
    const char* option = "--save-pictures=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0) {
            if (!SavePictures(QString::fromLocal8Bit(argv[i] + std::strlen(option))))
                return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
