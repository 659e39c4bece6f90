// Drawing the logo.
#include "shell/logo_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

// Paints the logo from back to front on a fixed 300 by 150 canvas that the painter scales to the
// requested size, so the coordinates and pen widths are design units.
QPixmap LogoPicture(QSize size)
{
    constexpr int Width = 300;
    constexpr int Height = 150;
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / double(Width), size.height() / double(Height));
    p.setPen(QPen(QColor(120, 140, 160), 2));
    p.setBrush(QColor(12, 22, 30));
    p.drawRoundedRect(QRectF(2, 2, Width - 4, Height - 4), 8, 8);
    p.setPen(QPen(QColor(60, 84, 96), 1, Qt::DotLine));
    for (int x = 1; x < 10; ++x)
        p.drawLine(QPointF(x * Width / 10.0, 8), QPointF(x * Width / 10.0, Height - 8));
    for (int y = 1; y < 6; ++y)
        p.drawLine(QPointF(8, y * Height / 6.0), QPointF(Width - 8, y * Height / 6.0));
    QPainterPath sine;
    for (int x = 10; x <= Width - 10; ++x) {
        // The curve swings 34 units around y = 63, from 29 to 97, and rises first because y grows
        // downwards. One period is about 140 units, so two fit the width.
        const QPointF point(x, Height * 0.42 - 34 * std::sin((x - 10) * 0.045));
        x == 10 ? sine.moveTo(point) : sine.lineTo(point);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 226, 40), 2.2));
    p.drawPath(sine);
    QPolygonF square;
    for (int period = 0; period < 5; ++period) {
        const qreal left = 10 + period * 56.0;
        // Each period is 56 wide: up at its left edge, down after 28.
        square << QPointF(left, 122) << QPointF(left, 100) << QPointF(left + 28, 100) << QPointF(left + 28, 122);
    }
    p.setPen(QPen(QColor(60, 220, 230), 2));
    p.drawPolyline(square);
    return picture;
}

