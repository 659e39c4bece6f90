// The button pictures: simple symbols on transparent squares.
#include "replay/replay_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace {

// Paints the replay window's button pictures with QPainter. ReplayListPicture chooses by number
// and ReplayToolPicture by enum value; both pass a lambda to Drawn, which prepares a transparent
// square with an optional panel and runs it. Triangle and Bar build the play, pause, stop and loop
// symbols on a shared height of 4 to 16, so the parts line up. Nothing is kept: a call paints a
// new pixmap, which needs the QGuiApplication to exist.
constexpr int Side = 20;
const QColor Ink(24, 48, 120);
const QColor Lit(0, 170, 0);
const QColor LitPanel(255, 240, 160);
const QColor Grey(150, 150, 150);

QPixmap Drawn(const std::function<void(QPainter&)>& draw, const QColor& panel = Qt::transparent)
{
    QPixmap picture(Side, Side);
    // A new QPixmap holds undefined pixels until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The default panel has alpha 0 and is therefore skipped.
    if (panel.alpha() != 0) {
        painter.setPen(QColor(120, 110, 60));
        painter.setBrush(panel);
        // The half-pixel inset puts the one-pixel outline on pixel centres.
        painter.drawRoundedRect(QRectF(0.5, 0.5, Side - 1, Side - 1), 3, 3);
    }
    // The panel's pen and brush may still be set here, so a symbol has to set its own.
    draw(painter);
    return picture;
}

// Left and right bound the triangle, and the flag only swaps tip and base: 6, 16, true has its tip
// at (16, 10).
void Triangle(QPainter& p, const QColor& colour, double left, double right, bool pointsRight)
{
    const double tip = pointsRight ? right : left;
    const double back = pointsRight ? left : right;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(back, 4), QPointF(tip, Side / 2.0), QPointF(back, Side - 4)}));
}

void Bar(QPainter& p, const QColor& colour, double left, double width)
{
    // Without a pen no outline adds to the given width.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(left, 4, width, Side - 8));
}

void PlaySymbol(QPainter& p, const QColor& c) { Triangle(p, c, 6, 16, true); }
void PauseSymbol(QPainter& p, const QColor& c)
{
    Bar(p, c, 5, 3.5);
    Bar(p, c, 11.5, 3.5);
}
void StopSymbol(QPainter& p, const QColor& c) { Bar(p, c, 5, 10); }

// A ring of arrows for loop on, an arrow into a stop bar for a single replay.
void LoopSymbol(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: 290 degrees from
    // 100 end at 30 and leave a gap of 70. The arc comes before Triangle, which clears the pen.
    p.drawArc(QRectF(4, 4, 12, 12), 100 * 16, 290 * 16);
    Triangle(p, c, 9, 14, true);
}
void SingleSymbol(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 2));
    // Ends one pixel inside the triangle, which starts at 10, so no gap shows between them.
    p.drawLine(QPointF(3, Side / 2.0), QPointF(11, Side / 2.0));
    Triangle(p, c, 10, 15, true);
    Bar(p, c, 15.5, 2);
}

QPixmap StatePicture(void (*symbol)(QPainter&, const QColor&), bool lit)
{
    if (lit)
        return Drawn([symbol](QPainter& p) { symbol(p, Lit); }, LitPanel);
    return Drawn([symbol](QPainter& p) { symbol(p, Grey); });
}

} // namespace

// The numbers are those SetLoopPictures names and SetStatePicture computes, where 3 to 8 are odd
// for lit and even for unlit; both sides must change together. An unknown number gives a null
// pixmap.
QPixmap ReplayListPicture(int index)
{
    switch (index) {
    case 1:
        return Drawn([](QPainter& p) { SingleSymbol(p, Ink); });
    case 9:
        return Drawn([](QPainter& p) { SingleSymbol(p, Ink.lighter(160)); });
    case 10:
        return Drawn([](QPainter& p) { SingleSymbol(p, Ink.darker(140)); }, QColor(225, 225, 225));
    case 2:
        return Drawn([](QPainter& p) { LoopSymbol(p, Ink); });
    case 3:
    case 4:
        return StatePicture(PlaySymbol, index == 3);
    case 5:
    case 6:
        return StatePicture(PauseSymbol, index == 5);
    case 7:
    case 8:
        return StatePicture(StopSymbol, index == 7);
    default:
        return QPixmap();
    }
}

QPixmap ReplayToolPicture(ReplayPicture picture)
{
    switch (picture) {
    case ReplayPicture::Open:
        return Drawn([](QPainter& p) {
            p.setPen(QColor(120, 90, 0));
            p.setBrush(QColor(240, 200, 80));
            p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(8, 6), QPointF(10, 8), QPointF(18, 8), QPointF(18, 16),
                                     QPointF(2, 16)}));
        });
    case ReplayPicture::Colour:
        return Drawn([](QPainter& p) {
            const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
            // Two by two squares: i % 2 is the column and i / 2 the row, so blue, i = 2, stands at
            // (3, 10).
            for (int i = 0; i < 4; ++i)
                p.fillRect(QRectF(3 + (i % 2) * 7, 3 + (i / 2) * 7, 7, 7), colours[i]);
        });
    case ReplayPicture::Mono:
        return Drawn([](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 3, 14, 14));
            p.fillRect(QRectF(3, 3, 7, 14), Qt::black);
        });
    case ReplayPicture::Bitmap:
        return Drawn([](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(QColor(200, 230, 255));
            p.drawRect(QRectF(2.5, 4.5, 15, 11));
            p.setBrush(QColor(60, 160, 60));
            p.drawPolygon(QPolygonF({QPointF(3, 15), QPointF(8, 9), QPointF(12, 13), QPointF(17, 15)}));
        });
    case ReplayPicture::Print:
    case ReplayPicture::Preview:
        // Both share the printer; the lambda copies the enum value to add the lens for the preview
        // alone, partly transparent so that the printer shows through.
        return Drawn([picture](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5.5, 2.5, 9, 6));
            p.setBrush(QColor(170, 170, 170));
            p.drawRect(QRectF(2.5, 8.5, 15, 7));
            if (picture == ReplayPicture::Preview) {
                p.setBrush(QColor(200, 230, 255, 200));
                p.drawEllipse(QRectF(9, 9, 8, 8));
            }
        });
    case ReplayPicture::Play:
        return Drawn([](QPainter& p) { PlaySymbol(p, Ink); });
    case ReplayPicture::Pause:
        return Drawn([](QPainter& p) { PauseSymbol(p, Ink); });
    case ReplayPicture::Stop:
        return Drawn([](QPainter& p) { StopSymbol(p, Ink); });
    case ReplayPicture::First:
        return Drawn([](QPainter& p) {
            Bar(p, Ink, 3, 2);
            Triangle(p, Ink, 5, 11, false);
            Triangle(p, Ink, 11, 17, false);
        });
    // The mirror image of First about x = 10, as Next is of Previous.
    case ReplayPicture::Last:
        return Drawn([](QPainter& p) {
            Triangle(p, Ink, 3, 9, true);
            Triangle(p, Ink, 9, 15, true);
            Bar(p, Ink, 15, 2);
        });
    case ReplayPicture::Previous:
        return Drawn([](QPainter& p) {
            Triangle(p, Ink, 5, 13, false);
            Bar(p, Ink, 13, 2);
        });
    case ReplayPicture::Next:
        return Drawn([](QPainter& p) {
            Bar(p, Ink, 5, 2);
            Triangle(p, Ink, 7, 15, true);
        });
    case ReplayPicture::DefaultTime:
        return Drawn([](QPainter& p) {
            p.setPen(QPen(Ink, 1.5));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(3, 3, 14, 14));
            p.drawLine(QPointF(10, 10), QPointF(10, 5));
            p.drawLine(QPointF(10, 10), QPointF(14, 10));
        });
    case ReplayPicture::Minus:
    case ReplayPicture::Plus:
        return Drawn([picture](QPainter& p) {
            p.setPen(QPen(Ink, 2.5));
            p.drawLine(QPointF(5, 10), QPointF(15, 10));
            // Plus is the minus stroke crossed by an upright one of equal length.
            if (picture == ReplayPicture::Plus)
                p.drawLine(QPointF(10, 5), QPointF(10, 15));
        });
    case ReplayPicture::StatusIcon:
        return Drawn([](QPainter& p) {
            p.setPen(QColor(0, 255, 0));
            // Leaves the inside of the frame transparent.
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(2.5, 4.5, 15, 11));
            p.drawPolyline(QPolygonF({QPointF(4, 12), QPointF(7, 8), QPointF(10, 13), QPointF(13, 7), QPointF(16, 10)}));
        });
    }
    // Kept outside the switch, so that a compiler can warn of an enum value without a case; such a
    // value gives a null pixmap.
    return QPixmap();
}
