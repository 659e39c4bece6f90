// Pixel drawing of the waveform pictures with GDI's line rules.
#include "wave_canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Pixel index of a fractional position, kept within int for positions far outside any
// picture (which are clipped later anyway).
int PixelOf(double position)
{
    constexpr double limit = 1e9;
    if (!(position > -limit))
        return -static_cast<int>(limit);
    if (position > limit)
        return static_cast<int>(limit);
    return static_cast<int>(std::floor(position));
}

// The widest texts the read-outs take at their tightest places, each with the room it has
// before its neighbour at zoom 1 (less a blank column): the delay of the CH1 time base ends
// before "Delay2:" 80 pixels on, a time/div before "Delay:" 50 pixels on, a scale before the
// next scale 75 pixels on.
struct TightReadout {
    const char16_t* text;
    bool bold;
    int room;
};
constexpr TightReadout TightReadouts[] = {
    {u"Delay1: -500.0ms", false, 78},
    {u"500.0ms", true, 48},
    {u"CH1 2.00mV", true, 73},
};
// The read-out rows are 11 pixels apart at zoom 1.
constexpr int LargestSize = 9;
constexpr int SmallestSize = 6;

bool TightReadoutsFit(QFont font)
{
    for (const TightReadout& readout : TightReadouts) {
        font.setBold(readout.bold);
        if (QFontMetrics(font).boundingRect(QString::fromUtf16(readout.text)).right() >= readout.room)
            return false;
    }
    return true;
}

// The picture's own font, never smoothed. The read-outs stand at fixed places and their
// text does not grow with the zoom, so at zoom 1 the longest texts must fit between their
// neighbours: a condensed face at a size that leaves them room; where another face stands
// in for it, the size goes down until they fit.
QFont PictureFont()
{
    static const QFont chosen = [] {
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setStyleStrategy(QFont::NoAntialias);
        for (int size = LargestSize; size >= SmallestSize; --size) {
            font.setPixelSize(size);
            if (TightReadoutsFit(font))
                break;
        }
        return font;
    }();
    return chosen;
}

} // namespace

int RoundHalfEven(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (rounded > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

bool DrawableZoom(double zoom)
{
    return zoom >= 1e-6 && zoom <= 1e6;
}

QImage NewWavePicture(double zoom)
{
    const int width = std::max(1, RoundHalfEven(350 * zoom));
    const int height = std::max(1, RoundHalfEven(250 * zoom));
    return QImage(width, height, QImage::Format_RGB32);
}

WaveCanvas::WaveCanvas(QImage& picture) : picture_(picture), font_(PictureFont()) {}

void WaveCanvas::Clear(QRgb background)
{
    picture_.fill(background);
}

void WaveCanvas::Plot(int x, int y)
{
    const int reach = penWidth_ - 1;
    const int left = std::max(x - reach, 0);
    const int right = std::min(x, picture_.width() - 1);
    const int top = std::max(y - reach, 0);
    const int bottom = std::min(y, picture_.height() - 1);
    for (int row = top; row <= bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(row));
        for (int column = left; column <= right; ++column)
            line[column] = colour_;
    }
}

void WaveCanvas::Dot(double x, double y)
{
    Plot(PixelOf(x), PixelOf(y));
}

void WaveCanvas::DotRow(double y, double from, double to, double step)
{
    const int row = PixelOf(y);
    if (row < 0 || row >= picture_.height() || !(step > 0))
        return;
    for (double x = from; x <= to; x += step)
        Plot(PixelOf(x), row);
}

void WaveCanvas::DotColumn(double x, double from, double to, double step)
{
    const int column = PixelOf(x);
    if (column < 0 || column >= picture_.width() || !(step > 0))
        return;
    for (double y = from; y <= to; y += step)
        Plot(column, PixelOf(y));
}

void WaveCanvas::MoveTo(double x, double y)
{
    position_ = QPoint(PixelOf(x), PixelOf(y));
}

void WaveCanvas::LineTo(double x, double y)
{
    const QPoint end(PixelOf(x), PixelOf(y));
    QPoint from = position_;
    QPoint to = end;
    position_ = end;
    if (!ClipToBand(from, to))
        return;
    // Bresenham, stopping one pixel short of the end.
    int x0 = from.x();
    int y0 = from.y();
    const int dx = std::abs(to.x() - x0);
    const int dy = -std::abs(to.y() - y0);
    const int sx = x0 < to.x() ? 1 : -1;
    const int sy = y0 < to.y() ? 1 : -1;
    int error = dx + dy;
    constexpr int DotRun = 3;
    for (int step = 0; x0 != to.x() || y0 != to.y(); ++step) {
        if (!dotted_ || step / DotRun % 2 == 0)
            Plot(x0, y0);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

bool WaveCanvas::ClipToBand(QPoint& from, QPoint& to) const
{
    // A wild sample can put an end a billion pixels away: cut the line to a band just around
    // the picture so the walk stays short. Lines inside the band are left exactly as they are.
    const double left = -penWidth_;
    const double top = -penWidth_;
    const double right = picture_.width() + penWidth_;
    const double bottom = picture_.height() + penWidth_;
    const auto inBand = [&](const QPoint& p) {
        return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
    };
    if (inBand(from) && inBand(to))
        return true;
    // Liang-Barsky on the segment from `from` to `to`.
    const double x0 = from.x();
    const double y0 = from.y();
    const double dx = double(to.x()) - x0;
    const double dy = double(to.y()) - y0;
    double enter = 0;
    double leave = 1;
    const auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!edge(-dx, x0 - left) || !edge(dx, right - x0) || !edge(-dy, y0 - top)
        || !edge(dy, bottom - y0))
        return false;
    const QPoint clippedFrom(PixelOf(x0 + enter * dx), PixelOf(y0 + enter * dy));
    const QPoint clippedTo(PixelOf(x0 + leave * dx), PixelOf(y0 + leave * dy));
    // A cut end lies outside the picture, so leaving it out changes nothing visible.
    from = clippedFrom;
    to = clippedTo;
    return true;
}

void WaveCanvas::Text(int x, int y, const QString& text)
{
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font_);
    painter.setPen(QColor::fromRgb(colour_));
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}
