// Time to draw a whole waveform picture (graticule with grid, two traces of 1024 points with
// their markers and read-outs) at zoom 1 and 2, and one redraw of a cursor drag (the same
// picture with both cursor pairs and their read-outs). With --save-pictures=DIR it first
// writes the colour and the black-and-white pictures of the simulator's sine and square, and
// those with cursors on a whole and on a split screen, to DIR as PNG.
#include "picture_records.h"
#include "common/interface_texts.h"
#include "test_application.h"
#include "waveform/cursor_overlay.h"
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

// Both cursor pairs on, in both halves, at places that scale with `zoom`.
WaveCursorState ShownCursors(double zoom)
{
    const auto at = [zoom](double offset) { return 25 + offset * zoom; };
    WaveCursorState cursors;
    cursors.CursorX1 = at(60);
    cursors.CursorX2 = at(135);
    cursors.CursorY1 = at(40);
    cursors.CursorY2 = CursorWholePixel(at(90));
    cursors.CursorX1Lower = at(80);
    cursors.CursorX2Lower = at(200);
    cursors.CursorY1Lower = at(130);
    cursors.CursorY2Lower = CursorWholePixel(at(170));
    cursors.CursorXOn = true;
    cursors.CursorYOn = true;
    return cursors;
}

// The sine and square with the FFT's read-outs on a whole screen, or split by an alternate
// trigger with a time base per channel.
WaveWindowRecord CursorRecord(bool colourMode, bool split)
{
    WaveWindowRecord record = SineAndSquareRecord(colourMode);
    record.SelMath = true;
    record.FftDisplayText = SettingValueNames[WordOn];
    record.ScreenParams.FftHzScale = 2500;
    record.ScreenParams.FftUnitDb = 1;
    record.ScreenParams.FftDbScale = 20;
    record.SplitScreen = split;
    if (split) {
        record.TriggerMode = QStringLiteral("ALTERNATION");
        record.AltCh1TimeDivText = QStringLiteral("500.0us");
        record.AltCh2TimeDivText = QStringLiteral("1.000ms");
    }
    return record;
}

QImage DrawCursorPicture(const WaveWindowRecord& record, WaveCursorState& cursors, double zoom)
{
    QImage picture = DrawPicture(record, zoom);
    DrawCursorOverlay(picture, cursors, record, zoom);
    return picture;
}

// One mouse move of a grabbed X cursor: the whole picture drawn again with its overlay.
void BM_CursorDragRedraw(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0));
    const WaveWindowRecord record = CursorRecord(true, false);
    WaveCursorState cursors = ShownCursors(zoom);
    cursors.DragX1 = true;
    QImage picture = NewWavePicture(zoom);
    double x = 30;
    for (auto _ : state) {
        x = x > 300 * zoom ? 30 : x + 1;
        MoveCursors(cursors, false, zoom, x, 100);
        WaveCanvas canvas(picture);
        DrawScrGrid(canvas, record, zoom);
        DrawOSC(canvas, record, zoom);
        DrawCursorOverlay(picture, cursors, record, zoom);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_CursorDragRedraw)->ArgName("zoom")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
        for (const bool split : {false, true}) {
            const QString path = QStringLiteral("%1/cursors_%2_%3.png")
                                     .arg(folder, colour ? QStringLiteral("colour") : QStringLiteral("bw"),
                                          split ? QStringLiteral("split") : QStringLiteral("whole"));
            WaveCursorState cursors = ShownCursors(2);
            if (!DrawCursorPicture(CursorRecord(colour, split), cursors, 2).save(path)) {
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
    LoadMeasureNames(1);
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
