// Whole node texts in a tree of one column without a header.
#include "common/whole_text_tree.h"

#include <QHeaderView>
#include <QTreeWidget>

void ShowWholeNodeTexts(QTreeWidget* tree)
{
    // A stretched last column would take the view's width and elide what is wider.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}
