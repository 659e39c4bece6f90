// Position flags, centre triangles and trigger flags of the waveform pictures.
#include "waveform/screen_marks.h"

#include <QString>

// Callers pass y five pixels above the ground row so that the tip meets it: ground row 125 takes y
// = 120.
void DrawPositionFlag(WaveCanvas& canvas, double y)
{
    canvas.MoveTo(6, y);
    canvas.LineTo(19, y);
    canvas.LineTo(23, y + 5);
    canvas.LineTo(19, y + 10);
    canvas.LineTo(6, y + 10);
    canvas.LineTo(6, y);
}

void DrawCentreTriangle(WaveCanvas& canvas, double centre, double tip)
{
    canvas.MoveTo(centre - 4, tip - 4);
    canvas.LineTo(centre + 4, tip - 4);
    canvas.LineTo(centre, tip);
    canvas.LineTo(centre - 4, tip - 4);
}

void DrawTriggerFlag(WaveCanvas& canvas, double left, double top)
{
    canvas.MoveTo(left, top);
    canvas.LineTo(left + 8, top);
    canvas.LineTo(left + 8, top + 10);
    // The tip is at left + 4, so a trigger at pixel column 175 needs left = 171.
    canvas.LineTo(left + 4, top + 14);
    canvas.LineTo(left, top + 10);
    canvas.LineTo(left, top);
    // Bold stays off on return, so a caller that wants bold text next must set it again.
    canvas.SetBold(false);
    canvas.Text(RoundHalfEven(left + 1), RoundHalfEven(top + 1), QStringLiteral("T"));
}
