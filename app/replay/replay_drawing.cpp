// The frame drawing of the replay windows on the waveform drawing surface. Every position is
// computed in double precision and placed on the nearest whole pixel, a half to the even one;
// lines leave out their end point.
#include "replay/replay_drawing.h"

#include "common/trace_colours.h"
#include "values/reply_parsing.h"
#include "waveform/wave_canvas.h"
#include "waveform/wave_screen.h"

namespace {

// Paints a replay picture in layers: background, graticule, channel texts with the ground arrow,
// time texts with the trigger marks, and the trace last, on top. PlotOf takes the plot size W by H
// from the picture, so one set of functions serves the window and the print size. The markers are
// computed from the displayed texts, parsed back into numbers. Colour, pen width and bold are
// canvas state that passes from one function to the next, so the order of calls matters.
constexpr double Margin = 25;
// The text line below the graticule stands this far below the plot area's bottom edge.
constexpr int TextLineBelow = 31;

struct PlotArea {
    double W;
    double H;
};

PlotArea PlotOf(WaveCanvas& canvas)
{
    // A side of 50 pixels or less gives a size of 0 or below, which the guards further down have
    // to stop.
    const QImage& picture = canvas.Picture();
    return {picture.width() - 2 * Margin, picture.height() - 2 * Margin};
}

void Dot(WaveCanvas& canvas, double x, double y)
{
    canvas.Dot(RoundHalfEven(x), RoundHalfEven(y));
}

void Line(WaveCanvas& canvas, double x0, double y0, double x1, double y1)
{
    canvas.MoveTo(RoundHalfEven(x0), RoundHalfEven(y0));
    canvas.LineTo(RoundHalfEven(x1), RoundHalfEven(y1));
}

// A closed figure through `corners`, back to the first.
template <std::size_t N>
void Outline(WaveCanvas& canvas, const double (&corners)[N][2])
{
    canvas.MoveTo(RoundHalfEven(corners[0][0]), RoundHalfEven(corners[0][1]));
    // Runs to N so that the index wraps to corner 0 and the last side closes the figure.
    for (std::size_t i = 1; i <= N; ++i)
        canvas.LineTo(RoundHalfEven(corners[i % N][0]), RoundHalfEven(corners[i % N][1]));
}

void Text(WaveCanvas& canvas, double x, double y, const QString& text)
{
    canvas.Text(RoundHalfEven(x), RoundHalfEven(y), text);
}

} // namespace

QRgb RecordBackground(bool colourMode)
{
    return ScreenColoursFor(colourMode).Background;
}

QRgb RecordTraceColour(bool colourMode, const QString& channel)
{
    if (!colourMode)
        return ScreenBlack;
    if (channel == QLatin1String("CH1"))
        return Ch1Colour;
    if (channel == QLatin1String("CH2"))
        return Ch2Colour;
    return ScreenBlack;
}

void DrawRecordGrid(WaveCanvas& canvas, bool colourMode)
{
    const auto [W, H] = PlotOf(canvas);
    const ScreenColours colours = ScreenColoursFor(colourMode);
    canvas.SetColour(colours.Graticule);
    canvas.SetPenWidth(2);
    Line(canvas, 26, 26, W + 25, 26);
    Line(canvas, 26, 25, 26, H + 24);
    Line(canvas, 26, H + 24, W + 25, H + 24);
    // The right border stands straight, where the top and bottom lines end.
    Line(canvas, W + 24, 26, W + 24, H + 24);

    // This width stays set: the arrows, flags and trace set none of their own.
    canvas.SetPenWidth(1);
    Line(canvas, 25, H / 2 + 25, W + 25, H / 2 + 25);
    Line(canvas, W / 2 + 25, 25, W / 2 + 25, H + 25);

    // Twelve divisions of five ticks; k leaves out both borders. The sum stays in fractions, 10.83
    // pixels at W = 650, so rounding one tick does not shift the next.
    const double across = W / 60;
    const double y0 = (H - 1) / 2 + 24;
    double x = 25;
    for (int k = 1; k <= 59; ++k) {
        x += across;
        const bool major = k % 5 == 0;
        Dot(canvas, x, 27);
        Dot(canvas, x, 28);
        Dot(canvas, x, H + 22);
        Dot(canvas, x, H + 21);
        if (major) {
            Dot(canvas, x, 29);
            Dot(canvas, x, 30);
            Dot(canvas, x, H + 20);
            Dot(canvas, x, H + 19);
            Line(canvas, x, y0 - 1, x, y0 + 6);
        } else {
            Line(canvas, x, y0, x, y0 + 5);
        }
    }
    const double down = H / 40;
    const double x0 = W / 2 + 23;
    double y = 25;
    for (int k = 1; k <= 39; ++k) {
        y += down;
        const bool major = k % 5 == 0;
        Dot(canvas, 27, y);
        Dot(canvas, 28, y);
        Dot(canvas, W + 22, y);
        Dot(canvas, W + 21, y);
        if (major) {
            Dot(canvas, 29, y);
            Dot(canvas, 30, y);
            Dot(canvas, W + 20, y);
            Dot(canvas, W + 19, y);
            Line(canvas, x0 - 1, y, x0 + 6, y);
        } else {
            Line(canvas, x0, y, x0 + 5, y);
        }
    }

    // The dotted division lines stop before the bottom and right borders.
    if (across > 0) {
        // The test above is needed because at W = 0 the inner loop's step would be 0 and it would
        // not end. At H = 450 the rows run from 25 in steps of 56.25 to 418.75; the next, 475, is
        // the bottom border.
        for (double row = 25; row <= H; row += H / 8) {
            for (double offset = 0; offset <= W; offset += across)
                Dot(canvas, 25 + offset, row);
        }
    }
    const double dotStep = (H - 1) / 40;
    // The same guard for H = 1, where this step is 0.
    if (dotStep > 0) {
        for (double column = 25; column <= W; column += W / 12) {
            for (double offset = 0; offset <= H - 1; offset += dotStep)
                Dot(canvas, column, 25 + offset);
        }
    }

    canvas.SetColour(colours.Logo);
    canvas.SetBold(true);
    canvas.Text(25, 10, QStringLiteral("TAMSK"));
    canvas.SetBold(false);
}

void DrawRecordVoltInfo(WaveCanvas& canvas, QRgb colour, const QString& channel, const QString& offsetText,
                        const QString& voltDivText)
{
    const auto [W, H] = PlotOf(canvas);
    const double offset = ParseVoltReply(offsetText);
    const double voltDiv = ParseVoltReply(voltDivText);
    canvas.SetColour(colour);
    const bool ch1 = channel == QLatin1String("CH1");
    // A scale that reads as 0 places no arrow.
    if (voltDiv != 0) {
        // Offset over scale counts divisions of H / 8 pixels, upwards from the centre: at H = 450,
        // 1 V at 500 mV per division gives 225 - 112.5 = 112.5.
        const double ground = -offset / voltDiv * H / 8 + H / 2;
        if (ground > 0 && ground < H) {
            // The arrow's tip lies at d + 5, which is ground plus the 25-pixel margin.
            const double d = ground + 20;
            const double arrow[][2] = {{6, d}, {19, d}, {23, d + 5}, {19, d + 10}, {6, d + 10}};
            Outline(canvas, arrow);
            canvas.SetBold(false);
            Text(canvas, 10, d - 1, ch1 ? QStringLiteral("1") : QStringLiteral("2"));
        }
    }
    canvas.SetBold(true);
    const double line = H + TextLineBelow;
    Text(canvas, 25, line, ch1 ? QStringLiteral("CH1 ") : QStringLiteral("CH2 "));
    // The texts after the channel name are placed by sixtieths of the width; at W = 600 they start
    // at 75 and 205, and those of DrawRecordTimeInfo at 325 and 475 on the same line.
    Text(canvas, W / 60 * 5 + 25, line, QStringLiteral("Volt/Div: ") + voltDivText);
    Text(canvas, W / 60 * 18 + 25, line, QStringLiteral("Offset: ") + offsetText);
}

void DrawRecordTimeInfo(WaveCanvas& canvas, bool colourMode, const QString& timeDivText, const QString& delayText)
{
    const auto [W, H] = PlotOf(canvas);
    const double delay = ParseTimeReply(delayText);
    const double timeDiv = ParseTimeReply(timeDivText);
    canvas.SetColour(colourMode ? ScreenOrange : ScreenBlack);
    if (timeDiv != 0) {
        // A positive delay moves the trigger left of the centre: at W = 600, 2 ms at 1 ms per
        // division gives 300 - 100 = 200.
        const double trigger = -delay / timeDiv * W / 12 + W / 2;
        if (trigger > 0 && trigger < W) {
            // The centre mark appears only together with the trigger flag. Both tips lie 4 pixels
            // right of the left corner, which brings 21 up to the margin of 25.
            const double c = W / 2 + 21;
            const double centre[][2] = {{c, 26}, {c + 8, 26}, {c + 4, 30}};
            Outline(canvas, centre);
            const double m = trigger + 21;
            const double flag[][2] = {{m, 30}, {m + 8, 30}, {m + 8, 40}, {m + 4, 44}, {m, 40}};
            Outline(canvas, flag);
            canvas.SetBold(false);
            Text(canvas, m + 1, 31, QStringLiteral("T"));
        }
    }
    canvas.SetBold(false);
    const double line = H + TextLineBelow;
    Text(canvas, W / 60 * 45 + 25, line, QStringLiteral("Delay: ") + delayText);
    canvas.SetColour(colourMode ? ScreenWhite : ScreenBlack);
    canvas.SetBold(true);
    Text(canvas, W / 2 + 25, line, QStringLiteral("TimeDiv: ") + timeDivText);
    canvas.SetBold(false);
}

void DrawRecordTrace(WaveCanvas& canvas, QRgb colour, const std::vector<std::int16_t>& frames, int currentFrame,
                     int points)
{
    const auto [W, H] = PlotOf(canvas);
    const double xs = W / 300;
    const double ys = H / 200;
    const long long base = (static_cast<long long>(currentFrame) - 1) * RecordFrameBytes;
    // The last element a frame's screen can reach; a frame beyond the data shows no trace.
    const long long last = base + RecordFirstPoint + points - 1;
    // Frame 0 makes base negative. The loop below stops at last, so checking that one element
    // covers its reads.
    if (base < 0 || last >= static_cast<long long>(frames.size()) || !(xs > 0))
        return;
    canvas.SetColour(colour);
    const auto row = [&](long long i) { return RoundHalfEven(frames[static_cast<std::size_t>(i)] * ys + Margin); };
    long long i = base + RecordFirstPoint;
    canvas.MoveTo(25, row(i));
    ++i;
    // The first two points both stand at x = 25 and form an upright stroke; the loop goes on one
    // xs further right.
    canvas.LineTo(25, row(i));
    // With 600 points two fall on each xs. At W = 650 the last point is reached; at W = 300 the
    // width ends the loop one point earlier.
    for (double x = 25 + xs; x <= 300 * xs + 24 && i < last; x += xs * 300 / points) {
        ++i;
        // Taking off 0.1 puts a half on the lower pixel: 27.5 becomes 27.4 and lands on 27, where
        // half to even would give 28.
        canvas.LineTo(RoundHalfEven(static_cast<float>(x - 0.1)), row(i));
    }
}

void DrawRecordFrame(QImage& picture, const ReplayWindowState& record)
{
    WaveCanvas canvas(picture);
    canvas.Clear(RecordBackground(record.ColorMode));
    DrawRecordGrid(canvas, record.ColorMode);
    const QRgb colour = RecordTraceColour(record.ColorMode, record.Channel);
    DrawRecordVoltInfo(canvas, colour, record.Channel, record.OffsetText, record.VoltDivText);
    DrawRecordTimeInfo(canvas, record.ColorMode, record.TimeDivText, record.DelayText);
    DrawRecordTrace(canvas, colour, record.Frames, record.CurrentFrame, RecordScreenPoints);
}

void DrawEmptyRecordFrame(QImage& picture, bool colourMode)
{
    WaveCanvas canvas(picture);
    canvas.Clear(RecordBackground(colourMode));
    DrawRecordGrid(canvas, colourMode);
}
