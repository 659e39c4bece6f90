// Flags, traces, time bases and the X-Y display of the memory-waveform picture.
#include "memwave/memwave_traces.h"

#include "common/trace_colours.h"
#include "memwave/memwave_la_lines.h"
#include "memwave/memwave_screen_points.h"
#include "values/number_format.h"
#include "waveform/screen_marks.h"
#include "waveform/wave_screen.h"

#include <QLatin1String>
#include <QPoint>
#include <QString>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace {

using ScreenPointSpan = std::span<const std::int16_t>;

struct TracePass {
    WaveCanvas& canvas;
    double z;
    bool colorMode;
    bool alternation;

    QRgb Shade(QRgb colour) const { return colorMode ? colour : ScreenBlack; }
    // A text with its top-left corner at (25 + xScale * z, 25 + yScale * z).
    void Text(double xScale, double yScale, const QString& text)
    {
        canvas.Text(RoundHalfEven(25 + xScale * z), RoundHalfEven(25 + yScale * z), text);
    }
};

enum class Channel { Ch1, Ch2 };

QString VoltText(double volts)
{
    return FormatVoltText(GeneralNumberText(volts));
}

QString TimeText(double seconds)
{
    return FormatTimeText4(GeneralNumberText(seconds));
}

// An outline through `points`, each a pixel.
void Outline(WaveCanvas& canvas, std::initializer_list<QPoint> points)
{
    const QPoint* first = points.begin();
    canvas.MoveTo(first->x(), first->y());
    for (const QPoint* point = first + 1; point != points.end(); ++point)
        canvas.LineTo(point->x(), point->y());
}

// The ground flag of a channel with its digit in the left margin, for the ground level e (a
// row of the 200-row screen): pointing right at its row while that lies inside the screen,
// down at the bottom edge or up at the top edge beyond it.
void DrawGroundFlag(TracePass& pass, Channel channel, double e)
{
    const bool isCh1 = channel == Channel::Ch1;
    const double z = pass.z;
    const double d = pass.alternation ? 2 : 1;
    WaveCanvas& canvas = pass.canvas;
    const QString digit = isCh1 ? QStringLiteral("1") : QStringLiteral("2");
    canvas.SetBold(false);
    if (e > 0 && e < 200) {
        const double shift = !isCh1 && pass.alternation ? RoundHalfEven(100 * z) : 0;
        const int y = RoundHalfEven(20 + e / d * z + shift);
        DrawPositionFlag(canvas, y);
        canvas.Text(10, y - 1, digit);
    } else if (e >= 200) {
        const int y = RoundHalfEven(isCh1 ? 10 + 200 / d * z : 10 + 200 * z);
        Outline(canvas, {{12, y}, {22, y}, {22, y + 13}, {17, y + 17}, {12, y + 13}, {12, y}});
        canvas.Text(14, y + (isCh1 ? 2 : 1), digit);
    } else {
        const int y = isCh1 || !pass.alternation ? 40 : RoundHalfEven(40 + 100 * z);
        Outline(canvas, {{12, y}, {22, y}, {22, y - 13}, {17, y - 17}, {12, y - 13}, {12, y}});
        canvas.Text(14, y - (isCh1 ? 13 : 14), digit);
    }
}

// The channel's ground flag and its offset text; a volts/div of 0 gives no ground row and
// leaves the flag out.
void DrawChannelMarker(TracePass& pass, Channel channel, float offsetVolts, float voltDiv)
{
    const double e = 100 - static_cast<double>(offsetVolts) / voltDiv * 25;
    if (std::isfinite(e))
        DrawGroundFlag(pass, channel, e);
    pass.canvas.SetBold(true);
    const bool isCh1 = channel == Channel::Ch1;
    pass.Text(isCh1 ? 0 : 75, 203, (isCh1 ? QStringLiteral("Pos1:  ") : QStringLiteral("Pos2:  ")) + VoltText(offsetVolts));
}

bool ColumnsOnScreen(int first, int last)
{
    return first >= 0 && last >= first && last <= 299;
}

// The trace from column F: the first column joins points 0 and 1, then every s = 300z /
// pointCount pixels the line goes on to the next point, from point 3 on (point 2 is not
// drawn), while the position stays within column L. Subtracting 0.1 before rounding puts
// both points of a column on the same pixel at zoom 1.
void DrawTrace(TracePass& pass, ScreenPointSpan points, std::int32_t pointCount, Channel channel,
               const SystemParamRecord& params)
{
    const double z = pass.z;
    int first = params.FirstColumn;
    int last = params.LastColumn;
    double top = 25;
    double scale = z;
    if (pass.alternation) {
        const bool isCh1 = channel == Channel::Ch1;
        first = isCh1 ? params.AltCh1FirstColumn : params.AltCh2FirstColumn;
        last = isCh1 ? params.AltCh1LastColumn : params.AltCh2LastColumn;
        top = isCh1 ? 25 : 25 + 100 * z;
        scale = z / 2;
    }
    if (!ColumnsOnScreen(first, last) || pointCount <= 0 || points.size() < 2)
        return;
    const auto row = [&](std::size_t k) { return RoundHalfEven(top + points[k] * scale); };
    const int x0 = RoundHalfEven(first * z) + 25;
    WaveCanvas& canvas = pass.canvas;
    canvas.MoveTo(x0, row(0));
    canvas.LineTo(x0, row(1));
    const double step = z * 300 / pointCount;
    const double end = last * z + 25;
    std::size_t k = 3;
    for (double m = x0 + z; m <= end && k < points.size(); m += step, ++k)
        canvas.LineTo(RoundHalfEven(m - 0.1), row(k));
}

// The column of the trigger point on the 300-column screen; not finite for a time/div of 0.
double TriggerColumn(double timeDiv, double delay)
{
    return 150 - delay / timeDiv * 25;
}

// The arrows that stand for a trigger point left or right of the screen, their top at `top`.
void DrawLeftArrow(WaveCanvas& canvas, int top)
{
    Outline(canvas, {{42, top}, {30, top}, {26, top + 5}, {30, top + 10}, {42, top + 10}, {42, top}});
    canvas.SetBold(false);
    canvas.Text(33, top, QStringLiteral("T"));
}

void DrawRightArrow(WaveCanvas& canvas, double z, int top)
{
    const int r = RoundHalfEven(300 * z + 8);
    Outline(canvas, {{r, top}, {r + 12, top}, {r + 16, top + 5}, {r + 12, top + 10}, {r, top + 10}, {r, top}});
    canvas.SetBold(false);
    canvas.Text(r + 3, top, QStringLiteral("T"));
}

// The trigger flag at column f, or the arrow on the side where f lies off the screen; no mark
// for a time base without a trigger column. The downward flag's top is at `flagTop`, the
// arrows' at `arrowTop`; with `withTriangle` the centre triangle goes with the downward flag.
void DrawTriggerMark(TracePass& pass, double f, int flagTop, int arrowTop, bool withTriangle)
{
    const double z = pass.z;
    if (!std::isfinite(f))
        return;
    if (f > 3 && f < 296) {
        if (withTriangle)
            DrawCentreTriangle(pass.canvas, RoundHalfEven(25 + 150 * z), flagTop);
        DrawTriggerFlag(pass.canvas, RoundHalfEven(f * z + 21), flagTop);
    } else if (f <= 3) {
        DrawLeftArrow(pass.canvas, arrowTop);
    } else if (f >= 296) {
        DrawRightArrow(pass.canvas, z, arrowTop);
    }
}

void DrawTimeBase(TracePass& pass, double timeDiv, double delay)
{
    pass.canvas.SetColour(pass.Shade(ScreenOrange));
    DrawCentreTriangle(pass.canvas, RoundHalfEven(25 + 150 * pass.z), 30);
    DrawTriggerMark(pass, TriggerColumn(timeDiv, delay), 30, 30, false);
    pass.canvas.SetBold(false);
    pass.Text(150, 203, QStringLiteral("Delay:") + TimeText(delay));
}

void DrawAltTimeBase(TracePass& pass, double ch1TimeDiv, double ch1Delay, double ch2TimeDiv, double ch2Delay)
{
    const int h = RoundHalfEven(100 * pass.z);
    pass.canvas.SetColour(pass.Shade(ScreenOrange));
    DrawTriggerMark(pass, TriggerColumn(ch1TimeDiv, ch1Delay), 30, 30, true);
    // The lower half's arrows stand 4 pixels higher within it than the upper half's.
    DrawTriggerMark(pass, TriggerColumn(ch2TimeDiv, ch2Delay), h + 30, h + 26, true);
    pass.canvas.SetBold(false);
    pass.canvas.SetColour(pass.Shade(ScreenYellow));
    pass.Text(150, 203, QStringLiteral("Delay1: ") + TimeText(ch1Delay));
    pass.canvas.SetBold(false);
    pass.canvas.SetColour(pass.Shade(ScreenCyan));
    pass.Text(230, 203, QStringLiteral("Delay2: ") + TimeText(ch2Delay));
}

// CH1 runs across, mirrored so that its centre value 100 lands on the centre column; CH2 runs
// down.
void DrawXYPlot(TracePass& pass, ScreenPointSpan ch1Points, ScreenPointSpan ch2Points, std::int32_t pointCount)
{
    WaveCanvas& canvas = pass.canvas;
    canvas.SetPenWidth(2);
    const std::size_t count = pointCount <= 0 ? 0 : static_cast<std::size_t>(pointCount);
    for (std::size_t i = 0; i < count && i < ch1Points.size() && i < ch2Points.size(); ++i) {
        const auto across = static_cast<std::int16_t>(250 - ch1Points[i]);
        canvas.Dot(RoundHalfEven(across * pass.z + 25), RoundHalfEven(ch2Points[i] * pass.z + 25));
    }
    canvas.SetPenWidth(1);
}

void DrawXYLabels(TracePass& pass, const QString& ch1Text, const QString& ch2Text)
{
    WaveCanvas& canvas = pass.canvas;
    canvas.SetBold(true);
    canvas.SetColour(pass.Shade(ScreenGreen));
    canvas.Text(RoundHalfEven(25 + 110 * pass.z), 10, QStringLiteral("X-Y Mode"));
    canvas.SetColour(pass.Shade(ScreenYellow));
    pass.Text(0, 204, QStringLiteral("CH1 ") + ch1Text);
    canvas.SetColour(pass.Shade(ScreenCyan));
    pass.Text(75, 204, QStringLiteral("CH2 ") + ch2Text);
}

void DrawYT(TracePass& pass, const MemWaveRecord& record)
{
    const SystemParamRecord& params = record.ScreenParams;
    if (!pass.colorMode)
        pass.canvas.SetColour(ScreenBlack);
    struct ChannelSource {
        bool on;
        QRgb colour;
        Channel channel;
        float offsetVolts;
        float voltDiv;
        std::uint8_t shown;
        ScreenPointSpan points;
    };
    const ChannelSource channels[] = {
        {record.Ch1On, Ch1Colour, Channel::Ch1, record.Ch1OffsetVolts, record.Ch1VoltDiv, params.Ch1Shown,
         record.Ch1Screen},
        {record.Ch2On, Ch2Colour, Channel::Ch2, record.Ch2OffsetVolts, record.Ch2VoltDiv, params.Ch2Shown,
         record.Ch2Screen},
    };
    for (const ChannelSource& source : channels) {
        if (!source.on)
            continue;
        if (pass.colorMode)
            pass.canvas.SetColour(source.colour);
        DrawChannelMarker(pass, source.channel, source.offsetVolts, source.voltDiv);
        // A channel whose scales cannot be rescaled keeps no points of its own.
        if (source.shown == 1 && ChannelDrawable(record, source.channel == Channel::Ch1 ? 0 : 1))
            DrawTrace(pass, source.points, record.ScreenPoints, source.channel, params);
    }
    if (record.LaOn) {
        DrawLaLabels(pass.canvas, params, pass.colorMode, pass.z);
        if (params.LaShown == 1)
            DrawLaTraces(pass.canvas, record.LaScreen, params, pass.colorMode, pass.z);
    }
    if (pass.alternation)
        DrawAltTimeBase(pass, record.AltCh1TimeDiv, record.AltCh1Delay, record.AltCh2TimeDiv, record.AltCh2Delay);
    else
        DrawTimeBase(pass, record.TimeDiv, record.Delay);
}

} // namespace

void DrawOSC(WaveCanvas& canvas, const MemWaveRecord& record, double zoom)
{
    if (!record.HasData || !DrawableZoom(zoom))
        return;
    TracePass pass{canvas, zoom, record.ColorMode, record.TriggerMode == QLatin1String("ALTERNATION")};
    if (record.YTDisplay) {
        DrawYT(pass, record);
    } else if (record.XYMode) {
        canvas.SetColour(pass.Shade(ScreenGreen));
        DrawXYPlot(pass, record.Ch1Screen, record.Ch2Screen, record.ScreenPoints);
        DrawXYLabels(pass, VoltText(record.Ch1VoltDiv), VoltText(record.Ch2VoltDiv));
    }
}
