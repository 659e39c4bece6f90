// The data browser: its tree, load, resize, double click and pop-up menu.
#include "datasheet/data_sheet_tree.h"

#include "datasheet/add_windows.h"
#include "datasheet/sheet_commands.h"
#include "datasheet/sheet_windows.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "common/docked_window.h"
#include "common/interface_texts.h"
#include "common/main_window_texts.h"
#include "common/program_settings.h"
#include "common/toolbar_icons.h"
#include "measure/measure_window.h"
#include "waveform/data_window.h"
#include "waveform/wave_window.h"

#include <QDockWidget>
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

QPointer<frmDataSheetTree> browser;
QPointer<QDockWidget> browserPane;

QIcon NodeImage(int image)
{
    static const char* const imageKeys[] = {"DataSheet", "Open", "Wave", "Measure", "Data", "Record", "MemoryWave"};
    return ToolBarIcon(QLatin1String(imageKeys[image - 1]));
}

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& text, int image)
{
    auto* node = new QTreeWidgetItem(parent, QStringList{text});
    node->setIcon(0, NodeImage(image));
    node->setData(0, NodeImageRole, image);
    return node;
}

void ExpandSheet()
{
    if (BrowserRootNode != nullptr)
        BrowserRootNode->setExpanded(true);
    if (SheetNode != nullptr)
        SheetNode->setExpanded(true);
}

// An open window keeps its caption and comes to the front; a window made again shows its
// design caption, takes the node's, and is in front already.
void ShowActivatedWindow(QWidget* window, QString& tag, int slot, const QString& expectedCaption)
{
    const bool open = window->windowTitle() == expectedCaption;
    if (!open)
        window->setWindowTitle(expectedCaption);
    tag = QString::number(slot);
    if (open)
        BringSheetWindowToFront(window);
}

void ActivateWaveWindow(int slot, const QString& expectedCaption)
{
    LoadWaveLanguage(slot, Language);
    frmWave* window = frmWaveWin[slot];
    if (window == nullptr)
        return;
    ShowActivatedWindow(window, window->Tag, slot, expectedCaption);
    window->LayOutTraceBoxes(ScopeHasLA);
    window->ShowRefreshColours(WaveWin[slot].ColorMode);
}

void ActivateMeasureWindow(int slot, const QString& expectedCaption)
{
    LoadMeasureLanguage(slot, Language);
    if (frmMeasure* window = frmMeasureWin[slot])
        ShowActivatedWindow(window, window->Tag, slot, expectedCaption);
}

void ActivateDataWindow(int slot, const QString& expectedCaption)
{
    LoadDataLanguage(slot, Language);
    frmData* window = frmDataWin[slot];
    if (window == nullptr)
        return;
    window->ShowChannelOptionsOnly();
    ShowActivatedWindow(window, window->Tag, slot, expectedCaption);
}

} // namespace

frmDataSheetTree::frmDataSheetTree(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDataSheetTree"));
    resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));
    DataSheetTree = new QTreeWidget(this);
    DataSheetTree->setObjectName(QStringLiteral("DataSheetTree"));
    DataSheetTree->header()->hide();
    DataSheetTree->setColumnCount(1);
    DataSheetTree->setRootIsDecorated(true);
    DataSheetTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataSheetTree->setExpandsOnDoubleClick(false);
    DataSheetTree->viewport()->installEventFilter(this);
    connect(DataSheetTree, &QTreeWidget::itemDoubleClicked, this, [this] { SetActiveForm(); });

    pop_mnu1 = new QMenu(this);
    pop_mnu1->setObjectName(QStringLiteral("pop_mnu1"));
    mnuAddNew = pop_mnu1->addMenu(QString());
    mnuAddNew->setObjectName(QStringLiteral("mnuAddNew"));
    mnuAddNew->menuAction()->setObjectName(QStringLiteral("mnuAddNew"));
    const auto entry = [this](const char* name) {
        QAction* action = mnuAddNew->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mnuAddNewWaveform = entry("mnuAddNewWaveform");
    mnuAddNewMeasure = entry("mnuAddNewMeasure");
    mnuAddNewData = entry("mnuAddNewData");
    mnuAddNewPlayBack = entry("mnuAddNewPlayBack");
    mnuAddNewMemoryWave = entry("mnuAddNewMemoryWave");
    connect(mnuAddNewWaveform, &QAction::triggered, this, [] { AddNewWaveForm(); });
    connect(mnuAddNewMeasure, &QAction::triggered, this, [] { AddNewMeasureForm(); });
    connect(mnuAddNewData, &QAction::triggered, this, [] { AddNewDataForm(); });
    // The other kinds' windows are not part of this program yet.
    for (QAction* action : {mnuAddNewPlayBack, mnuAddNewMemoryWave})
        action->setEnabled(false);
    Form_Resize();
}

frmDataSheetTree::~frmDataSheetTree()
{
    // The nodes go with the tree.
    if (SheetTreeView == DataSheetTree) {
        SheetTreeView = nullptr;
        ForgetTreeNodes();
    }
}

void frmDataSheetTree::Form_Load()
{
    const bool firstLoad = !SheetTreeLoadedOnce;
    SheetTreeLoadedOnce = true;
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
    const SheetKind searchOrder[] = {SheetKind::Data, SheetKind::Waveform, SheetKind::Measure, SheetKind::Replay,
                                     SheetKind::MemWave};
    for (const SheetKind kind : searchOrder) {
        for (int slot = 0; slot < WindowCount(kind); ++slot) {
            QTreeWidgetItem** node = RecordNode(kind, slot);
            if (node == nullptr || *node != selected)
                continue;
            if (kind == SheetKind::Waveform)
                ActivateWaveWindow(slot, selected->text(0));
            else if (kind == SheetKind::Measure)
                ActivateMeasureWindow(slot, selected->text(0));
            else if (kind == SheetKind::Data)
                ActivateDataWindow(slot, selected->text(0));
            return;
        }
    }
}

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
        const QString shown = SheetNode->text(0);
        if (shown == SheetTextIn(0, 0) || shown == SheetTextIn(1, 0))
            SheetNode->setText(0, SheetTextIn(language, 0));
    }
    for (QAction* action : {mnuAddNew->menuAction(), mnuAddNewWaveform, mnuAddNewMeasure, mnuAddNewData,
                            mnuAddNewPlayBack, mnuAddNewMemoryWave}) {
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
    const int top = TwipsToPixels(TreeTop);
    DataSheetTree->setGeometry(TwipsToPixels(TreeLeft), top, width(), std::max(0, height() - top));
}

bool frmDataSheetTree::eventFilter(QObject* watched, QEvent* event)
{
    // The right button opens the menu for the selected node and leaves the selection alone.
    if (watched == DataSheetTree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            pop_mnu1->popup(press->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QTreeWidgetItem* AddWindowNode(SheetKind kind, const QString& text)
{
    if (SheetNode == nullptr)
        return nullptr;
    return NewNode(SheetNode, text, KindInfo(kind).NodeImage);
}

void ReplaceSheetNode()
{
    if (BrowserRootNode == nullptr)
        return;
    // The old sheet node takes its window nodes with it.
    ForgetWindowNodes();
    qDeleteAll(BrowserRootNode->takeChildren());
    SheetNode = NewNode(BrowserRootNode, SheetName, SheetImage);
    ExpandSheet();
}

void StartUntitledSheet()
{
    SheetName = SheetTexts[0];
    SheetFileName.clear();
    ReplaceSheetNode();
    DataSheetExists();
}

void InstallDataBrowser(QMdiArea* area, QDockWidget* pane, QToolBar* toolBar)
{
    SetSheetWindowArea(area);
    SetAddButtonsToolBar(toolBar);
    browserPane = pane;
    FrameHooks.AddNewWaveForm = AddNewWaveForm;
    FrameHooks.AddNewMeasureForm = AddNewMeasureForm;
    FrameHooks.AddNewDataForm = AddNewDataForm;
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
}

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
    if (!browser) {
        browser = new frmDataSheetTree(browserPane);
        PutIntoPane(browserPane, browser);
        browser->Form_Load();
    }
    browser->LoadLanguage(language);
}

frmDataSheetTree* DataBrowser()
{
    return browser;
}
