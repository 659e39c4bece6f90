// The controller window: its controls in their design places, the resize rule, the tree's
// click, double click, Enter and right press, the two buttons and the menu.
#include "controller/ctrl_list_window.h"

#include "common/docked_window.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/main_window_texts.h"
#include "common/message_box.h"
#include "common/popup_menu_access.h"
#include "common/program_settings.h"
#include "common/whole_text_tree.h"
#include "controller/controller_state.h"
#include "controller/ctrl_file_commands.h"
#include "controller/ctrl_list_images.h"
#include "controller/ctrl_node_actions.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_settings_translation.h"
#include "controller/ctrl_tree.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"
#include "transfer/waveform_job.h"
#include "waveform/flat_button.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The design size and places, in twips.
constexpr int DesignWidth = 4260;
constexpr int DesignHeight = 7995;
constexpr int UploadLeft = 90;
constexpr int UploadWidth = 1020;
constexpr int DownloadLeft = 2340;
constexpr int DownloadWidth = 1260;
constexpr int ButtonHeight = 360;
constexpr int TreeDesignLeft = 60;
// The design place holds until the first resize event, when Form_Resize moves the tree to TreeLeft
// and TreeTop.
constexpr int TreeDesignTop = 390;
constexpr int TreeDesignWidth = 3615;
constexpr int TreeDesignHeight = 5595;
// The resize rule: the tree below the buttons, the Download button kept at the right edge.
constexpr int TreeLeft = 10;
// The buttons are 360 high from the top edge, so the tree starts 40 twips below them.
constexpr int TreeTop = 400;
// Measured from the window's right edge to the button's left edge: with a button 1260 wide, 40
// twips stay free on the right. Upload ends at 1110, so the two buttons overlap once the window is
// narrower than 2410 twips.
constexpr int DownloadRightGap = 1300;
constexpr double ButtonPointSize = 8.25;
constexpr int UploadJob = 22;
constexpr int DownloadJob = 23;

// Both pointers become null by themselves when Qt deletes the widget, which lets
// LoadCtrlListLanguage notice that it must make the window again.
QPointer<frmCtrlList> window;
QPointer<QDockWidget> controllerPane;

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// A button shows the application's pointer, so that it shows the hourglass while a request
// runs.
void FollowApplicationPointer(QWidget* button)
{
    // The result is null while no override pointer is set, and the button then shows the plain
    // arrow.
    const QCursor* pointer = QGuiApplication::overrideCursor();
    button->setCursor(pointer ? *pointer : QCursor(Qt::ArrowCursor));
}

void ShowConnectFirst()
{
    ShowMessage(MessageIcon::Warning, MessageTexts[MsgConnectFirst], AppTitle);
}

// Upload and Download need the instrument; while a transfer runs they do nothing, silently.
bool MayStartTransfer()
{
    if (!ScopeConnected) {
        ShowConnectFirst();
        return false;
    }
    return !TransferBusy;
}

// Invert and the spare switch stand at OFF around every upload and download.
void SetTransferOffWords()
{
    const QString& off = SettingValueNames[WordOff];
    CtrlSettings.Ch1Invert = off;
    CtrlSettings.Ch2Invert = off;
    CtrlSettings.SpareSwitch = off;
}

} // namespace

frmCtrlList::frmCtrlList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCtrlList"));
    // Qt holds back the resize event of a widget that is not yet shown, so Form_Resize does not
    // run here, before the tree and buttons it moves exist.
    resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));

    QFont buttonFont = font();
    buttonFont.setPointSizeF(ButtonPointSize);
    buttonFont.setBold(true);
    const auto button = [this, &buttonFont](const char* name, int left, int width, bool upload) {
        auto* flat = new FlatButton(this);
        flat->setObjectName(QLatin1String(name));
        flat->setGeometry(TwipsRect(left, 0, width, ButtonHeight));
        flat->setFont(buttonFont);
        flat->setIcon(TransferButtonIcon(upload));
        flat->setCursor(Qt::ArrowCursor);
        // The filter goes on last: the calls above can send the button events, and eventFilter
        // uses CtrlTreeView, which is made after both buttons.
        flat->installEventFilter(this);
        return flat;
    };
    cmdUpload = button("cmdUpload", UploadLeft, UploadWidth, true);
    cmdDownload = button("cmdDownload", DownloadLeft, DownloadWidth, false);
    connect(cmdUpload, &QToolButton::clicked, this, &frmCtrlList::cmdUpload_Click);
    connect(cmdDownload, &QToolButton::clicked, this, &frmCtrlList::cmdDownload_Click);

    CtrlTreeView = new QTreeWidget(this);
    CtrlTreeView->setObjectName(QStringLiteral("CtrlTreeView"));
    CtrlTreeView->setGeometry(TwipsRect(TreeDesignLeft, TreeDesignTop, TreeDesignWidth, TreeDesignHeight));
    CtrlTreeView->header()->hide();
    CtrlTreeView->setColumnCount(1);
    ShowWholeNodeTexts(CtrlTreeView);
    CtrlTreeView->setIconSize(QSize(16, 16));
    CtrlTreeView->installEventFilter(this);
    // Keys arrive at the tree itself but mouse presses at its viewport, so eventFilter has to
    // watch both.
    CtrlTreeView->viewport()->installEventFilter(this);
    connect(CtrlTreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { CtrlTreeView_NodeClick(node); });
    // A node reached with the keys is selected as a clicked one is, so that Enter acts on it;
    // a change while the tree has no focus is the program's own (a rebuild), not the user's.
    connect(CtrlTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (CtrlTreeView->hasFocus())
            CtrlTreeView_NodeClick(node);
    });
    connect(CtrlTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { CtrlTreeView_DblClick(); });

    popmenu1 = new QMenu(this);
    popmenu1->setObjectName(QStringLiteral("popmenu1"));
    popmenu1->setTitle(QStringLiteral("pop"));
    OfferPopupMenu(this, popmenu1);
    // Entries start without a text. LoadLanguage looks the caption up by object name, so a renamed
    // entry would lose its text.
    const auto entry = [this](const char* name) {
        QAction* action = popmenu1->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mnuNewCtrl = entry("mnuNewCtrl");
    mnuOpenCtrl = entry("mnuOpenCtrl");
    popmenu1->addSeparator()->setObjectName(QStringLiteral("mnuBar0"));
    mnuSaveCtrl = entry("mnuSaveCtrl");
    mnuSaveAsCtrl = entry("mnuSaveAsCtrl");
    popmenu1->addSeparator()->setObjectName(QStringLiteral("mnuBar1"));
    mnuConnect = entry("mnuConnect");
    mnuDisconnect = entry("mnuDisconnect");
    popmenu1->addSeparator()->setObjectName(QStringLiteral("mnuBar2"));
    mnuUpload = entry("mnuUpload");
    mnuDownLoad = entry("mnuDownLoad");
    popmenu1->addSeparator()->setObjectName(QStringLiteral("mnuBar3"));
    mnuExpand = entry("mnuExpand");
    connect(mnuNewCtrl, &QAction::triggered, this, [] { mnuNewCtrl_Click(); });
    connect(mnuOpenCtrl, &QAction::triggered, this, [] { mnuOpenCtrl_Click(); });
    connect(mnuSaveCtrl, &QAction::triggered, this, [] { mnuSaveCtrl_Click(); });
    connect(mnuSaveAsCtrl, &QAction::triggered, this, [] { mnuSaveAsCtrl_Click(); });
    connect(mnuConnect, &QAction::triggered, this, [] { ConnectInstrument(); });
    connect(mnuDisconnect, &QAction::triggered, this, [] { DisconnectInstrument(); });
    // The menu entries run the same functions as the buttons and so pass the same connection and
    // busy checks.
    connect(mnuUpload, &QAction::triggered, this, &frmCtrlList::cmdUpload_Click);
    connect(mnuDownLoad, &QAction::triggered, this, &frmCtrlList::cmdDownload_Click);
    connect(mnuExpand, &QAction::triggered, this, &frmCtrlList::ExpandAll);
}

// The shared view pointer is cleared only if it still names this window's tree, so that a view set
// by another window is kept. BuildCtrlTree runs with the pointer already null, while the tree view
// still exists; Qt deletes that child afterwards.
frmCtrlList::~frmCtrlList()
{
    // The nodes go with the tree view; the record, the file name and the flag stay.
    if (::CtrlTreeView == CtrlTreeView) {
        ::CtrlTreeView = nullptr;
        BuildCtrlTree();
    }
}

void frmCtrlList::Form_Load()
{
    ::CtrlTreeView = CtrlTreeView;
    // A window made again in the same run shows the record as it stands and leaves the file name
    // and modified flag alone. The first load goes on to reset them. Either way the shared view
    // pointer is set beforehand, because building the tree comes next.
    if (CtrlListLoadedOnce) {
        BuildCtrlTree();
        SetCtrlNodeExpanded(GroupRunning, 0, true);
        return;
    }
    StartNewCtrlSettings();
    CtrlFileModified = false;
    CtrlListLoadedOnce = true;
}

void frmCtrlList::StartNewCtrlSettings()
{
    ResetCtrlSettings(CtrlSettings);
    CtrlFileName.clear();
    ShowCtrlTreeOfNewFile();
    // Cleared last, so that the fresh settings count as unmodified whatever the rebuild did.
    CtrlFileModified = false;
}

void frmCtrlList::ShowCtrlTreeOfNewFile()
{
    BuildCtrlTree();
    SetCtrlNodeExpanded(GroupRunning, 0, true);
    // The shared path may still name a node of the old tree, so the new root is selected in its
    // place. This has to follow BuildCtrlTree, which is where the nodes are renewed.
    CtrlTreeView_NodeClick(CtrlRootNode);
}

void frmCtrlList::UploadToDSO()
{
    // The window may be deleted while the request runs. The guarded pointer is then null, and the
    // button is not touched.
    const QPointer<frmCtrlList> self(this);
    RequestTransfer(UploadJob);
    if (self)
        FollowApplicationPointer(cmdUpload);
}

void frmCtrlList::DownloadfromDSO()
{
    const QPointer<frmCtrlList> self(this);
    // The pointer is refreshed after this call because a mouse resting on the button sends no new
    // Enter event when the hourglass goes.
    RequestTransfer(DownloadJob);
    if (self)
        FollowApplicationPointer(cmdDownload);
}

// The path is taken by reference: the double click passes the shared CtrlSelectedPath itself, as
// it stands when the queued call runs, not a copy from the moment of the click.
void frmCtrlList::PraseCtrlList(QString& path)
{
    RunCtrlNodeAction(*this, path);
}

void frmCtrlList::LoadLanguage(int language)
{
    const std::pair<DockedText, FlatButton*> texts[] = {
        {DockedText::UploadButton, cmdUpload},
        {DockedText::DownloadButton, cmdDownload},
    };
    // A lookup that finds no text for the language leaves the present caption in place; the button
    // and menu texts below follow the same rule.
    if (const auto caption = DockedWindowText(DockedText::ControllerCaption, language))
        setWindowTitle(*caption);
    for (const auto& [text, control] : texts) {
        if (const auto caption = DockedWindowText(text, language))
            control->setText(*caption);
    }
    for (QAction* action : {mnuNewCtrl, mnuOpenCtrl, mnuSaveCtrl, mnuSaveAsCtrl, mnuConnect, mnuDisconnect, mnuUpload,
                            mnuDownLoad, mnuExpand}) {
        if (const auto caption = TreeMenuCaption(action->objectName(), language))
            action->setText(*caption);
    }
}

void frmCtrlList::cmdUpload_Click()
{
    if (!MayStartTransfer())
        return;
    // Set before the request, so that the upload starts from a record with these switches at OFF.
    SetTransferOffWords();
    UploadToDSO();
}

// True says that the request was made, not that the instrument answered; false means it was
// refused for want of a connection or because a transfer was running.
bool frmCtrlList::cmdDownload_Click()
{
    if (!MayStartTransfer())
        return false;
    // The window may be gone when this returns, so the lines after it touch shared state and no
    // member. The OFF words come afterwards here, to replace whatever the download put into those
    // slots.
    DownloadfromDSO();
    SetTransferOffWords();
    CtrlFileModified = true;
    return true;
}

void frmCtrlList::ExpandAll()
{
    if (CtrlRootNode != nullptr)
        CtrlRootNode->setExpanded(true);
    // Just the groups listed here are opened; a new group that should open with Expand has to be
    // added to the list.
    for (const int group : {GroupRunning, GroupCh1, GroupCh2, GroupTimeBase, GroupTrigger, GroupAcquire, GroupDisplay})
        SetCtrlNodeExpanded(group, 0, true);
}

void frmCtrlList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmCtrlList::Form_Resize()
{
    const int top = TwipsToPixels(TreeTop);
    // A window lower than the button row would give a negative height, which is held at 0.
    CtrlTreeView->setGeometry(TwipsToPixels(TreeLeft), top, width(), std::max(0, height() - top));
    cmdDownload->move(width() - TwipsToPixels(DownloadRightGap), cmdDownload->y());
}

bool frmCtrlList::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer is looked up afresh when the mouse enters, since the hourglass may have come or
    // gone meanwhile. The event is not consumed, so the button still gets its hover effect.
    if ((watched == cmdUpload || watched == cmdDownload) && event->type() == QEvent::Enter)
        FollowApplicationPointer(static_cast<QWidget*>(watched));
    if (watched == CtrlTreeView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the number pad. Returning true keeps the
        // tree from acting on the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CtrlTreeView_DblClick();
            return true;
        }
    }
    if (watched == CtrlTreeView->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // popup returns at once and the press is swallowed, so a right click opens the menu
            // without changing the selected node.
            popmenu1->popup(press->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmCtrlList::CtrlTreeView_NodeClick(const QTreeWidgetItem* node)
{
    // The current item becomes null when the tree is emptied; the last path is then kept.
    if (node != nullptr)
        CtrlSelectedPath = CtrlNodePath(node);
}

void frmCtrlList::CtrlTreeView_DblClick()
{
    // The connection is tested at once, but the action runs later from the queue. Because the
    // timer is tied to this window, the call is dropped if the window is deleted first.
    if (!ScopeConnected) {
        ShowConnectFirst();
        return;
    }
    // The action may rebuild the tree: it runs from the event queue, after the signal of the
    // item it would delete has returned.
    QTimer::singleShot(0, this, [this] { PraseCtrlList(CtrlSelectedPath); });
}

QString CtrlNodePath(const QTreeWidgetItem* node)
{
    QStringList texts;
    // Climbing from the node to the root and prepending puts the root first: Offset under CH1
    // under QX4400KM gives "QX4400KM\CH1\Offset". A null node gives an empty path.
    for (; node != nullptr; node = node->parent())
        texts.prepend(node->text(0));
    return texts.join(QLatin1Char('\\'));
}

void InstallController(QDockWidget* pane)
{
    // No window is made here. The pane is remembered until the first language call, which arrives
    // through the hook set below, so this must run before that hook is used.
    controllerPane = pane;
    FrameHooks.ApplyDockedWindowsLanguage = LoadCtrlListLanguage;
    FrameHooks.TranslateCtrlSettings = TranslateCtrlSettings;
    FrameHooks.RebuildCtrlTreeKeepingExpanded = RebuildCtrlTreeKeepingExpanded;
    SetCtrlNodeText = WriteCtrlNodeText;
    InstallCtrlFileCommands();
}

void LoadCtrlListLanguage(int language)
{
    if (!window) {
        // Form_Load follows the placing in the pane, and the texts are set last, on new and
        // existing windows alike. A window made again after deletion finds CtrlListLoadedOnce set
        // and keeps the settings.
        window = new frmCtrlList(controllerPane);
        PutIntoPane(controllerPane, window);
        window->Form_Load();
    }
    window->LoadLanguage(language);
}

frmCtrlList* CtrlListWindow()
{
    // Null before the first language call and after the window's deletion, so callers test it, as
    // the file commands do.
    return window;
}
