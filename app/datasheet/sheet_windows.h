// Where the child windows of the data sheet live: the main frame's multiple-document area.
// Windows are shown there as child windows that are deleted when they close. Every window
// kind is added through ShowSheetWindow, so each opens, cascades and tiles at the size its
// form was laid out for.
#pragma once

class QMdiArea;
class QWidget;

void SetSheetWindowArea(QMdiArea* area);
QMdiArea* SheetWindowArea();

// Shows `window` as a new child window of the area and takes it over; false (and `window`
// deleted) when there is no area. The child window opens at the window's designed size: its
// size hint when it has one, else the size it was given before it was added. The window's
// minimum size, when it sets one, is the least any arrangement may give it.
bool ShowSheetWindow(QWidget* window);
// Activates the child window that holds `window`.
void BringSheetWindowToFront(QWidget* window);
