// Cursor handling on the state alone: nothing here draws.
#include "waveform/wave_cursors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The trace area's left and top offset in picture pixels. It does not scale with the zoom, so code
// that scales a position must take it off first and add it back.
constexpr double Margin = 25;
constexpr double Reach = 3;
constexpr double Inset = 2;

// Strictly closer than 3 pixels: a cursor 3 pixels away is not near.
bool Near(double position, double pointer)
{
    return position - Reach < pointer && pointer < position + Reach;
}

// Cursor 1 of a pair before cursor 2.
void GrabPair(double first, double second, double pointer, bool& dragFirst, bool& dragSecond)
{
    if (Near(first, pointer))
        dragFirst = true;
    else if (Near(second, pointer))
        dragSecond = true;
}

// Unlike std::clamp, this stays defined when the bounds cross, which happens at small zooms: at
// 0.01 the right bound is 3 + 25 - 2 = 26, below the low bound of 27. The result is then one of
// the two bounds.
double Clamped(double position, double low, double high)
{
    if (position < low)
        return low;
    if (position > high)
        return high;
    return position;
}

// Scales only the distance from the margin: 125 in a picture going from 350 to 700 wide becomes 25
// + 100 * 700 / 350 = 225. The caller must rule out a zero `from`.
double Rescaled(double position, double from, double to)
{
    return Margin + (position - Margin) * to / from;
}

// A value for the upper Y2 position.
double UpperY2(const WaveCursorState& c, double position)
{
    return c.WholeCursorY2 ? CursorWholePixel(position) : position;
}

} // namespace

void LoadCursorPositions(WaveCursorState& cursors)
{
    // A default-built state supplies the values, so they are kept in one place. Assigning it whole
    // would also reset the switches, the drag flags and WholeCursorY2.
    const WaveCursorState initial;
    cursors.CursorX1 = initial.CursorX1;
    cursors.CursorX2 = initial.CursorX2;
    cursors.CursorX1Lower = initial.CursorX1Lower;
    cursors.CursorX2Lower = initial.CursorX2Lower;
    cursors.CursorY1Lower = initial.CursorY1Lower;
    cursors.CursorY2Lower = initial.CursorY2Lower;
    cursors.CursorY1 = initial.CursorY1;
    cursors.CursorY2 = initial.CursorY2;
}

std::int16_t CursorWholePixel(double position)
{
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    // The negated test also catches NaN, which fails every comparison. Converting NaN or an
    // out-of-range double to an integer is undefined, so both limits are handled before the cast.
    if (!(position >= low))
        return static_cast<std::int16_t>(low);
    if (position > high)
        return static_cast<std::int16_t>(high);
    return static_cast<std::int16_t>(std::nearbyint(position));
}

CursorArea CursorAreaAt(double zoom)
{
    // At zoom 1 this gives 325, 225 and 125. The middle passes through single precision, so take
    // it from here rather than recomputing it in double, or comparisons right at the line may
    // disagree.
    return {300 * zoom + Margin, 200 * zoom + Margin, static_cast<double>(static_cast<float>(100 * zoom + Margin))};
}

void GrabCursors(WaveCursorState& c, bool split, double zoom, double x, double y)
{
    // The middle line itself counts as the lower half: at zoom 1 a press at y = 125 picks the
    // lower pairs.
    const bool lower = split && y >= CursorAreaAt(zoom).Middle;
    if (!lower) {
        // Flags are only set here, never cleared, so ReleaseCursors has to run between two presses
        // or the earlier grab stays in force.
        if (c.CursorXOn)
            GrabPair(c.CursorX1, c.CursorX2, x, c.DragX1, c.DragX2);
        if (c.CursorYOn)
            GrabPair(c.CursorY1, c.CursorY2, y, c.DragY1, c.DragY2);
        return;
    }
    if (c.CursorXOn)
        GrabPair(c.CursorX1Lower, c.CursorX2Lower, x, c.DragX1Lower, c.DragX2Lower);
    if (c.CursorYOn)
        GrabPair(c.CursorY1Lower, c.CursorY2Lower, y, c.DragY1Lower, c.DragY2Lower);
}

CursorMove MoveCursors(WaveCursorState& c, bool split, double zoom, double x, double y)
{
    if (!c.CursorXOn && !c.CursorYOn)
        return {};
    // The first grabbed pair found takes the move and returns, so a Y cursor grabbed along with an
    // X cursor stays put until the release.
    if (c.DragX1 || c.DragX2) {
        (c.DragX1 ? c.CursorX1 : c.CursorX2) = x;
        return {true, CursorPointer::WestEast};
    }
    if (c.DragX1Lower || c.DragX2Lower) {
        (c.DragX1Lower ? c.CursorX1Lower : c.CursorX2Lower) = x;
        return {true, CursorPointer::WestEast};
    }
    if (c.DragY1 || c.DragY2) {
        if (c.DragY1)
            c.CursorY1 = y;
        else
            c.CursorY2 = UpperY2(c, y);
        return {true, CursorPointer::NorthSouth};
    }
    if (c.DragY1Lower || c.DragY2Lower) {
        if (c.DragY1Lower)
            c.CursorY1Lower = y;
        else
            c.CursorY2Lower = CursorWholePixel(y);
        return {true, CursorPointer::NorthSouth};
    }
    // Hovering: the pointer tells what a press would grab, whichever half the pointer is in.
    const CursorArea area = CursorAreaAt(zoom);
    // The lower positions count only on a split screen, since they keep their values while the
    // screen is whole.
    const bool nearY = Near(c.CursorY1, y) || Near(c.CursorY2, y)
                       || (split && (Near(c.CursorY1Lower, y) || Near(c.CursorY2Lower, y)));
    if (c.CursorYOn && x > Margin && x < area.Right && nearY)
        return {false, CursorPointer::NorthSouth};
    const bool nearX = Near(c.CursorX1, x) || Near(c.CursorX2, x)
                       || (split && (Near(c.CursorX1Lower, x) || Near(c.CursorX2Lower, x)));
    if (c.CursorXOn && y > Margin && y < area.Bottom && nearX)
        return {false, CursorPointer::WestEast};
    return {};
}

void ReleaseCursors(WaveCursorState& c)
{
    // Clears both halves and both directions, because one press can set an X and a Y flag
    // together.
    c.DragX1 = c.DragX2 = c.DragY1 = c.DragY2 = false;
    c.DragX1Lower = c.DragX2Lower = c.DragY1Lower = c.DragY2Lower = false;
}

void RescaleCursors(WaveCursorState& c, double fromWidth, int fromHeight, double toWidth, int toHeight)
{
    // A size never recorded (or an empty one) gives nothing to scale from.
    if (!(fromWidth > 0) || fromHeight <= 0)
        return;
    for (double* x : {&c.CursorX1, &c.CursorX2, &c.CursorX1Lower, &c.CursorX2Lower})
        *x = Rescaled(*x, fromWidth, toWidth);
    c.CursorY1 = Rescaled(c.CursorY1, fromHeight, toHeight);
    c.CursorY1Lower = Rescaled(c.CursorY1Lower, fromHeight, toHeight);
    c.CursorY2 = UpperY2(c, Rescaled(c.CursorY2, fromHeight, toHeight));
    // Rounding at each resize can shift the position for good: 254 at height 250 becomes 139.5,
    // stored as 140, at height 125, and returns as 255.
    c.CursorY2Lower = CursorWholePixel(Rescaled(c.CursorY2Lower, fromHeight, toHeight));
}

void ClampUpperXCursors(WaveCursorState& c, double zoom)
{
    const double right = CursorAreaAt(zoom).Right - Inset;
    c.CursorX1 = Clamped(c.CursorX1, Margin + Inset, right);
    c.CursorX2 = Clamped(c.CursorX2, Margin + Inset, right);
}

void ClampLowerXCursors(WaveCursorState& c, double zoom)
{
    const double right = CursorAreaAt(zoom).Right - Inset;
    c.CursorX1Lower = Clamped(c.CursorX1Lower, Margin + Inset, right);
    c.CursorX2Lower = Clamped(c.CursorX2Lower, Margin + Inset, right);
}

void ClampYCursors(WaveCursorState& c, bool split, double zoom)
{
    const CursorArea area = CursorAreaAt(zoom);
    // At zoom 1 the upper cursors stop at 123 on a split screen and at 223 on a whole one.
    const double upperBottom = (split ? area.Middle : area.Bottom) - Inset;
    c.CursorY1 = Clamped(c.CursorY1, Margin + Inset, upperBottom);
    // Rounding follows the clamp, so with WholeCursorY2 set the stored value is whole even where
    // the bound is fractional.
    c.CursorY2 = UpperY2(c, Clamped(c.CursorY2, Margin + Inset, upperBottom));
    if (!split)
        return;
    c.CursorY1Lower = Clamped(c.CursorY1Lower, area.Middle + Inset, area.Bottom - Inset);
    // At zoom 1 the range is 127 to 223, so the starting value of 254 becomes 223 on the first
    // pass.
    c.CursorY2Lower = CursorWholePixel(Clamped(c.CursorY2Lower, area.Middle + Inset, area.Bottom - Inset));
}
