// A tree node worked as a user works it: its branch opened, scrolled into view, clicked, then
// double clicked. A user clicks only a node that the pane shows: a frame just shown lays its
// panes out from the event queue, and until then the tree may have no height at all, so the
// clicks wait until the node's centre lies within the tree's shown viewport.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

inline void DoubleClickNode(QTreeWidgetItem* node)
{
    QTreeWidget* tree = node->treeWidget();
    for (QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent())
        up->setExpanded(true);
    const auto shown = [tree, node] {
        tree->scrollToItem(node);
        return tree->viewport()->isVisible() && tree->viewport()->rect().contains(tree->visualItemRect(node).center());
    };
    ASSERT_TRUE(QTest::qWaitFor(shown)) << "the tree does not show " << node->text(0).toStdString();
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}
