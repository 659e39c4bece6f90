// The tool bar images and the connection lamps, drawn with QPainter on a 32-pixel grid so
// that they stay sharp at the tool bar's size.
#include "common/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {

// A key picks one plain function from a table, and that function draws on a transparent pixmap
// which goes back as an icon; the connection lamp is drawn directly and shares only the blank
// canvas. The drawing functions keep no state of their own, but the painter does: a shared base
// such as the page or the screen leaves its pen and brush set. What is drawn on top of it must
// therefore choose its own, and later shapes cover earlier ones.
constexpr int IconSize = 32;
const QColor Outline(60, 64, 72);
const QColor PageFill(252, 252, 250);
const QColor ScreenFill(18, 34, 40);
const QColor Trace(255, 226, 40);
const QColor SecondTrace(60, 220, 230);

using Painter = void (*)(QPainter&);

// Leaves the outline pen and the page fill set on the painter for the callers that draw on top.
void DrawPage(QPainter& p)
{
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(19, 3);
    page.lineTo(26, 10);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(PageFill);
    p.drawPath(page);
    // The fold: with the slanted edge from (19, 3) to (26, 10) these two lines close the corner
    // triangle. A polyline is never filled, so the brush does not matter here.
    p.drawPolyline(QPolygonF({QPointF(19, 3), QPointF(19, 10), QPointF(26, 10)}));
}

void DrawNew(QPainter& p)
{
    DrawPage(p);
    p.setPen(QPen(QColor(255, 190, 0), 2.2));
    p.drawLine(QPointF(24, 19), QPointF(24, 29));
    p.drawLine(QPointF(19, 24), QPointF(29, 24));
}

void DrawOpen(QPainter& p)
{
    p.setPen(QPen(QColor(150, 110, 20), 1.5));
    p.setBrush(QColor(232, 188, 72));
    p.drawPath([] {
        QPainterPath back;
        back.moveTo(3, 8);
        back.lineTo(11, 8);
        back.lineTo(13, 11);
        back.lineTo(25, 11);
        back.lineTo(25, 26);
        back.lineTo(3, 26);
        back.closeSubpath();
        return back;
    }());
    p.setBrush(QColor(250, 214, 110));
    // The front shares the bottom corners (3, 26) and (25, 26) with the back and is drawn second,
    // so that it hides the back's lower part.
    p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(8, 15), QPointF(30, 15), QPointF(25, 26)}));
}

void DrawSave(QPainter& p)
{
    p.setPen(QPen(QColor(30, 60, 120), 1.5));
    p.setBrush(QColor(64, 110, 190));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(QColor(235, 240, 248));
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(40, 48, 60));
    p.drawRect(QRectF(10, 19, 12, 9));
}

void DrawPlug(QPainter& p, bool joined)
{
    const QColor body = joined ? QColor(40, 150, 70) : QColor(190, 60, 50);
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(body);
    // The gap is taken half from each body, so the outer edges stay at 3 and 29. Joined, the
    // bodies span 3 to 13 and 19 to 29 with the pins filling 13 to 19; apart, they span 3 to 11
    // and 21 to 29, and the pins end at 18, three short of the right body.
    const qreal gap = joined ? 0 : 4;
    p.drawRoundedRect(QRectF(3, 11, 10 - gap / 2, 10), 2, 2);
    p.drawRoundedRect(QRectF(19 + gap / 2, 11, 10 - gap / 2, 10), 2, 2);
    p.setPen(QPen(QColor(120, 124, 130), 2.5));
    p.drawLine(QPointF(13 - gap / 2, 14), QPointF(19 + gap / 2 - (joined ? 0 : 3), 14));
    p.drawLine(QPointF(13 - gap / 2, 18), QPointF(19 + gap / 2 - (joined ? 0 : 3), 18));
    if (!joined) {
        p.setPen(QPen(QColor(190, 60, 50), 2));
        p.drawLine(QPointF(13, 4), QPointF(19, 8));
        p.drawLine(QPointF(13, 28), QPointF(19, 24));
    }
}

void DrawConnect(QPainter& p)
{
    DrawPlug(p, true);
}

void DrawDisconnect(QPainter& p)
{
    DrawPlug(p, false);
}

void DrawController(QPainter& p)
{
    p.setPen(QPen(Outline, 1.5));
    // The lines come first so that the boxes cover their ends; the branches at 15 and 25 meet the
    // middles of the boxes at 12 to 18 and 22 to 28.
    p.drawLine(QPointF(8, 8), QPointF(8, 25));
    p.drawLine(QPointF(8, 15), QPointF(16, 15));
    p.drawLine(QPointF(8, 25), QPointF(16, 25));
    p.setBrush(QColor(64, 110, 190));
    p.drawRect(QRectF(4, 3, 8, 7));
    p.setBrush(QColor(90, 170, 90));
    p.drawRect(QRectF(16, 12, 12, 6));
    p.setBrush(QColor(230, 150, 50));
    p.drawRect(QRectF(16, 22, 12, 6));
}

void DrawDataSheet(QPainter& p)
{
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(PageFill);
    p.drawRect(QRectF(4, 5, 24, 22));
    p.setBrush(QColor(64, 110, 190));
    p.drawRect(QRectF(4, 5, 24, 5));
    p.setPen(QPen(QColor(150, 156, 166), 1));
    // Rows at 15, 20 and 25, below the header band that ends at 10.
    for (int y = 15; y < 27; y += 5)
        p.drawLine(QPointF(5, y), QPointF(27, y));
    p.drawLine(QPointF(13, 10), QPointF(13, 27));
}

void DrawScreen(QPainter& p)
{
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(ScreenFill);
    p.drawRoundedRect(QRectF(2.5, 5.5, 27, 21), 2, 2);
    p.setPen(QPen(QColor(70, 96, 104), 0.8, Qt::DotLine));
    p.drawLine(QPointF(16, 7), QPointF(16, 25));
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
}

void DrawWave(QPainter& p)
{
    DrawScreen(p);
    QPainterPath sine;
    for (int x = 0; x <= 22; ++x) {
        // 22 steps of 0.57 make 12.54 radians, just under two full periods. The sine is subtracted
        // because y grows downwards, so the curve starts by rising.
        const QPointF point(5 + x, 16 - 6 * std::sin(x * 0.57));
        x == 0 ? sine.moveTo(point) : sine.lineTo(point);
    }
    p.setPen(QPen(Trace, 1.8));
    // Needed because drawPath also fills an open path, as if it were closed, and the screen's
    // brush is still set: the fill would cover parts of the dotted lines.
    p.setBrush(Qt::NoBrush);
    p.drawPath(sine);
}

void DrawMeasure(QPainter& p)
{
    DrawScreen(p);
    p.setPen(QPen(SecondTrace, 1.6));
    p.drawPolyline(QPolygonF({QPointF(5, 21), QPointF(10, 21), QPointF(10, 11), QPointF(17, 11),
                              QPointF(17, 21), QPointF(22, 21), QPointF(22, 11), QPointF(27, 11)}));
    p.setPen(QPen(Trace, 1.2));
    // The bracket spans 10 to 17, exactly the width of the first high pulse below it.
    p.drawLine(QPointF(10, 8), QPointF(17, 8));
    p.drawLine(QPointF(10, 7), QPointF(10, 9));
    p.drawLine(QPointF(17, 7), QPointF(17, 9));
}

void DrawData(QPainter& p)
{
    DrawPage(p);
    p.setPen(QPen(QColor(64, 110, 190), 1.6));
    for (int y = 13; y <= 25; y += 4) {
        p.drawLine(QPointF(10, y), QPointF(14, y));
        p.drawLine(QPointF(17, y), QPointF(23, y));
    }
}

void DrawRecord(QPainter& p)
{
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(QColor(70, 74, 82));
    p.drawRect(QRectF(3, 7, 26, 18));
    p.setBrush(PageFill);
    // Five holes a row, from 5 to 25; the last ends at 27.5, inside the strip's edge at 29.
    for (int x = 5; x < 28; x += 5) {
        p.drawRect(QRectF(x, 8.5, 2.5, 2.5));
        p.drawRect(QRectF(x, 21, 2.5, 2.5));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 70, 60));
    p.drawPolygon(QPolygonF({QPointF(13, 12), QPointF(21, 16), QPointF(13, 20)}));
}

void DrawMemoryWave(QPainter& p)
{
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(QColor(90, 96, 108));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
    p.setBrush(ScreenFill);
    p.drawRect(QRectF(7, 7, 18, 12));
    p.setPen(QPen(Trace, 1.4));
    p.drawPolyline(QPolygonF({QPointF(8, 15), QPointF(11, 10), QPointF(14, 16), QPointF(17, 9),
                              QPointF(20, 15), QPointF(24, 12)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 204, 210));
    p.drawRect(QRectF(10, 22, 12, 5));
}

void DrawSetting(QPainter& p)
{
    const QPointF centre(16, 16);
    QPainterPath gear;
    constexpr int Teeth = 8;
    // Sixteen points 22.5 degrees apart, alternating between radius 13 and 10: the first is (29,
    // 16), the second about (25.2, 19.8).
    for (int i = 0; i < Teeth * 2; ++i) {
        const double angle = i * M_PI / Teeth;
        const double radius = i % 2 == 0 ? 13 : 10;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        i == 0 ? gear.moveTo(point) : gear.lineTo(point);
    }
    gear.closeSubpath();
    // Added to the same path on purpose: under the default odd-even fill the inner circle becomes
    // a hole that stays transparent, which a separate ellipse could not give.
    gear.addEllipse(centre, 4.5, 4.5);
    p.setPen(QPen(Outline, 1.3));
    p.setBrush(QColor(150, 156, 168));
    p.drawPath(gear);
}

void DrawPreview(QPainter& p)
{
    DrawPage(p);
    p.setPen(QPen(Outline, 1.5));
    // The alpha of 200 lets the page's edges show faintly through the lens.
    p.setBrush(QColor(200, 228, 250, 200));
    p.drawEllipse(QPointF(15, 15), 6, 6);
    p.setPen(QPen(Outline, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19.5, 19.5), QPointF(26, 26));
}

struct NamedPainter {
    const char* key;
    Painter paint;
};

// Each key stands once, and the lookup compares it exactly, upper and lower case included; a new
// image needs its function and a row here.
const NamedPainter Painters[] = {
    {"New", DrawNew},
    {"Open", DrawOpen},
    {"Save", DrawSave},
    {"Connect", DrawConnect},
    {"Disconnect", DrawDisconnect},
    {"Controller", DrawController},
    {"DataSheet", DrawDataSheet},
    {"Wave", DrawWave},
    {"Measure", DrawMeasure},
    {"Data", DrawData},
    {"Record", DrawRecord},
    {"MemoryWave", DrawMemoryWave},
    {"Setting", DrawSetting},
    {"Preview", DrawPreview},
};

QPixmap Canvas(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined until filled; this also makes whatever a drawing
    // leaves untouched see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

// Draws the image anew at each call; a key without a row gives a null icon, not an error.
QIcon ToolBarIcon(const QString& imageKey)
{
    for (const NamedPainter& entry : Painters) {
        if (imageKey == QLatin1String(entry.key)) {
            QPixmap pixmap = Canvas(IconSize);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            entry.paint(painter);
            return QIcon(pixmap);
        }
    }
    return QIcon();
}

QPixmap LampPixmap(bool connected)
{
    constexpr int LampSize = 16;
    QPixmap pixmap = Canvas(LampSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor lit = connected ? QColor(40, 200, 70) : QColor(200, 40, 30);
    // The bright point lies up and left of the lamp's centre (8, 8), as if lit from there. Past
    // the radius of 8 the last colour continues, so the lower right rim is evenly dark.
    QRadialGradient glow(QPointF(6, 5.5), 8);
    glow.setColorAt(0, lit.lighter(170));
    glow.setColorAt(1, lit.darker(130));
    painter.setPen(QPen(QColor(50, 50, 50), 1));
    painter.setBrush(glow);
    // The circle runs from 1.5 to 14.5; with half of the one-pixel pen outside it, the rim covers
    // 1 to 15 and is not clipped by the 16-pixel canvas.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pixmap;
}
