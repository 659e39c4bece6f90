// The data browser frmDataSheetTree, docked as the pane "DataSheet": the tree of the root,
// the sheet and one node per window of the sheet, the way back to a closed window (a double
// click on its node), renaming by label editing, and its pop-up menu with the sheet commands,
// the "Add New" entries, Rename, Remove and Sorted. Also how the main frame
// installs the browser and gives it its language.
#pragma once

#include "datasheet/data_sheet_registry.h"

#include <QWidget>

class QAction;
class QDockWidget;
class QMdiArea;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmDataSheetTree : public QWidget {
    Q_OBJECT
public:
    explicit frmDataSheetTree(QWidget* parent = nullptr);
    ~frmDataSheetTree() override;

    // The first load of a run creates an empty, untitled sheet; a later load (the browser made
    // again) shows the sheet's name and the nodes of all its windows again.
    void Form_Load();
    // Brings the window of the selected node to the front, or creates it again from its
    // record when it was closed. The root and the sheet node do nothing.
    void SetActiveForm();
    // The caption, the root's text and the menu captions in `language`.
    void LoadLanguage(int language);
    // A finished label edit of the selected node: the root keeps its text (and `NewString`
    // becomes it), the sheet takes the name, a window takes it as its name and caption and
    // comes to the front, a closed one made again.
    void ChangeFormName(QString& NewString);
    // The pop-up menu for the selected node, enabled and captioned for it, at `at`.
    void ShowSheetPopupMenu(const QPoint& at);
    void mnuRename_Click();
    // Removes the selected sheet node (after the save prompt) with all its windows, or the
    // selected window, the later windows of its kind moving down.
    void mnuRemove_Click();
    // Sorts the sheet node's children once by their texts, or stops sorting.
    void mnuSorted_Click();

    QTreeWidget* DataSheetTree;
    QMenu* pop_mnu1;
    QAction* mnuNewDataSheet;
    QAction* mnuOpenDataSheet;
    QAction* mnuSaveDataSheet;
    QAction* mnuSaveDataSheetAs;
    QMenu* mnuAddNew;
    QAction* mnuAddNewWaveform;
    QAction* mnuAddNewMeasure;
    QAction* mnuAddNewData;
    QAction* mnuAddNewPlayBack;
    QAction* mnuAddNewMemoryWave;
    QAction* mnuRename;
    QAction* mnuPopBar3;
    QAction* mnuRemove;
    QAction* mnuPopBar4;
    QAction* mnuSorted;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
};

// The data role of a node that holds its image number: 1 root, 2 sheet, 3 to 7 the kinds.
constexpr int NodeImageRole = Qt::UserRole;

// A node for a window of `kind` under the sheet node, with the kind's image; null without a
// sheet node.
QTreeWidgetItem* AddWindowNode(SheetKind kind, const QString& text);

// A fresh, expanded sheet node named SheetName in place of the old one and its window nodes.
void ReplaceSheetNode();

// The new, untitled sheet without windows: the default name, no path, a fresh sheet node in
// place of the old one, and the add buttons brought up to date. The old sheet's windows must
// be closed first.
void StartUntitledSheet();

// Called once by the main frame: where the sheet's windows live, the pane that holds the
// browser, and the tool bar whose add buttons follow the sheet. Also routes the frame's
// "add waveform" and "add data" commands, its start-up clearing of the refresh states and
// its language switch of the open child windows here.
void InstallDataBrowser(QMdiArea* area, QDockWidget* pane, QToolBar* toolBar);

// The browser's texts in `language`; the first call loads the browser into its pane.
void LoadDataBrowserLanguage(int language);

// The texts of every open window of the sheet in `language`.
void ApplySheetWindowsLanguage(int language);
// The open waveform windows show or hide their logic-analyser box and space their trace
// boxes for it; called when a connection finds the analyser present or absent.
void ApplySheetWindowsAnalyzer(bool hasLA);

// The loaded browser; null before the first load and after the browser was destroyed.
frmDataSheetTree* DataBrowser();
