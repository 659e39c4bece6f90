// A tree node worked as a user works it: its branch opened, scrolled into view, clicked, then
// double clicked.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

inline void DoubleClickNode(QTreeWidgetItem* node)
{
    QTreeWidget* tree = node->treeWidget();
    for (QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}
