// The pointer images, drawn once each.
#include "memwave/memwave_pointers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Paints two mouse pointers from one arrow shape, one white with a black outline and one black
// with a white centre, and hands out copies of images made on the first request.
constexpr int Size = 32;
constexpr int Centre = Size / 2;

// A four-way arrow: a cross of bars 4 pixels wide with an arrow head at each end.
QPainterPath FourWayArrow()
{
    QPainterPath path;
    const QPolygonF arm({{-2, 0}, {-2, -9}, {-6, -9}, {0, -15}, {6, -9}, {2, -9}, {2, 0}});
    for (int quarter = 0; quarter < 4; ++quarter) {
        // The arm points up from the origin; it is turned there first and then moved to the
        // centre.
        QTransform turn;
        turn.translate(Centre, Centre).rotate(90.0 * quarter);
        path.addPolygon(turn.map(arm));
    }
    path.addRect(Centre - 2, Centre - 2, 4, 4);
    // Merging the overlapping parts leaves one outline, without pen lines inside the arrow.
    return path.simplified();
}

QCursor Drawn(bool held)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(held ? QBrush(Qt::black) : QBrush(Qt::white));
    painter.drawPath(FourWayArrow());
    if (held) {
        painter.setBrush(Qt::white);
        painter.drawRect(Centre - 1, Centre - 1, 2, 2);
    }
    painter.end();
    return QCursor(pixmap, Centre, Centre);
}

} // namespace

QCursor MemWavePointerImage(int image)
{
    static const QCursor over = Drawn(false);
    static const QCursor held = Drawn(true);
    // Any value but 2 gives the unfilled pointer.
    return image == 2 ? held : over;
}
