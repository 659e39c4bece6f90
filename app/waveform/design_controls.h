// Controls placed where the windows of this folder were designed, in twips.
#pragma once

#include "common/program_settings.h"

#include <QLatin1String>
#include <QWidget>

// A new control of `parent` named `name`, at its designed place and size in twips.
template <typename Control>
Control* NewControl(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return control;
}
