// The flat button's drawing: panel, picture, caption.
#include "waveform/flat_button.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

constexpr int Margin = 3;
// The least room between the picture and the caption.
constexpr int PictureGap = 2;

} // namespace

FlatButton::FlatButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setIconSize(QSize(16, 16));
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool pressed = isDown();
    if (isEnabled() && (underMouse() || pressed))
        painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : underMouse() ? QIcon::Active : QIcon::Normal;
    const int shift = pressed ? 1 : 0;
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio(), mode);
    painter.drawPixmap(Margin + shift, (height() - iconSize().height()) / 2 + shift, picture);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The caption's leading blanks leave room for the picture in some faces and languages,
    // not in all: where they leave too little, the caption starts right of the picture.
    QString caption = text();
    qsizetype blanks = 0;
    while (blanks < caption.size() && caption.at(blanks).isSpace())
        ++blanks;
    const int pictureEnd = Margin + iconSize().width() + PictureGap;
    int left = Margin;
    if (Margin + fontMetrics().horizontalAdvance(caption.left(blanks)) < pictureEnd) {
        caption.remove(0, blanks);
        left = pictureEnd;
    }
    painter.drawText(rect().adjusted(left + shift, shift, 0, shift), Qt::AlignLeft | Qt::AlignVCenter, caption);
}
