// Trees of the docked panes that show every node's whole text: the column is as wide as the
// widest shown node and the tree scrolls sideways, pixel by pixel, when the pane is narrower.
#pragma once

class QTreeWidget;

void ShowWholeNodeTexts(QTreeWidget* tree);
