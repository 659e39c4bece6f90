// The docked panes' windows: the frame makes each pane with a placeholder, and the window
// that belongs there takes its place when it first loads.
#pragma once

class QDockWidget;
class QWidget;

// Shows `window` in `pane` in place of what the pane held, which is deleted later. Nothing
// for a null pane.
void PutIntoPane(QDockWidget* pane, QWidget* window);
