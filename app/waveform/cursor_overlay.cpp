// The overlay pass: objects, clamps, cursor shapes, read-outs, copy back.
#include "waveform/cursor_overlay.h"

#include "common/trace_colours.h"
#include "waveform/cursor_readouts.h"
#include "waveform/wave_canvas.h"
#include "waveform/wave_screen.h"

#include <QFontMetrics>

// Draws cursor pairs and their read-outs over a finished picture without touching it until the
// end. DrawCursorOverlay runs the pass: CreateCursorDC copies the picture and fills CursorOverlay
// with pens and colours, DrawCursorLines clamps the positions and draws lines and markers,
// DisplayCursorM adds the texts, and the copy then replaces the picture. The drawing helpers here
// and the read-out code take pens and colours from this shared set, so CreateCursorDC has to run
// before them, and two passes cannot overlap.
CursorOverlayObjects CursorOverlay;

namespace {

constexpr double Margin = 25;
// Both the height of a marker triangle and half its base; the lines are shortened by the same
// amount so that they end at the triangle tips.
constexpr int MarkerSize = 5;
// Has to equal CharAdvance of the read-out code, which computes right-aligned positions from that
// width.
constexpr int ReadoutAdvance = 8;
constexpr int ReadoutPixelSize = 13;

constexpr QRgb ColourPen = qRgb(230, 200, 150);
constexpr QRgb Magenta = qRgb(255, 0, 255);

void SelectPen(WaveCanvas& canvas, const std::optional<CursorPen>& pen)
{
    if (!pen)
        return;
    canvas.SetColour(pen->Colour);
    canvas.SetDotted(pen->Dotted);
}

// A closed triangle through three corners, each joint drawn once.
void Triangle(WaveCanvas& canvas, int x0, int y0, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    canvas.LineTo(x2, y2);
    canvas.LineTo(x0, y0);
}

// Every coordinate is rounded, halves to even, before it is drawn.
struct XCursorShape {
    int p;
    int top;
    int bottom;
};

XCursorShape XShape(double position, double top, double bottom)
{
    return {RoundHalfEven(position), RoundHalfEven(top), RoundHalfEven(bottom)};
}

void XLine(WaveCanvas& canvas, const XCursorShape& s)
{
    canvas.MoveTo(s.p, s.top + MarkerSize);
    canvas.LineTo(s.p, s.bottom - MarkerSize);
}

void XMarkers(WaveCanvas& canvas, const XCursorShape& s)
{
    Triangle(canvas, s.p - MarkerSize, s.top, s.p + MarkerSize, s.top, s.p, s.top + MarkerSize);
    Triangle(canvas, s.p - MarkerSize, s.bottom, s.p + MarkerSize, s.bottom, s.p, s.bottom - MarkerSize);
}

// Dotted lines of both cursors of a pair, then the solid markers of the first, then those of
// the second.
void XPair(WaveCanvas& canvas, double first, double second, double top, double bottom)
{
    const XCursorShape a = XShape(first, top, bottom);
    const XCursorShape b = XShape(second, top, bottom);
    SelectPen(canvas, CursorOverlay.CursorPenDotted);
    XLine(canvas, a);
    XLine(canvas, b);
    SelectPen(canvas, CursorOverlay.CursorPenSolid);
    XMarkers(canvas, a);
    XMarkers(canvas, b);
}

// The horizontal counterpart of XPair: markers sit at the left margin and at the right edge and
// point inwards, and the lines run between their tips.
void YPair(WaveCanvas& canvas, double first, double second, double right)
{
    const int r = RoundHalfEven(right);
    const int left = static_cast<int>(Margin);
    const int q[] = {RoundHalfEven(first), RoundHalfEven(second)};
    SelectPen(canvas, CursorOverlay.CursorPenDotted);
    for (const int y : q) {
        canvas.MoveTo(left + MarkerSize, y);
        canvas.LineTo(r - MarkerSize, y);
    }
    SelectPen(canvas, CursorOverlay.CursorPenSolid);
    for (const int y : q) {
        Triangle(canvas, left, y - MarkerSize, left, y + MarkerSize, left + MarkerSize, y);
        Triangle(canvas, r, y - MarkerSize, r, y + MarkerSize, r - MarkerSize, y);
    }
}

} // namespace

void CreateCursorDC(const QImage& picture, bool colourMode)
{
    // A deep copy, so drawing on it leaves the caller's picture unchanged until DrawCursorOverlay
    // assigns the result back.
    CursorOverlay.OverlayDC = picture.copy();
    const QRgb pen = colourMode ? ColourPen : ScreenBlack;
    CursorOverlay.CursorPenDotted = CursorPen{pen, true};
    CursorOverlay.CursorPenSolid = CursorPen{pen, false};
    CursorOverlay.CursorTextX = colourMode ? Magenta : ScreenGrey;
    CursorOverlay.CursorTextCh1 = colourMode ? ScreenYellow : ScreenGrey;
    CursorOverlay.CursorTextCh2 = colourMode ? ScreenCyan : ScreenGrey;
    CursorOverlay.CursorTextBackColour = colourMode ? MathColour : ScreenGrey;
    CursorOverlay.BackgroundColour = colourMode ? ScreenBlack : ScreenWhite;
}

// Empties the picture and the pens; the text colours keep their last values, so they do not show
// whether a pass is running.
void FreeCursorDC()
{
    CursorOverlay.OverlayDC.reset();
    CursorOverlay.CursorPenDotted.reset();
    CursorOverlay.CursorPenSolid.reset();
}

// Built on the first call and kept; font metrics need the QGuiApplication, so that call must come
// after it exists.
QFont CursorReadoutFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        f.setPixelSize(ReadoutPixelSize);
        f.setStyleStrategy(QFont::NoAntialias);
        // Whatever face the system finds, spread or narrow it to 8 pixels a character.
        const qreal advance = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0'));
        // A face advancing 9 pixels gets a spacing of -1, one advancing 7.5 gets 0.5.
        f.setLetterSpacing(QFont::AbsoluteSpacing, ReadoutAdvance - advance);
        return f;
    }();
    return font;
}

void DrawCursorLines(WaveCanvas& canvas, WaveCursorState& cursors, bool split, double zoom)
{
    const CursorArea area = CursorAreaAt(zoom);
    ClampUpperXCursors(cursors, zoom);
    if (cursors.CursorXOn) {
        if (!split) {
            XPair(canvas, cursors.CursorX1, cursors.CursorX2, Margin, area.Bottom);
        } else {
            ClampLowerXCursors(cursors, zoom);
            XPair(canvas, cursors.CursorX1, cursors.CursorX2, Margin, area.Middle);
            XPair(canvas, cursors.CursorX1Lower, cursors.CursorX2Lower, area.Middle, area.Bottom);
        }
    }
    if (cursors.CursorYOn) {
        ClampYCursors(cursors, split, zoom);
        YPair(canvas, cursors.CursorY1, cursors.CursorY2, area.Right);
        if (split)
            YPair(canvas, cursors.CursorY1Lower, cursors.CursorY2Lower, area.Right);
    }
    canvas.SetDotted(false);
}

void DrawCursorOverlay(QImage& picture, WaveCursorState& cursors, const WaveWindowRecord& record, double zoom)
{
    CreateCursorDC(picture, record.ColorMode);
    WaveCanvas canvas(*CursorOverlay.OverlayDC);
    // Has to precede the read-outs, which compute their distances from the positions it clamps.
    DrawCursorLines(canvas, cursors, record.SplitScreen, zoom);
    DisplayCursorM(canvas, cursors, record, zoom);
    picture = *CursorOverlay.OverlayDC;
    FreeCursorDC();
}
