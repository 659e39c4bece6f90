// Drawing the measurement pictures: a grey signal and the feature in red, 16 by 16 pixels.
#include "measure/measure_item_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>

namespace {

constexpr int Size = 16;
constexpr int PictureCount = 18;
const QColor SignalColour(90, 90, 90);
const QColor MarkColour(210, 30, 30);

// The pulse most pictures show: low, a rise at x 4, high, a fall at x 11, low.
constexpr int Low = 12;
constexpr int High = 4;
constexpr int RiseX = 4;
constexpr int FallX = 11;

void DrawPulse(QPainter& p)
{
    p.setPen(QPen(SignalColour, 1));
    p.drawPolyline(QPolygon({{0, Low}, {RiseX, Low}, {RiseX + 1, High}, {FallX, High}, {FallX + 1, Low}, {15, Low}}));
}

void DrawSine(QPainter& p)
{
    QPainterPath path;
    for (int x = 0; x < Size; ++x) {
        const double y = 8 - 5 * std::sin(2 * 3.14159265358979 * x / 15.0);
        x == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
    }
    p.setPen(QPen(SignalColour, 1));
    p.drawPath(path);
}

void Arrow(QPainter& p, QPoint from, QPoint to)
{
    p.drawLine(from, to);
    const QPoint d = to - from;
    const QPoint across(d.y() == 0 ? 0 : 2, d.x() == 0 ? 0 : 2);
    const QPoint back(d.x() == 0 ? 0 : (d.x() > 0 ? -2 : 2), d.y() == 0 ? 0 : (d.y() > 0 ? -2 : 2));
    p.drawLine(to, to + back + across);
    p.drawLine(to, to + back - across);
}

void DrawPicture(QPainter& p, int image)
{
    p.setPen(QPen(MarkColour, 1));
    switch (image) {
    case 1: // Vpp: the whole swing of the sine
        DrawSine(p);
        p.setPen(QPen(MarkColour, 1));
        Arrow(p, {12, 8}, {12, 2});
        Arrow(p, {12, 8}, {12, 13});
        break;
    case 2: // Vmax
        DrawSine(p);
        p.setPen(QPen(MarkColour, 1));
        p.drawLine(0, 3, 15, 3);
        break;
    case 3: // Vmin
        DrawSine(p);
        p.setPen(QPen(MarkColour, 1));
        p.drawLine(0, 13, 15, 13);
        break;
    case 4: // Vavg
        DrawSine(p);
        p.setPen(QPen(MarkColour, 1, Qt::DashLine));
        p.drawLine(0, 8, 15, 8);
        break;
    case 5: // Vamp: from base to top of the pulse
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 1));
        Arrow(p, {8, Low}, {8, High + 1});
        break;
    case 6: // Vtop
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 2));
        p.drawLine(RiseX + 1, High, FallX, High);
        break;
    case 7: // Vbase
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 2));
        p.drawLine(0, Low, RiseX, Low);
        p.drawLine(FallX + 1, Low, 15, Low);
        break;
    case 8: // Vrms
        DrawSine(p);
        p.setPen(QPen(MarkColour, 1));
        p.drawLine(0, 5, 15, 5);
        break;
    case 9: // Vover: the ringing above the top after the rise
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 1));
        p.drawPolyline(QPolygon({{RiseX + 1, High}, {RiseX + 2, 1}, {RiseX + 3, High}}));
        break;
    case 10: // Vpre: the dip below the base before the rise
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 1));
        p.drawPolyline(QPolygon({{RiseX - 2, Low}, {RiseX - 1, 15}, {RiseX, Low}}));
        break;
    case 11: // Frequency: cycles of the sine
        DrawSine(p);
        p.setPen(QPen(MarkColour, 1));
        p.drawText(QRect(0, 0, Size, Size), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("f"));
        break;
    case 12: // Period: one cycle
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 1));
        Arrow(p, {RiseX, 14}, {15, 14});
        break;
    case 13: // Rise Time
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 2));
        p.drawLine(RiseX, Low, RiseX + 1, High);
        break;
    case 14: // Fall Time
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 2));
        p.drawLine(FallX, High, FallX + 1, Low);
        break;
    case 15: // +Pulse Width
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 1));
        Arrow(p, {RiseX + 1, 8}, {FallX, 8});
        break;
    case 16: // -Pulse Width
        DrawPulse(p);
        p.setPen(QPen(MarkColour, 1));
        Arrow(p, {FallX + 1, 14}, {15, 14});
        break;
    case 17: // +Duty: the high part filled
        p.fillRect(QRect(RiseX + 1, High, FallX - RiseX - 1, Low - High), QColor(240, 170, 170));
        DrawPulse(p);
        break;
    case 18: // -Duty: the low part filled
        p.fillRect(QRect(FallX + 1, High, 15 - FallX, Low - High), QColor(240, 170, 170));
        DrawPulse(p);
        break;
    default:
        break;
    }
}

QPixmap Picture(int image)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    DrawPicture(p, image);
    return pixmap;
}

} // namespace

QIcon MeasureItemPicture(int image)
{
    if (image < 1 || image > PictureCount)
        return QIcon();
    // Drawn once each.
    static const std::array<QIcon, PictureCount> pictures = [] {
        std::array<QIcon, PictureCount> made;
        for (int k = 0; k < PictureCount; ++k)
            made[k] = QIcon(Picture(k + 1));
        return made;
    }();
    return pictures[image - 1];
}
