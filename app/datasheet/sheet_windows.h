// Where the child windows of the data sheet live: the main frame's multiple-document area.
// Windows are shown there as child windows that are deleted when they close.
#pragma once

class QMdiArea;
class QWidget;

void SetSheetWindowArea(QMdiArea* area);
QMdiArea* SheetWindowArea();

// Shows `window` as a new child window of the area and takes it over; false (and `window`
// deleted) when there is no area.
bool ShowSheetWindow(QWidget* window);
// Activates the child window that holds `window`.
void BringSheetWindowToFront(QWidget* window);
