// A widget's own background colour, painted by the widget itself, as a window's pictures and
// panels have them.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

inline void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
