// Traces, markers and read-outs of the waveform picture.
#include "trace_drawing.h"

#include "values/number_format.h"
#include "values/reply_parsing.h"
#include "common/trace_colours.h"
#include "waveform/screen_marks.h"
#include "waveform/wave_screen.h"

#include <QLatin1String>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

enum class Channel { Ch1, Ch2 };

// Where the rows of a source go: the full height, or half scale in the upper or lower half.
struct RowScale {
    double top;
    double factor;

    double PixelRow(double row, double z) const { return top + row * factor * z; }
};

RowScale FullHeight() { return {25, 1}; }
RowScale UpperHalf() { return {25, 0.5}; }
RowScale LowerHalf(double z) { return {100 * z + 25, 0.5}; }

struct TracePass {
    WaveCanvas& canvas;
    const WaveWindowRecord& record;
    const SystemParamRecord& params;
    double z;
    bool alternation;
    bool fftOn;
};

// Element `index` of a sample array counted from 1, or nothing when the array has none there.
bool SampleAt(const WaveSamples& samples, long long index, std::int32_t& value)
{
    if (index < 1 || index >= static_cast<long long>(samples.size()))
        return false;
    value = samples[static_cast<std::size_t>(index)];
    return true;
}

// Colour display takes `colour`, black-and-white black.
QRgb Shade(const TracePass& pass, QRgb colour)
{
    return pass.record.ColorMode ? colour : ScreenBlack;
}

void WriteReadout(TracePass& pass, Readout readout, const QString& text)
{
    const QPoint at = ReadoutPosition(readout, pass.z);
    pass.canvas.Text(at.x(), at.y(), text);
}

bool OnScreenRow(double row) { return row > 0 && row < 200; }

void DrawChannelMark(TracePass& pass, Channel channel)
{
    const bool isCh1 = channel == Channel::Ch1;
    const QString& offsetText = isCh1 ? pass.record.Ch1OffsetText : pass.record.Ch2OffsetText;
    const QString& voltDivText = isCh1 ? pass.record.Ch1VoltDivText : pass.record.Ch2VoltDivText;
    const double divisor = pass.alternation || (pass.fftOn && pass.params.FftFullScreen == 0) ? 2 : 1;
    // A text that does not read counts as 0; a zero scale gives no finite row.
    const double row = 100 - 25 * ParseVoltReply(offsetText) / ParseVoltReply(voltDivText);
    if (!OnScreenRow(row))
        return;
    const double shift = !isCh1 && pass.alternation ? RoundHalfEven(100 * pass.z) : 0;
    const double y = row / divisor * pass.z + shift + 20;
    DrawPositionFlag(pass.canvas, y);
    pass.canvas.SetBold(false);
    pass.canvas.Text(10, RoundHalfEven(y - 1), isCh1 ? QStringLiteral("1") : QStringLiteral("2"));
    pass.canvas.SetBold(true);
    WriteReadout(pass, isCh1 ? Readout::Ch1Scale : Readout::Ch2Scale,
        (isCh1 ? QStringLiteral("CH1 ") : QStringLiteral("CH2 ")) + voltDivText);
}

// The polyline of a trace from element k onwards: the first segment joins elements k - 1 and
// k on column x0, then each half column adds the next element while x <= xLimit. Subtracting
// 0.1 before rounding puts both samples of a column on the same pixel at zoom 1. The loop
// stops once it has drawn an element past `lastElement`. Returns false when the array ran out.
template <typename PixelRowOf>
bool DrawTraceLine(TracePass& pass, const WaveSamples& samples, long long k, int x0,
    double xLimit, long long lastElement, PixelRowOf pixelRowOf)
{
    std::int32_t before = 0;
    std::int32_t value = 0;
    if (!SampleAt(samples, k - 1, before) || !SampleAt(samples, k, value))
        return false;
    pass.canvas.MoveTo(x0, pixelRowOf(before));
    pass.canvas.LineTo(x0, pixelRowOf(value));
    for (double x = x0 + pass.z; x <= xLimit; x += pass.z / 2) {
        ++k;
        if (!SampleAt(samples, k, value))
            return false;
        const double column = static_cast<float>(x - 0.1);
        pass.canvas.LineTo(RoundHalfEven(column), pixelRowOf(value));
        if (k > lastElement)
            break;
    }
    return true;
}

constexpr long long NoLastElement = std::numeric_limits<long long>::max();

// The trace of samples counted from `firstOffset` + 2F + 1 over columns F..L.
bool DrawColumnTrace(TracePass& pass, const WaveSamples& samples, long long firstOffset,
    int firstColumn, int lastColumn, RowScale scale)
{
    const int x0 = RoundHalfEven(firstColumn * pass.z) + 25;
    const double xLimit = (lastColumn + 1.0) * pass.z + 24;
    return DrawTraceLine(pass, samples, firstOffset + 2LL * firstColumn + 2, x0, xLimit,
        NoLastElement, [&](std::int32_t v) { return scale.PixelRow(v, pass.z); });
}

bool PlotChannel(TracePass& pass, Channel channel)
{
    const bool isCh1 = channel == Channel::Ch1;
    const WaveSamples& samples = isCh1 ? pass.record.Ch1Data : pass.record.Ch2Data;
    // A long record is centred: 1024 points show elements 213 onwards.
    const std::int32_t points = pass.record.Points;
    const long long offset = points < 600 ? 0 : RoundHalfEven((points - 600.0) / 2);
    if (pass.alternation) {
        if (isCh1)
            return DrawColumnTrace(pass, samples, offset, pass.params.AltCh1FirstColumn,
                pass.params.AltCh1LastColumn, UpperHalf());
        return DrawColumnTrace(pass, samples, offset, pass.params.AltCh2FirstColumn,
            pass.params.AltCh2LastColumn, LowerHalf(pass.z));
    }
    const RowScale scale = pass.fftOn && pass.params.FftFullScreen == 0 ? UpperHalf() : FullHeight();
    return DrawColumnTrace(
        pass, samples, offset, pass.params.FirstColumn, pass.params.LastColumn, scale);
}

void DrawMathMark(TracePass& pass)
{
    const SystemParamRecord& params = pass.params;
    const double row = 100.0 - (pass.fftOn ? params.FftPosition : params.MathPosition);
    if (!OnScreenRow(row))
        return;
    const double halfShift = RoundHalfEven(100 * pass.z);
    double divisor = 1;
    double shift = 0;
    if (!pass.fftOn) {
        if (pass.alternation) {
            divisor = 2;
            shift = halfShift;
        }
    } else if (pass.alternation) {
        divisor = 2;
        shift = params.FftLowerHalf != 0 ? halfShift : 0;
    } else if (params.FftFullScreen == 0) {
        divisor = 2;
        shift = halfShift;
    }
    const double y = row / divisor * pass.z + 20 + shift;
    DrawPositionFlag(pass.canvas, y);
    pass.canvas.SetBold(false);
    pass.canvas.Text(9, RoundHalfEven(y - 3), QStringLiteral("m"));
    pass.canvas.SetBold(true);

    // The read-outs follow the maths function, not the FFT display word.
    if (params.MathOperator == 3) {
        const QString vertical = params.FftUnitDb != 0
            ? FormatDecibelText(GeneralNumberText(params.FftDbScale)) + QStringLiteral("Vrms/div ")
            : FormatVoltText(GeneralNumberText(params.FftVoltScale)) + QStringLiteral("rms/div  ");
        WriteReadout(pass, Readout::FftVerticalScale, QStringLiteral("FFT ") + vertical);
        WriteReadout(pass, Readout::FftHorizontalScale,
            FormatFreqText(GeneralNumberText(params.FftHzScale)) + QStringLiteral("/div"));
    } else {
        QString text = QStringLiteral("Math scale ") + FormatVoltText(GeneralNumberText(params.MathScale));
        if (params.MathOperator == 2)
            text += QLatin1Char('2');
        WriteReadout(pass, Readout::MathScale, text);
    }
}

bool PlotMath(TracePass& pass)
{
    if (pass.alternation)
        return DrawColumnTrace(pass, pass.record.MathData, 0, pass.params.AltCh2FirstColumn,
            pass.params.AltCh2LastColumn, LowerHalf(pass.z));
    return DrawColumnTrace(pass, pass.record.MathData, 0, pass.params.FirstColumn,
        pass.params.LastColumn, FullHeight());
}

// Elements shown across the screen by the FFT's horizontal zoom code.
int FftSpan(int zoomCode)
{
    switch (zoomCode) {
    case 1: return 5000;
    case 2: return 2500;
    case 3: return 1000;
    case 5: return 250;
    case 6: return 100;
    case 7: return 25;
    default: return 500;
    }
}

bool PlotFft(TracePass& pass)
{
    const SystemParamRecord& params = pass.params;
    const int span = FftSpan(params.FftZoomCode);
    const int position = params.FftHorizontalPosition;
    if ((span + 300) / 2.0 <= position)
        return true;
    const int firstColumn = std::max(150 - position, 0);
    const int endColumn = std::min(RoundHalfEven(150 - position + span / 2.0), 299);
    const long long k = std::max(2LL * position - 298, 2LL);
    const int x0 = RoundHalfEven(pass.z * firstColumn) + 25;
    const int xLast = RoundHalfEven(pass.z * (endColumn - 1)) + 25;
    // The spectrum holds 500 elements.
    constexpr long long lastElement = 499;
    if (params.FftFullScreen != 0)
        return DrawTraceLine(pass, pass.record.FftData, k, x0, xLast, lastElement,
            [&](std::int32_t v) { return v * pass.z + 25; });
    // Split screen: the rows are not halved but kept within the half.
    const double top = pass.alternation && params.FftLowerHalf == 0 ? 25 : 100 * pass.z + 25;
    return DrawTraceLine(pass, pass.record.FftData, k, x0, xLast, lastElement,
        [&](std::int32_t v) { return top + std::min<std::int32_t>(v, 100) * pass.z; });
}

// The trigger column of a time base: 150 at no delay, 25 columns a division.
double TriggerColumn(const QString& timeDivText, const QString& delayText)
{
    return 150 - 25 * ParseTimeReply(delayText) / ParseTimeReply(timeDivText);
}

bool OnScreenColumn(double column) { return column > 0 && column < 300; }

// The small triangle on the centre column and the trigger marker pointing down at its
// column, with its top at `top`; the marker's rows do not scale with the zoom.
void DrawTriggerMarks(TracePass& pass, double column, double top)
{
    DrawCentreTriangle(pass.canvas, 150 * pass.z + 25, top);
    DrawTriggerFlag(pass.canvas, column * pass.z + 21, top);
}

void DrawDelayMark(TracePass& pass)
{
    const double column = TriggerColumn(pass.record.TimeDivText, pass.record.DelayText);
    if (!std::isfinite(column))
        return;
    pass.canvas.SetColour(Shade(pass, ScreenOrange));
    if (OnScreenColumn(column))
        DrawTriggerMarks(pass, column, 30);
    pass.canvas.SetBold(false);
    WriteReadout(pass, Readout::Delay, QStringLiteral("Delay:") + pass.record.DelayText);
    pass.canvas.SetColour(Shade(pass, ScreenWhite));
    pass.canvas.SetBold(true);
    WriteReadout(pass, Readout::TimeDiv, pass.record.TimeDivText);
}

void DrawAltDelayMarks(TracePass& pass)
{
    const WaveWindowRecord& record = pass.record;
    const double ch1Column = TriggerColumn(record.AltCh1TimeDivText, record.AltCh1DelayText);
    const double ch2Column = TriggerColumn(record.AltCh2TimeDivText, record.AltCh2DelayText);
    if (!std::isfinite(ch1Column) || !std::isfinite(ch2Column))
        return;
    pass.canvas.SetColour(Shade(pass, ScreenOrange));
    if (OnScreenColumn(ch1Column))
        DrawTriggerMarks(pass, ch1Column, 30);
    if (OnScreenColumn(ch2Column))
        DrawTriggerMarks(pass, ch2Column, 100 * pass.z + 30);
    pass.canvas.SetBold(false);
    pass.canvas.SetColour(Shade(pass, ScreenYellow));
    WriteReadout(pass, Readout::AltCh1Delay, QStringLiteral("Delay1: ") + record.AltCh1DelayText);
    pass.canvas.SetBold(true);
    WriteReadout(pass, Readout::AltCh1TimeDiv, record.AltCh1TimeDivText);
    pass.canvas.SetBold(false);
    pass.canvas.SetColour(Shade(pass, ScreenCyan));
    WriteReadout(pass, Readout::AltCh2Delay, QStringLiteral("Delay2: ") + record.AltCh2DelayText);
    pass.canvas.SetBold(true);
    WriteReadout(pass, Readout::AltCh2TimeDiv, record.AltCh2TimeDivText);
}

// CH1 runs mirrored along the horizontal axis, CH2 down the vertical one; the displayed
// points are those of the centred 600 of the 1024-point block.
bool PlotXYTrace(TracePass& pass)
{
    pass.canvas.SetPenWidth(2);
    bool complete = true;
    for (long long k = 1; k <= pass.record.Points; ++k) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (!SampleAt(pass.record.Ch1Data, k + 212, x) || !SampleAt(pass.record.Ch2Data, k + 212, y)) {
            complete = false;
            break;
        }
        pass.canvas.Dot((250.0 - x) * pass.z + 25, y * pass.z + 25);
    }
    pass.canvas.SetPenWidth(1);
    return complete;
}

void DrawXYText(TracePass& pass)
{
    pass.canvas.SetBold(true);
    pass.canvas.SetColour(Shade(pass, ScreenGreen));
    WriteReadout(pass, Readout::XYTitle, QStringLiteral("X-Y Mode"));
    pass.canvas.SetColour(Shade(pass, ScreenYellow));
    WriteReadout(pass, Readout::XYHorizontalSource, QStringLiteral("CH1 ") + pass.record.Ch1VoltDivText);
    pass.canvas.SetColour(Shade(pass, ScreenCyan));
    WriteReadout(pass, Readout::XYVerticalSource, QStringLiteral("CH2 ") + pass.record.Ch2VoltDivText);
}

// Whether a fetched source's trace is drawn: when the instrument displayed it, or on any
// black-and-white roll screen.
bool TraceWanted(const TracePass& pass, std::uint8_t shownByte)
{
    return shownByte == 1 || (!pass.record.ColorMode && pass.record.RollFormat);
}

// The sources of a Y-T or roll screen; false when a trace ran out of samples.
bool DrawSources(TracePass& pass)
{
    const WaveWindowRecord& record = pass.record;
    const SystemParamRecord& params = pass.params;
    struct ChannelSource {
        bool fetched;
        QRgb colour;
        std::uint8_t shownByte;
        Channel channel;
    };
    const ChannelSource channels[] = {
        {record.ShownCh1, Ch1Colour, params.Ch1Shown, Channel::Ch1},
        {record.ShownCh2, Ch2Colour, params.Ch2Shown, Channel::Ch2},
    };
    for (const ChannelSource& source : channels) {
        if (!source.fetched)
            continue;
        pass.canvas.SetColour(Shade(pass, source.colour));
        DrawChannelMark(pass, source.channel);
        if (TraceWanted(pass, source.shownByte) && !PlotChannel(pass, source.channel))
            return false;
    }
    if (record.ShownMath) {
        pass.canvas.SetColour(Shade(pass, MathColour));
        DrawMathMark(pass);
        if (pass.fftOn) {
            if (TraceWanted(pass, params.FftShown) && !PlotFft(pass))
                return false;
        } else if (TraceWanted(pass, params.MathShown) && !PlotMath(pass)) {
            return false;
        }
    }
    // The logic-analyser lines are never drawn on this screen.
    return true;
}

} // namespace

void DrawOSC(WaveCanvas& canvas, const WaveWindowRecord& record, double zoom)
{
    if (!record.HasData || !DrawableZoom(zoom))
        return;
    TracePass pass{canvas, record, record.ScreenParams, zoom,
        record.TriggerMode == QLatin1String("ALTERNATION"), FftDisplayOn(record)};
    if (record.YTFormat || record.RollFormat) {
        if (!DrawSources(pass))
            return;
        if (pass.alternation)
            DrawAltDelayMarks(pass);
        else
            DrawDelayMark(pass);
    } else if (record.XYMode) {
        pass.canvas.SetColour(Shade(pass, ScreenGreen));
        if (PlotXYTrace(pass))
            DrawXYText(pass);
    }
}
