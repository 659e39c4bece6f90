// The drawing surface of the waveform pictures: a QImage with a current drawing colour, pen
// width and font weight, drawn pixel by pixel the way the instrument's screen was first drawn
// with GDI: a line leaves out its end point, so a polyline draws each joint once and leaves
// out its last point; a fractional position falls into the pixel that contains it; a 2-pixel
// pen covers the pixel and its neighbours to the left and above. No antialiasing anywhere.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

// Rounds to the nearest whole number, a half to the even neighbour: the rounding of every
// text position and trace column computed from the zoom.
int RoundHalfEven(double value);

// Whether pictures can be drawn at `zoom`: every dot step is a multiple of it, so a zoom of 0,
// a tiny one that no longer moves a position or one that is not finite would never end a row
// of dots. The window keeps its zoom at 0.01 and more.
bool DrawableZoom(double zoom);

// The picture of a waveform screen at `zoom`: 350 x 250 pixels scaled by the zoom, at least
// one pixel each way.
QImage NewWavePicture(double zoom);

class WaveCanvas {
public:
    explicit WaveCanvas(QImage& picture);

    QImage& Picture() { return picture_; }

    void SetColour(QRgb colour) { colour_ = colour; }
    QRgb Colour() const { return colour_; }
    void SetPenWidth(int width) { penWidth_ = width; }
    void SetBold(bool bold) { font_.setBold(bold); }
    void SetFont(const QFont& font) { font_ = font; }
    // A dotted pen paints 3 pixels and skips 3 along each line from its start, leaving what
    // lies beneath the gaps, as GDI's cosmetic dotted pen does.
    void SetDotted(bool dotted) { dotted_ = dotted; }

    // Fills the whole picture; erases every drawing.
    void Clear(QRgb background);
    // One spot of the pen at (x, y); positions outside the picture draw nothing.
    void Dot(double x, double y);
    // Single dots along a row (y fixed) or a column (x fixed) from `from` to `to` every `step`
    // pixels, the position advanced by adding the step each time.
    void DotRow(double y, double from, double to, double step);
    void DotColumn(double x, double from, double to, double step);
    void MoveTo(double x, double y);
    // A line from the current position to (x, y) without its end point, which becomes the
    // current position.
    void LineTo(double x, double y);
    // Text in the current colour and weight on a transparent background; (x, y) is the
    // top-left corner of its first character cell.
    void Text(int x, int y, const QString& text);

private:
    void Plot(int x, int y);
    bool ClipToBand(QPoint& from, QPoint& to) const;

    QImage& picture_;
    QRgb colour_ = qRgb(0, 0, 0);
    int penWidth_ = 1;
    bool dotted_ = false;
    QFont font_;
    QPoint position_;
};
