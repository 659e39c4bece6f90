// The data browser: its tree, load, resize, double click and pop-up menu.
#include "datasheet/data_sheet_tree.h"

#include "datasheet/add_windows.h"
#include "datasheet/sheet_commands.h"
#include "datasheet/sheet_window_kinds.h"
#include "datasheet/sheet_windows.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "common/docked_window.h"
#include "common/interface_texts.h"
#include "common/main_window_texts.h"
#include "common/message_box.h"
#include "common/program_settings.h"
#include "common/text_file.h"
#include "common/toolbar_icons.h"
#include "measure/measure_window.h"
#include "memwave/memwave_window.h"
#include "waveform/data_window.h"
#include "waveform/wave_window.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The designed size and the tree's place in the window, in twips.
constexpr int DesignWidth = 3510;
constexpr int DesignHeight = 5550;
constexpr int TreeLeft = 10;
constexpr int TreeTop = 100;
constexpr int RootImage = 1;
constexpr int SheetImage = 2;

// Both pointers turn null by themselves when their widget is destroyed, which is how
// LoadDataBrowserLanguage notices that it has to build the browser again.
QPointer<frmDataSheetTree> browser;
QPointer<QDockWidget> browserPane;

// Image numbers start at 1, so image 3 takes imageKeys[2], "Wave"; the number must lie between 1
// and 7.
QIcon NodeImage(int image)
{
    static const char* const imageKeys[] = {"DataSheet", "Open", "Wave", "Measure", "Data", "Record", "MemoryWave"};
    return ToolBarIcon(QLatin1String(imageKeys[image - 1]));
}

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& text, int image)
{
    // A node with a parent is appended to that parent's children at once; with a null parent it
    // belongs to no tree until the caller adds it.
    auto* node = new QTreeWidgetItem(parent, QStringList{text});
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    node->setIcon(0, NodeImage(image));
    node->setData(0, NodeImageRole, image);
    return node;
}

// The kind and slot of the window whose node is `node`, searched in the browser's order.
struct SheetWindowRef {
    SheetKind kind;
    int slot;
};
// Compares the node with the pointers held in the records, so the root, the sheet node and a null
// node all give nothing.
std::optional<SheetWindowRef> WindowOfNode(const QTreeWidgetItem* node)
{
    if (node == nullptr)
        return std::nullopt;
    const SheetKind searchOrder[] = {SheetKind::Data, SheetKind::Waveform, SheetKind::Measure, SheetKind::Replay,
                                     SheetKind::MemWave};
    for (const SheetKind kind : searchOrder) {
        // Windows fill the slots from 0 without gaps, so the search can stop at the count.
        for (int slot = 0; slot < WindowCount(kind); ++slot) {
            QTreeWidgetItem** held = RecordNode(kind, slot);
            if (held != nullptr && *held == node)
                return SheetWindowRef{kind, slot};
        }
    }
    return std::nullopt;
}

// The sheet node's own sorting flag, off for every new sheet node.
constexpr int SortedRole = Qt::UserRole + 1;

// Ends a label edit of the browser's tree in its ChangeFormName; an edit abandoned with Escape
// never gets here.
class NodeNameDelegate : public QStyledItemDelegate {
public:
    explicit NodeNameDelegate(frmDataSheetTree* browser) : QStyledItemDelegate(browser), browser_(browser) {}

    // Replaces the delegate's usual direct write, so that the sheet or record is renamed together
    // with the node's text.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line == nullptr)
            return;
        // The data-sheet file cannot hold a mark or a control character; the name shown stays
        // the name saved.
        QString name = QuotableText(line->text());
        // Runs before the model is written because it may replace the name: for the root node it
        // hands back the fixed text, and that is what the node then shows.
        browser_->ChangeFormName(name);
        model->setData(index, name, Qt::EditRole);
    }

private:
    // Not owned. The browser is the delegate's parent, so it is the browser that deletes the
    // delegate.
    frmDataSheetTree* browser_;
};

void ExpandSheet()
{
    if (BrowserRootNode != nullptr)
        BrowserRootNode->setExpanded(true);
    if (SheetNode != nullptr)
        SheetNode->setExpanded(true);
}

} // namespace

// Builds the tree widget and the menu but no nodes; Form_Load fills the tree and LoadLanguage
// gives most menu entries their text.
frmDataSheetTree::frmDataSheetTree(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDataSheetTree"));
    resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));
    DataSheetTree = new QTreeWidget(this);
    DataSheetTree->setObjectName(QStringLiteral("DataSheetTree"));
    DataSheetTree->header()->hide();
    DataSheetTree->setColumnCount(1);
    DataSheetTree->setRootIsDecorated(true);
    // A double click raises the node's window through SetActiveForm, so it must not fold or unfold
    // the node as well.
    DataSheetTree->setExpandsOnDoubleClick(false);
    // Mouse presses arrive at the viewport, not at the tree widget, so eventFilter has to watch
    // the viewport.
    DataSheetTree->viewport()->installEventFilter(this);
    connect(DataSheetTree, &QTreeWidget::itemDoubleClicked, this, [this] { SetActiveForm(); });

    // A click on the selected node's label edits it; the delegate hands the finished text to
    // ChangeFormName, so the program's own texts on nodes never rename anything.
    DataSheetTree->setEditTriggers(QAbstractItemView::SelectedClicked);
    DataSheetTree->setItemDelegate(new NodeNameDelegate(this));

    pop_mnu1 = new QMenu(this);
    pop_mnu1->setObjectName(QStringLiteral("pop_mnu1"));
    pop_mnu1->setTitle(QStringLiteral("popmenu"));
    // Entries start without text. Their object names are the keys by which LoadLanguage finds
    // their captions, so a changed name loses its caption.
    const auto entry = [](QMenu* menu, const char* name) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    const auto separator = [this](const char* name) {
        QAction* bar = pop_mnu1->addSeparator();
        bar->setObjectName(QLatin1String(name));
        return bar;
    };
    mnuNewDataSheet = entry(pop_mnu1, "mnuNewDataSheet");
    mnuOpenDataSheet = entry(pop_mnu1, "mnuOpenDataSheet");
    separator("mnuPopBar0");
    mnuSaveDataSheet = entry(pop_mnu1, "mnuSaveDataSheet");
    mnuSaveDataSheetAs = entry(pop_mnu1, "mnuSaveDataSheetAs");
    separator("mnuPopBar1");
    mnuAddNew = pop_mnu1->addMenu(QString());
    mnuAddNew->setObjectName(QStringLiteral("mnuAddNew"));
    // The submenu's caption is looked up by the object name of its action, which is a separate
    // object from the menu and needs the name too.
    mnuAddNew->menuAction()->setObjectName(QStringLiteral("mnuAddNew"));
    mnuAddNewWaveform = entry(mnuAddNew, "mnuAddNewWaveform");
    mnuAddNewMeasure = entry(mnuAddNew, "mnuAddNewMeasure");
    mnuAddNewData = entry(mnuAddNew, "mnuAddNewData");
    mnuAddNewPlayBack = entry(mnuAddNew, "mnuAddNewPlayBack");
    mnuAddNewMemoryWave = entry(mnuAddNew, "mnuAddNewMemoryWave");
    mnuRename = entry(pop_mnu1, "mnuRename");
    // This separator and mnuPopBar4 are kept in members because they are hidden and shown together
    // with the rename and remove entries.
    mnuPopBar3 = separator("mnuPopBar3");
    mnuRemove = entry(pop_mnu1, "mnuRemove");
    mnuPopBar4 = separator("mnuPopBar4");
    mnuSorted = entry(pop_mnu1, "mnuSorted");
    mnuSorted->setCheckable(true);
    connect(mnuNewDataSheet, &QAction::triggered, this, [] { mnuNewDataSheet_Click(); });
    connect(mnuOpenDataSheet, &QAction::triggered, this, [] { mnuOpenDataSheet_Click(); });
    connect(mnuSaveDataSheet, &QAction::triggered, this, [] { mnuSaveDataSheet_Click(); });
    connect(mnuSaveDataSheetAs, &QAction::triggered, this, [] { mnuSaveDataSheetAs_Click(); });
    connect(mnuAddNewWaveform, &QAction::triggered, this, [] { AddNewWaveForm(); });
    connect(mnuAddNewMeasure, &QAction::triggered, this, [] { AddNewMeasureForm(); });
    connect(mnuAddNewData, &QAction::triggered, this, [] { AddNewDataForm(); });
    connect(mnuAddNewMemoryWave, &QAction::triggered, this, [] { AddNewMemoryWaveForm(); });
    connect(mnuRename, &QAction::triggered, this, &frmDataSheetTree::mnuRename_Click);
    connect(mnuRemove, &QAction::triggered, this, &frmDataSheetTree::mnuRemove_Click);
    connect(mnuSorted, &QAction::triggered, this, &frmDataSheetTree::mnuSorted_Click);
    // The record-replay window is not part of this program yet.
    mnuAddNewPlayBack->setEnabled(false);
    // A widget not yet shown gets its resize event only when it is shown, so the tree is placed
    // once here.
    Form_Resize();
}

// The shared pointers are cleared only if they still refer to this browser's tree, so destroying
// one browser cannot wipe the nodes of another.
frmDataSheetTree::~frmDataSheetTree()
{
    // The nodes go with the tree.
    if (SheetTreeView == DataSheetTree) {
        SheetTreeView = nullptr;
        ForgetTreeNodes();
    }
}

// Fills the tree. The first load of a run starts an untitled sheet; a later one rebuilds the nodes
// from the counts and records, which outlive the browser.
void frmDataSheetTree::Form_Load()
{
    // Has to be read before the next line sets the flag.
    const bool firstLoad = !SheetTreeLoadedOnce;
    SheetTreeLoadedOnce = true;
    // The records drop their node pointers before clear() destroys the nodes they point to.
    ForgetTreeNodes();
    SheetTreeView = DataSheetTree;
    DataSheetTree->clear();
    BrowserRootNode = NewNode(nullptr, SheetTexts[1], RootImage);
    DataSheetTree->addTopLevelItem(BrowserRootNode);
    SheetNode = NewNode(BrowserRootNode, SheetName, SheetImage);
    if (firstLoad) {
        StartUntitledSheet();
        return;
    }
    for (const SheetKind kind : AllSheetKinds) {
        for (int slot = 0; slot < WindowCount(kind); ++slot) {
            const QString* name = RecordName(kind, slot);
            QTreeWidgetItem** node = RecordNode(kind, slot);
            if (name != nullptr && node != nullptr)
                *node = AddWindowNode(kind, *name);
        }
    }
    ExpandSheet();
}

void frmDataSheetTree::SetActiveForm()
{
    QTreeWidgetItem* selected = DataSheetTree->currentItem();
    if (selected == nullptr || selected == BrowserRootNode || selected == SheetNode)
        return;
    if (const auto window = WindowOfNode(selected))
        RaiseSheetWindow(window->kind, window->slot, selected->text(0), ScopeHasLA);
}

// NewString works both ways: it brings the edited text and carries back the text the node is to
// show. The renamed item is the tree's current one, whatever its kind.
void frmDataSheetTree::ChangeFormName(QString& NewString)
{
    QTreeWidgetItem* selected = DataSheetTree->currentItem();
    if (selected == nullptr)
        return;
    // The root's name is fixed, so the edit is undone by returning the standard text; neither the
    // sheet's name nor its modified flag changes.
    if (selected == BrowserRootNode) {
        BrowserRootNode->setText(0, SheetTexts[1]);
        NewString = SheetTexts[1];
        ShowMessage(MessageIcon::Warning, MessageTexts[MsgRootNameFixed], AppTitle);
        return;
    }
    // Only the sheet's name changes; the path in SheetFileName stays as it was.
    if (selected == SheetNode) {
        SheetName = NewString;
        SheetModified = true;
        return;
    }
    const auto window = WindowOfNode(selected);
    if (!window)
        return;
    if (QString* name = RecordName(window->kind, window->slot))
        *name = NewString;
    // A closed window comes back with the new name.
    RaiseSheetWindow(window->kind, window->slot, NewString, ScopeHasLA);
    SheetModified = true;
}

// The one menu serves every node, so its state is worked out afresh on each opening, before it is
// shown. Whatever the last opening hid or checked is set again here.
void frmDataSheetTree::ShowSheetPopupMenu(const QPoint& at)
{
    const bool sheetPresent = DataSheetExists();
    for (QAction* action : {mnuSaveDataSheet, mnuSaveDataSheetAs, mnuAddNew->menuAction(), mnuSorted})
        action->setEnabled(sheetPresent);
    for (QAction* action : {mnuRemove, mnuRename, mnuPopBar3, mnuPopBar4})
        action->setVisible(sheetPresent);
    if (sheetPresent) {
        QTreeWidgetItem* selected = DataSheetTree->currentItem();
        std::optional<QString> name;
        // The null test matters: without a sheet, SheetNode is null as well, and a missing
        // selection would otherwise compare equal to it.
        if (selected != nullptr && selected == SheetNode) {
            name = SheetName;
        } else if (const auto window = WindowOfNode(selected)) {
            if (const QString* recordName = RecordName(window->kind, window->slot))
                name = *recordName;
        }
        // The name stays empty for the root node or without a selection; the rename and remove
        // entries are then hidden again with their separators.
        if (name) {
            // The name shows as written: Qt would take a single "&" for a shortcut mark.
            const QString shown = QString(*name).replace(QLatin1Char('&'), QStringLiteral("&&"));
            if (Language == 0) {
                mnuRemove->setText(QStringLiteral("移除(") + shown + QLatin1Char(')'));
                mnuRename->setText(QStringLiteral("重命名(") + shown + QLatin1Char(')'));
            } else if (Language == 1) {
                // A window named "A&B" gives "&Remove(A&&B)", shown as Remove(A&B): the first mark
                // makes R the shortcut, and the doubled one prints a single "&".
                mnuRemove->setText(QStringLiteral("&Remove(") + shown + QLatin1Char(')'));
                mnuRename->setText(QStringLiteral("Re&name(") + shown + QLatin1Char(')'));
            }
        } else {
            for (QAction* action : {mnuRemove, mnuRename, mnuPopBar3, mnuPopBar4})
                action->setVisible(false);
        }
        // The check mark follows the flag on the present sheet node, since a new sheet node starts
        // unsorted while the menu entry lives on.
        mnuSorted->setChecked(SheetNode != nullptr && SheetNode->data(0, SortedRole).toBool());
    }
    pop_mnu1->popup(at);
}

void frmDataSheetTree::mnuRename_Click()
{
    // Opens the same label editor as a click on the selected node, so the finished text also
    // passes through NodeNameDelegate to ChangeFormName.
    if (QTreeWidgetItem* selected = DataSheetTree->currentItem())
        DataSheetTree->editItem(selected);
}

// On the sheet node this gives up the whole sheet; on a window node it removes that one window.
// Any other selection removes nothing.
void frmDataSheetTree::mnuRemove_Click()
{
    // The windows would refuse to close while a transfer or a fetch runs.
    if (SheetWindowsBusy())
        return;
    QTreeWidgetItem* selected = DataSheetTree->currentItem();
    if (selected != nullptr && selected == SheetNode && DataSheetExists()) {
        // Asked before anything is touched, so a refusal leaves the nodes and windows as they are.
        if (!MayGiveUpSheet())
            return;
        // Deleting the sheet node destroys the window nodes under it, so the records must let go
        // of them first; the windows are then closed with no record pointing at a dead node.
        ForgetWindowNodes();
        delete SheetNode;
        SheetNode = nullptr;
        CloseAllSheetForms();
        // The removed sheet's file is never replaced by a sheet without windows, and the close
        // query asks nothing about a sheet that is gone.
        SheetName = SheetTexts[0];
        SheetFileName.clear();
        SheetModified = false;
        DataSheetExists();
        return;
    }
    // The kind and slot are copied out of the search, so they stay usable after the node itself is
    // deleted below.
    if (const auto window = WindowOfNode(selected)) {
        if (QTreeWidgetItem** node = RecordNode(window->kind, window->slot)) {
            delete *node;
            *node = nullptr;
        }
        RemoveSheetWindow(window->kind, window->slot);
        return;
    }
    DataSheetExists();
}

void frmDataSheetTree::mnuSorted_Click()
{
    if (SheetNode == nullptr)
        return;
    // The new state comes from the node's flag and not from the menu entry, whose check mark Qt
    // has already switched by the time this runs.
    const bool sorted = !SheetNode->data(0, SortedRole).toBool();
    SheetNode->setData(0, SortedRole, sorted);
    mnuSorted->setChecked(sorted);
    // Sorted once now, by text without regard to letter case as the tree always sorted; a node
    // added later goes last until sorting is turned on again.
    if (!sorted)
        return;
    // Taking the children detaches them without deleting them, so the node pointers held in the
    // records stay valid while the order changes.
    QList<QTreeWidgetItem*> children = SheetNode->takeChildren();
    // Names are compared as text, so "Wave10" comes before "Wave2". Names that differ only in
    // letter case count as equal and keep their present order.
    std::stable_sort(children.begin(), children.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    SheetNode->addChildren(children);
}

// Only display texts change here, and a language without a caption leaves the old text standing.
// The rename and remove entries are left out because ShowSheetPopupMenu composes their texts with
// the selected name.
void frmDataSheetTree::LoadLanguage(int language)
{
    if (const auto caption = DockedWindowText(DockedText::DataBrowserCaption, language)) {
        setWindowTitle(*caption);
        if (BrowserRootNode != nullptr)
            BrowserRootNode->setText(0, *caption);
    }
    // An untitled sheet's node takes the untitled text of the new language; a sheet with a
    // name of its own keeps it. The sheet's name itself stays as it is.
    if (SheetNode != nullptr && (language == 0 || language == 1)) {
        // The node may show the untitled text of either language, so both are compared; text typed
        // by the user that equals one of them is translated too.
        const QString shown = SheetNode->text(0);
        if (shown == SheetTextIn(0, 0) || shown == SheetTextIn(1, 0))
            SheetNode->setText(0, SheetTextIn(language, 0));
    }
    for (QAction* action : {mnuNewDataSheet, mnuOpenDataSheet, mnuSaveDataSheet, mnuSaveDataSheetAs,
                            mnuAddNew->menuAction(), mnuAddNewWaveform, mnuAddNewMeasure, mnuAddNewData,
                            mnuAddNewPlayBack, mnuAddNewMemoryWave, mnuSorted}) {
        if (const auto caption = TreeMenuCaption(action->objectName(), language))
            action->setText(*caption);
    }
}

void frmDataSheetTree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmDataSheetTree::Form_Resize()
{
    // The tree starts below a strip at the top; in a window lower than that strip its height is
    // held at 0 instead of going negative.
    const int top = TwipsToPixels(TreeTop);
    DataSheetTree->setGeometry(TwipsToPixels(TreeLeft), top, width(), std::max(0, height() - top));
}

bool frmDataSheetTree::eventFilter(QObject* watched, QEvent* event)
{
    // The right button opens the menu for the selected node and leaves the selection alone.
    if (watched == DataSheetTree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // The menu opens without waiting for a choice, and returning true keeps the press from
            // the tree, which would otherwise select the node under the pointer.
            ShowSheetPopupMenu(press->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The new node goes last under the sheet node, even when the sheet was sorted. Without a sheet
// node the result is null, and the caller stores it in the window's record.
QTreeWidgetItem* AddWindowNode(SheetKind kind, const QString& text)
{
    if (SheetNode == nullptr)
        return nullptr;
    return NewNode(SheetNode, text, KindInfo(kind).NodeImage);
}

void ReplaceSheetNode()
{
    // Without a loaded browser there is nothing to replace; Form_Load makes the node from
    // SheetName when the browser is built.
    if (BrowserRootNode == nullptr)
        return;
    // The old sheet node takes its window nodes with it.
    ForgetWindowNodes();
    qDeleteAll(BrowserRootNode->takeChildren());
    // Takes its text from SheetName, so a caller sets the name first. The new node carries no
    // sorting flag.
    SheetNode = NewNode(BrowserRootNode, SheetName, SheetImage);
    ExpandSheet();
}

// Sets the name before the node is made from it. Window counts, records and the modified flag are
// not touched here.
void StartUntitledSheet()
{
    SheetName = SheetTexts[0];
    SheetFileName.clear();
    ReplaceSheetNode();
    DataSheetExists();
}

// Connects the browser's functions to the main frame's hooks and remembers the pane. The browser
// itself is built by the first LoadDataBrowserLanguage, which needs that pane.
void InstallDataBrowser(QMdiArea* area, QDockWidget* pane, QToolBar* toolBar)
{
    SetSheetWindowArea(area);
    SetAddButtonsToolBar(toolBar);
    browserPane = pane;
    FrameHooks.AddNewWaveForm = AddNewWaveForm;
    FrameHooks.AddNewMeasureForm = AddNewMeasureForm;
    FrameHooks.AddNewDataForm = AddNewDataForm;
    FrameHooks.AddNewMemoryWaveForm = AddNewMemoryWaveForm;
    InstallSheetCommands();
    FrameHooks.ClearRefreshStates = ClearSheetRefreshStates;
    FrameHooks.ApplyChildWindowsLanguage = ApplySheetWindowsLanguage;
    LogicAnalyzerUIHook = ApplySheetWindowsAnalyzer;
}

void ApplySheetWindowsLanguage(int language)
{
    // Waveform, data, measurement, record-replay and memory-waveform windows, in this order.
    LoadAllWaveLanguage(language);
    for (int slot = 0; slot < DataWinCount; ++slot) {
        if (DataWin[slot].InUse)
            LoadDataLanguage(slot, language);
    }
    // The lists show the names and verdicts of the new language, loaded or not.
    for (int slot = 0; slot < MeasureWinCount; ++slot) {
        if (!MeasureWin[slot].InUse)
            continue;
        LoadMeasureLanguage(slot, language);
        if (frmMeasure* window = frmMeasureWin[slot])
            window->DispMeasure(slot);
    }
    for (int slot = 0; slot < MemWaveWinCount; ++slot) {
        if (MemWave[slot].InUse)
            LoadMemoryWaveLanguage(slot, language);
    }
}

// Lays out the trace boxes again in each waveform window in use, for an instrument with or without
// the logic analyser.
void ApplySheetWindowsAnalyzer(bool hasLA)
{
    for (int slot = 0; slot < WaveWinCount; ++slot) {
        if (!WaveWin[slot].InUse)
            continue;
        if (frmWave* window = LoadWaveWindow(slot))
            window->LayOutTraceBoxes(hasLA);
    }
}

void LoadDataBrowserLanguage(int language)
{
    // Builds the browser on the first call, or again after it was destroyed. Form_Load has to run
    // before LoadLanguage, which puts its texts on the root and sheet nodes.
    if (!browser) {
        browser = new frmDataSheetTree(browserPane);
        PutIntoPane(browserPane, browser);
        browser->Form_Load();
    }
    browser->LoadLanguage(language);
}

// Null before the first LoadDataBrowserLanguage and again once the browser has been destroyed.
frmDataSheetTree* DataBrowser()
{
    return browser;
}
