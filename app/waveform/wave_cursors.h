// The measuring cursors of a waveform picture: a pair of vertical X cursors and a pair of
// horizontal Y cursors, and on a split screen a second pair of each for the lower half. The
// positions are picture pixels; grabbing, dragging, the hover pointer, the release and the
// rescale with the picture's size work on the state alone, so the memory-waveform window
// shares them.
#pragma once

#include <cstdint>

struct WaveCursorState {
    double CursorX1 = 52;
    double CursorX2 = 297;
    double CursorX1Lower = 79;
    double CursorX2Lower = 270;
    double CursorY1Lower = 162.5;
    // The lower Y2 position is a whole pixel: every value given to it is rounded, halves to
    // even; so is the upper one while WholeCursorY2 is set (the waveform window), while the
    // memory-waveform window keeps it as it comes.
    std::int16_t CursorY2Lower = 254;
    double CursorY1 = 59;
    double CursorY2 = 259;
    bool WholeCursorY2 = true;
    bool CursorXOn = false;
    bool CursorYOn = false;
    bool DragX1 = false;
    bool DragX2 = false;
    bool DragY1 = false;
    bool DragY2 = false;
    bool DragX1Lower = false;
    bool DragX2Lower = false;
    bool DragY1Lower = false;
    bool DragY2Lower = false;
};

// The eight positions back to the values a window starts with; switches and drag flags stay.
void LoadCursorPositions(WaveCursorState& cursors);

// A position for a Y2 field: rounded, halves to even, and kept within 16 bits.
std::int16_t CursorWholePixel(double position);

// The edges the cursors keep to at `zoom`: the trace area's right edge R and bottom edge B,
// and the middle line M of a split screen.
struct CursorArea {
    double Right;
    double Bottom;
    double Middle;
};
CursorArea CursorAreaAt(double zoom);

// A press at (x, y): the cursors closer than 3 pixels across their line are grabbed, cursor 1
// of a pair before cursor 2; an X and a Y cursor may be grabbed together. On a split screen
// the half of the press (above M or not) picks the pairs.
void GrabCursors(WaveCursorState& cursors, bool split, double zoom, double x, double y);

enum class CursorPointer { Default, WestEast, NorthSouth };

struct CursorMove {
    // A grabbed cursor took the new position (stored as it is; the overlay clamps it).
    bool Moved = false;
    CursorPointer Pointer = CursorPointer::Default;
};
// A mouse move to (x, y): the grabbed cursor follows it (an X cursor before a Y cursor
// grabbed with it); with nothing grabbed, the pointer that shows what a press would grab.
CursorMove MoveCursors(WaveCursorState& cursors, bool split, double zoom, double x, double y);

void ReleaseCursors(WaveCursorState& cursors);

// The positions moved with a picture resized from `fromWidth` x `fromHeight` to `toWidth` x
// `toHeight`, keeping their place relative to the trace area's top-left corner (25, 25).
void RescaleCursors(WaveCursorState& cursors, double fromWidth, int fromHeight, double toWidth, int toHeight);

// The clamps of an overlay pass: the X positions within [27, R - 2]; the Y positions within
// [27, B - 2] on a whole screen, the upper ones within [27, M - 2] and the lower ones within
// [M + 2, B - 2] on a split screen. The lower X positions and the Y positions are clamped
// only where their pair is drawn.
void ClampUpperXCursors(WaveCursorState& cursors, double zoom);
void ClampLowerXCursors(WaveCursorState& cursors, double zoom);
void ClampYCursors(WaveCursorState& cursors, bool split, double zoom);
