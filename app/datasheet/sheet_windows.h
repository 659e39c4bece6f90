// Where the child windows of the data sheet live: the main frame's multiple-document area.
// Windows are shown there as child windows that are deleted when they close.
#pragma once

#include "shell/program_settings.h"

#include <QtGlobal>

class QMdiArea;
class QWidget;

// Window layouts are designed in twips.
inline int TwipsToPixels(int twips)
{
    return qRound(static_cast<double>(twips) / TwipsPerPixel);
}

void SetSheetWindowArea(QMdiArea* area);
QMdiArea* SheetWindowArea();

// Shows `window` as a new child window of the area and takes it over; false (and `window`
// deleted) when there is no area.
bool ShowSheetWindow(QWidget* window);
// Activates the child window that holds `window`.
void BringSheetWindowToFront(QWidget* window);
