// A small main frame for the data-sheet tests: the window area, the docked pane "DataSheet"
// and a tool bar with the five add buttons, with the browser installed and loaded in English.
#pragma once

#include "datasheet/data_sheet_tree.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

class SheetTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the browser for the first time, in `language`.
    void LoadBrowser(int language);
    QAction* Button(const char* key) const;
    // The sheet node's window nodes, in tree order.
    QList<QTreeWidgetItem*> WindowNodes() const;
    QMdiSubWindow* ChildOf(QWidget* window) const;
    // Waits, letting events run, until the window of waveform `slot` has had its first tick.
    bool WaitUntilOpen(int slot) const;
    void DoubleClick(QTreeWidgetItem* node) const;

    std::unique_ptr<QMainWindow> frame;
    QMdiArea* area = nullptr;
    QDockWidget* pane = nullptr;
    QToolBar* toolBar = nullptr;
};
