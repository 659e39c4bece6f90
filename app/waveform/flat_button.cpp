// The flat button's drawing: panel, picture, caption.
#include "waveform/flat_button.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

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
    // At rest no panel is drawn, which makes the button look flat; a disabled button gets none
    // even under the mouse.
    if (isEnabled() && (underMouse() || pressed))
        painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : underMouse() ? QIcon::Active : QIcon::Normal;
    // Picture and caption both move one pixel right and down while the button is pressed.
    const int shift = pressed ? 1 : 0;
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio(), mode);
    painter.drawPixmap(Margin + shift, (height() - iconSize().height()) / 2 + shift, picture);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The caption is drawn with its leading blanks, so the left edge from CaptionRect must already
    // allow for their width.
    painter.drawText(rect().adjusted(CaptionRect().left() + shift, shift, 0, shift), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

QRect FlatButton::CaptionRect() const
{
    // A caption whose leading blanks leave too little room for the picture starts after it.
    const QString caption = text();
    int leading = 0;
    while (leading < caption.size() && caption[leading] == QLatin1Char(' '))
        ++leading;
    const int blankWidth = fontMetrics().horizontalAdvance(caption.left(leading));
    const int pictureRoom = icon().isNull() ? 0 : iconSize().width() + Margin;
    // A 16-pixel picture needs 19 with its margin. Blanks 4 wide move the text to 3 + 15 = 18, so
    // its first letter stands at 22, three pixels after the picture; blanks of 19 or more leave it
    // at 3.
    const int textLeft = Margin + std::max(0, pictureRoom - blankWidth);
    // Blanks at the end show nothing.
    qsizetype shown = caption.size();
    while (shown > 0 && caption[shown - 1] == QLatin1Char(' '))
        --shown;
    // The width still includes the leading blanks, as the text is drawn with them; a caption of
    // blanks alone gets width 0.
    return QRect(textLeft, 0, fontMetrics().horizontalAdvance(caption.left(shown)), height());
}
