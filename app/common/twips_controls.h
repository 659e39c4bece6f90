// Making a window's control at the place and size it was designed at, in twips.
#pragma once

#include "common/program_settings.h"

#include <QString>

// The designed frames drew their top border through the middle of their title; Qt's styles
// draw it under the title, so a control designed into the title row would stand on the
// border. This is the least top, in twips, at which a control of a frame stands clear of it.
constexpr int FrameFirstRowTop = 330;

template <typename Control, typename Parent>
Control* NewControl(Parent* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return control;
}
