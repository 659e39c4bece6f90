// The six node pictures of the controller tree: tools for the root, a diamond for the groups,
// a green gem for the settings, a star for the actions, keys for the virtual panel and a small
// ball for the third-level nodes; and the buttons' arrows. Drawn with QPainter so that they
// need no image files.
#include "controller/ctrl_list_images.h"

#include "controller/ctrl_tree.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <map>

namespace {

// The drawing functions use fixed coordinates on a 16 by 16 grid, so changing this size alone
// would crop the pictures or leave them in a corner.
constexpr int ImageSize = 16;
const QColor Outline(50, 54, 62);

void DrawTools(QPainter& p)
{
    // A screwdriver crossed with a wrench.
    p.setPen(QPen(QColor(40, 70, 150), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 12.5), QPointF(10, 6));
    p.setPen(QPen(QColor(230, 180, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 6), QPointF(12.5, 3.5));
    p.setPen(QPen(QColor(120, 124, 132), 2.4, Qt::SolidLine, Qt::RoundCap));
    // Drawn after the screwdriver, so the wrench lies on top where the two cross.
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.setPen(QPen(QColor(120, 124, 132), 1.6));
    p.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // runs from 45 to 315 degrees and leaves the jaw open to the right.
    p.drawArc(QRectF(1, 1, 5, 5), 45 * 16, 270 * 16);
}

void DrawDiamond(QPainter& p)
{
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(70, 130, 230));
    p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 8), QPointF(8, 14.5), QPointF(1.5, 8)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 205, 255));
    // A smaller, lighter facet inside the upper half, from y 3.5 down to the middle at 8, gives
    // the diamond its shine.
    p.drawPolygon(QPolygonF({QPointF(8, 3.5), QPointF(11, 6.5), QPointF(8, 8), QPointF(5, 6.5)}));
}

void DrawGem(QPainter& p)
{
    p.setPen(QPen(QColor(10, 90, 40), 1));
    p.setBrush(QColor(40, 170, 80));
    // The outline is a flat top from x 4 to 12, the widest place at y 7 and a point at the bottom;
    // the light lines then mark the facets along and above y 7.
    p.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(12, 3), QPointF(15, 7), QPointF(8, 14.5), QPointF(1, 7)}));
    p.setPen(QPen(QColor(150, 235, 170), 1));
    p.drawLine(QPointF(1.5, 7), QPointF(14.5, 7));
    p.drawLine(QPointF(6, 3.5), QPointF(5, 7));
    p.drawLine(QPointF(10, 3.5), QPointF(11, 7));
}

void DrawStar(QPainter& p)
{
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        const double radius = k % 2 == 0 ? 7.0 : 3.0;
        // Ten corners, 36 degrees apart, alternate between radius 7 and 3. The first angle is -90
        // degrees, which is upwards because y grows downwards: corner 0 is at (8, 1.5). The lower
        // points reach only about y 14.2, so the centre sits at 8.5 to balance the star.
        const double angle = -M_PI / 2 + k * M_PI / 5;
        star << QPointF(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
    }
    p.setPen(QPen(QColor(170, 110, 0), 1));
    p.setBrush(QColor(255, 205, 30));
    p.drawPolygon(star);
}

void DrawKeys(QPainter& p)
{
    p.setPen(QPen(Outline, 1));
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            p.setBrush(row == 0 && column == 1 ? QColor(230, 90, 60) : QColor(236, 238, 242));
            // Steps of 4.5 across and 5 down leave gaps of 0.5 and 1 between keys 4 wide. The last
            // key, column 2 of row 1, starts at (10.5, 8.5).
            p.drawRoundedRect(QRectF(1.5 + column * 4.5, 3.5 + row * 5, 4, 4), 1, 1);
        }
    }
}

void DrawBall(QPainter& p)
{
    // The light centre lies up and left of the ball's own centre at (8, 8), which makes the ball
    // look round. Beyond radius 5 the end colour continues, so the lower right rim is plain dark
    // red.
    QRadialGradient shade(QPointF(6.5, 6.5), 5);
    shade.setColorAt(0, QColor(255, 200, 200));
    shade.setColorAt(1, QColor(200, 30, 40));
    p.setPen(QPen(QColor(130, 20, 30), 1));
    p.setBrush(shade);
    p.drawEllipse(QRectF(4, 4, 8, 8));
}

void DrawArrow(QPainter& p, bool up)
{
    // Swapping tip and tail around the middle at 8 mirrors the arrow, so one list of corners
    // serves both directions.
    const double tip = up ? 1.5 : 14.5;
    const double base = 8;
    const double tail = up ? 14.5 : 1.5;
    p.setPen(QPen(QColor(20, 90, 40), 1));
    p.setBrush(up ? QColor(60, 180, 90) : QColor(60, 120, 220));
    p.drawPolygon(QPolygonF({QPointF(8, tip), QPointF(14.5, base), QPointF(10.5, base), QPointF(10.5, tail),
                             QPointF(5.5, tail), QPointF(5.5, base), QPointF(1.5, base)}));
}

// Drawn takes a function whose sole parameter is the painter, so the direction is fixed in two
// small wrappers.
void DrawUpArrow(QPainter& p)
{
    DrawArrow(p, true);
}

void DrawDownArrow(QPainter& p)
{
    DrawArrow(p, false);
}

QIcon Drawn(void (*draw)(QPainter&))
{
    QPixmap pixmap(ImageSize, ImageSize);
    // A new pixmap's content is undefined until it is filled; the transparent ground lets the
    // view's colour show around the shape.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // Painting must be finished before the icon takes the pixmap.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon CtrlTreeImageIcon(int image)
{
    static const std::map<int, void (*)(QPainter&)> painters = {
        {ImageRoot, DrawTools},   {ImageGroup, DrawDiamond},       {ImageSetting, DrawGem},
        {ImageAction, DrawStar},  {ImageVirtualPanel, DrawKeys}, {ImageThirdLevel, DrawBall},
    };
    // Icons are made on first request, because a QPixmap needs the running GUI application, and
    // are then kept by number. An unknown number returns before it reaches this store.
    static std::map<int, QIcon> drawn;
    const auto painter = painters.find(image);
    if (painter == painters.end())
        return QIcon();
    auto icon = drawn.find(image);
    if (icon == drawn.end())
        icon = drawn.emplace(image, Drawn(painter->second)).first;
    return icon->second;
}

QIcon TransferButtonIcon(bool upload)
{
    // The first call for either direction draws both arrows, and later calls share them.
    static const QIcon up = Drawn(DrawUpArrow);
    static const QIcon down = Drawn(DrawDownArrow);
    return upload ? up : down;
}
