// The flat button's drawing: panel, picture, caption.
#include "waveform/flat_button.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

constexpr int Margin = 3;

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
    painter.drawText(rect().adjusted(Margin + shift, shift, 0, shift), Qt::AlignLeft | Qt::AlignVCenter, text());
}
