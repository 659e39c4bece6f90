// Background, graticule, logo and read-out places of the waveform screen.
#include "wave_screen.h"

#include <QString>

namespace {

// The tick passes: u = 1, 1.1, 1.2, ... while u <= zoom, accumulated in double precision, so
// the ticks grow with the zoom and none is drawn below zoom 1.
template <typename Pass>
void ForEachTickPass(double zoom, Pass pass)
{
    for (double u = 1; u <= zoom; u += 0.1)
        pass(u);
}

// The tick sets of one pass, alike for the rows and the columns: along the top (left) edge
// the ticks lie u and 2u inside, on both sides of the centre line u and 2u off it, along the
// bottom (right) edge 2u and 3u inside. Lines: 0 the first edge, 1 the centre, 2 the far edge.
struct TickSet {
    int line;
    double offset;
    bool major;
};
constexpr TickSet TickSets[] = {
    {0, 1, false}, {0, 2, true}, {1, -1, false}, {1, -2, true},
    {1, 1, false}, {1, 2, true}, {2, -2, false}, {2, -3, true},
};

void DrawTickMarks(WaveCanvas& canvas, double z, double verticalMinorStep)
{
    const double rowLines[] = {25, 100 * z + 25, 200 * z + 25};
    const double columnLines[] = {25, 150 * z + 25, 300 * z + 25};
    const double major = 25 * z;
    ForEachTickPass(z, [&](double u) {
        for (const TickSet& set : TickSets)
            canvas.DotRow(rowLines[set.line] + set.offset * u, columnLines[0], columnLines[2],
                set.major ? major : 5 * z);
        for (const TickSet& set : TickSets)
            canvas.DotColumn(columnLines[set.line] + set.offset * u, rowLines[0], rowLines[2],
                set.major ? major : verticalMinorStep * z);
    });
}

void DrawGrid(WaveCanvas& canvas, double z, bool split)
{
    const double left = 25;
    const double right = 300 * z + 25;
    const double top = 25;
    const double bottom = 200 * z + 25;
    if (split) {
        // Tick rows on the centre lines of the two halves.
        ForEachTickPass(z, [&](double u) {
            canvas.DotRow(50 * z + 25 - u, left, right, 5 * z);
            canvas.DotRow(150 * z + 25 + u, left, right, 5 * z);
        });
    }
    // Eight divisions a half on a split screen, eight in all otherwise.
    const double rowStep = (split ? 12.5 : 25) * z;
    const double columnDotStep = (split ? 6.25 : 5) * z;
    for (double y = top; y <= bottom; y += rowStep)
        canvas.DotRow(y, left, right, 5 * z);
    for (double x = left; x <= right; x += 25 * z)
        canvas.DotColumn(x, top, bottom, columnDotStep);
}

} // namespace

ScreenColours ScreenColoursFor(bool colourMode)
{
    if (colourMode)
        return {ScreenBlack, ScreenGrey, ScreenOrange};
    return {ScreenWhite, ScreenBlack, ScreenBlack};
}

void DrawScreenBackground(WaveCanvas& canvas, ScreenLook look, double zoom)
{
    const double z = zoom;
    const ScreenColours colours = ScreenColoursFor(look.ColorMode);
    canvas.Clear(colours.Background);
    if (!DrawableZoom(z))
        return;
    canvas.SetColour(colours.Graticule);

    canvas.SetPenWidth(2);
    canvas.MoveTo(25, 25);
    canvas.LineTo(300 * z + 25, 25);
    canvas.MoveTo(25, 25);
    canvas.LineTo(25, 200 * z + 25);
    canvas.LineTo(300 * z + 25, 200 * z + 25);
    canvas.LineTo(300 * z + 25, 25);

    canvas.SetPenWidth(1);
    canvas.MoveTo(25, 100 * z + 25);
    canvas.LineTo(300 * z + 25, 100 * z + 25);
    canvas.MoveTo(150 * z + 25, 25);
    canvas.LineTo(150 * z + 25, 200 * z + 25);

    DrawTickMarks(canvas, z, look.SplitScreen ? 6.25 : 5);
    if (look.GridOn)
        DrawGrid(canvas, z, look.SplitScreen);

    canvas.SetColour(colours.Logo);
    canvas.SetBold(true);
    canvas.Text(25, 10, QStringLiteral("TAMSK"));
    canvas.SetBold(false);
}

void DrawScrGrid(WaveCanvas& canvas, const WaveWindowRecord& record, double zoom)
{
    DrawScreenBackground(canvas, {record.ColorMode, record.GridOn, record.SplitScreen}, zoom);
}

QPoint ReadoutPosition(Readout readout, double zoom)
{
    // x = xScale * zoom + xBase, y = yScale * zoom + yBase, each rounded.
    struct Place {
        double xScale, xBase, yScale, yBase;
    };
    static constexpr Place places[] = {
        {0, 25, 203, 25}, // Ch1Scale
        {75, 25, 203, 25}, // Ch2Scale
        {0, 25, 214, 25}, // MathScale
        {0, 25, 214, 25}, // FftVerticalScale
        {150, 25, 214, 25}, // FftHorizontalScale
        {200, 25, 203, 25}, // Delay
        {150, 25, 203, 25}, // TimeDiv
        {150, 25, 203, 25}, // AltCh1Delay
        {138, 25, 85, 25}, // AltCh1TimeDiv
        {230, 25, 203, 25}, // AltCh2Delay
        {138, 25, 185, 25}, // AltCh2TimeDiv
        {110, 25, 0, 10}, // XYTitle
        {0, 25, 204, 25}, // XYHorizontalSource
        {75, 25, 204, 25}, // XYVerticalSource
    };
    const Place& place = places[static_cast<int>(readout)];
    return {RoundHalfEven(place.xScale * zoom + place.xBase),
        RoundHalfEven(place.yScale * zoom + place.yBase)};
}
