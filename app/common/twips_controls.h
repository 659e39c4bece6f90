// Making a window's control at the place and size it was designed at, in twips.
#pragma once

#include "common/program_settings.h"

#include <QString>

template <typename Control, typename Parent>
Control* NewControl(Parent* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return control;
}
