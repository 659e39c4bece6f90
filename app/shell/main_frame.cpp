// The main frame: its controls, its Load and Unload, the close query, the timers, the menu
// and tool bar commands and the language of its own texts.
#include "shell/main_frame.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDate>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTime>
#include <QToolBar>

#include <algorithm>

#include "controller/controller_state.h"
#include "controller/ctrl_list_window.h"
#include "controller/ctrl_tree.h"
#include "datasheet/data_sheet_tree.h"
#include "link/command_layer.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "link/serial_transport.h"
#include "link/visa_transport.h"
#include "panel/panel_windows.h"
#include "common/frame_hooks.h"
#include "shell/help_window.h"
#include "shell/shell_dialogs.h"
#include "common/interface_texts.h"
#include "common/main_window_texts.h"
#include "common/message_box.h"
#include "common/page_printer.h"
#include "common/qt_translations.h"
#include "common/recent_files.h"
#include "common/save_question.h"
#include "common/toolbar_icons.h"
#include "common/trace_colours.h"
#include "transfer/progress_window.h"
#include "transfer/transfer_state.h"

// Builds and runs the main frame. The constructor makes the menus, tool bar, status bar and panes
// and connects their signals; Form_Load, a separate later step, restores the settings, applies the
// language and may connect the instrument, and a short timer then shows the panes and reopens the
// last files. Commands reach the rest of the program through FrameHooks, whose functions may be
// unset and are tested before they are called here. Closing asks the save questions first, then
// closes the child windows, and only then lets Form_Unload store the settings and close the link.
frmMain* MainForm = nullptr;

namespace {

// How long a serial status text stays in the status bar before CommTimer_Timer clears it.
constexpr int CommStatusMs = 2000;
// The clock panels show the minute: once a second keeps them right, and an idle program
// wakes no more often than that.
constexpr int ClockPanelMs = 1000;
// Both panes share one docking side of 3000 twips.
constexpr int DockSideTwips = 3000;
// Codes for MSComm1_OnComm. The port's signals pass 2 and 0; code 1 is recognised there only to be
// left out of the status texts.
constexpr int DataReceivedEvent = 2;
constexpr int SendBufferLowEvent = 1;
// QSerialPort reports no line or framing events; its errors count as unknown events.
constexpr int UnknownSerialEvent = 0;

// Calling an empty std::function throws, so hooks without arguments go through this test and an
// unset one does nothing.
void RunHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

} // namespace

// The order counts: the tool bar and the panes must exist before InstallDataBrowser and
// InstallController are given them. The timers are only configured here. Form_Load starts
// TimeOutTimer and TimerInit, and a serial event that has a text to show starts CommTimer.
frmMain::frmMain()
{
    setWindowTitle(AppTitle);
    setObjectName(QStringLiteral("frmMain"));
    MdiArea = new QMdiArea(this);
    setCentralWidget(MdiArea);

    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildPanes();
    InstallDataBrowser(MdiArea, DataSheetPane, tbToolBar);
    InstallController(ControllerPane);
    // A model with or without the analyser: the controller tree, the LA key of an open
    // virtual keyboard or panel and the open waveform windows follow; the tree is built
    // again with only its root expanded.
    LogicAnalyzerUIHook = [](bool hasLA) {
        BuildCtrlTree();
        SetVirtualPanelAnalyzer(hasLA);
        ApplySheetWindowsAnalyzer(hasLA);
    };
    InstallVirtualPanel(this);
    SetProgressWindowParent(this);
    InstallShellDialogs(this);

    CommTimer.setInterval(CommStatusMs);
    TimerInit.setSingleShot(true);
    TimeOutTimer.setInterval(ClockPanelMs);
    connect(&CommTimer, &QTimer::timeout, this, &frmMain::CommTimer_Timer);
    connect(&TimerInit, &QTimer::timeout, this, &frmMain::TimerInit_Timer);
    connect(&TimeOutTimer, &QTimer::timeout, this, &frmMain::TimeOutTimer_Timer);
    connect(&MSComm1, &QSerialPort::readyRead, this, [this] { MSComm1_OnComm(DataReceivedEvent); });
    connect(&MSComm1, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // Qt emits this signal with NoError too, when the port's error state is cleared; without
        // the test that would be reported as an unknown event.
        if (error != QSerialPort::NoError)
            MSComm1_OnComm(UnknownSerialEvent);
    });
}

frmMain::~frmMain()
{
    // Clears the globals that lead into this frame, which would dangle once it is gone:
    // ShowLinkLamps holds its address and SerialPort may point at its member MSComm1. MainForm and
    // SerialPort are reset only if they still refer to this frame, so a value set for another one
    // survives.
    if (MainForm == this)
        MainForm = nullptr;
    ShowLinkLamps = nullptr;
    if (SerialPort == &MSComm1)
        SerialPort = nullptr;
}

// Makes the menu entries without captions; LoadMainMenuLanguage fills them in when a language is
// applied. An added entry therefore also needs a row in that method's table, or a fixed text like
// the two language names below.
void frmMain::BuildMenus()
{
    const auto entry = [](QMenu* menu, const QString& name) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(name);
        return action;
    };
    const auto subMenu = [](QMenu* parent, const QString& name) {
        QMenu* menu = parent->addMenu(QString());
        menu->setObjectName(name);
        return menu;
    };
    const auto topMenu = [this](const QString& name) {
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(name);
        return menu;
    };

    mnuFile = topMenu(QStringLiteral("mnuFile"));
    mnuFileNew = entry(mnuFile, QStringLiteral("mnuFileNew"));
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = entry(mnuFile, QStringLiteral("mnuFileOpen"));
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFile->addSeparator();
    mnuFileSaveDataSheet = entry(mnuFile, QStringLiteral("mnuFileSaveDataSheet"));
    mnuFileSaveCtrlFile = entry(mnuFile, QStringLiteral("mnuFileSaveCtrlFile"));
    mnuFileSaveAll = entry(mnuFile, QStringLiteral("mnuFileSaveAll"));
    mnuFile->addSeparator();
    mnuFilePageSetup = entry(mnuFile, QStringLiteral("mnuFilePageSetup"));
    mnuFile->addSeparator();
    mnuRecentCtrlRoot = subMenu(mnuFile, QStringLiteral("mnuRecentCtrlRoot"));
    mnuRecentSheetRoot = subMenu(mnuFile, QStringLiteral("mnuRecentSheetRoot"));
    for (std::size_t k = 0; k < mnuFileRecentCtrl.size(); ++k) {
        // Entry 0 is visible and empty, the others hidden, until the recent lists fill them.
        mnuFileRecentCtrl[k] = entry(mnuRecentCtrlRoot, QStringLiteral("mnuFileRecentCtrl%1").arg(k));
        mnuFileRecentCtrl[k]->setVisible(k == 0);
        // The index is captured by value, and the path is read at the click and not here, because
        // the recent lists change while the program runs.
        connect(mnuFileRecentCtrl[k], &QAction::triggered, this, [this, k] {
            if (FrameHooks.OpenCtrl)
                FrameHooks.OpenCtrl(RecentEntryPath(mnuFileRecentCtrl[k]));
        });
        mnuFileRecentSheet[k] = entry(mnuRecentSheetRoot, QStringLiteral("mnuFileRecentSheet%1").arg(k));
        mnuFileRecentSheet[k]->setVisible(k == 0);
        connect(mnuFileRecentSheet[k], &QAction::triggered, this, [this, k] {
            if (FrameHooks.OpenDataSheet)
                FrameHooks.OpenDataSheet(RecentEntryPath(mnuFileRecentSheet[k]));
        });
        // Gives the shared recent-file menus the same actions, so that filling those menus changes
        // the entries seen here. The index k has to match in both arrays, as entry 0 is taken for
        // the last file at start-up.
        RecentCtrlMenu.entries[k] = mnuFileRecentCtrl[k];
        RecentSheetMenu.entries[k] = mnuFileRecentSheet[k];
    }
    RecentCtrlMenu.root = mnuRecentCtrlRoot;
    RecentSheetMenu.root = mnuRecentSheetRoot;
    mnuFile->addSeparator();
    mnuFileExit = entry(mnuFile, QStringLiteral("mnuFileExit"));

    mnuView = topMenu(QStringLiteral("mnuView"));
    mnuViewToolbar = entry(mnuView, QStringLiteral("mnuViewToolbar"));
    mnuViewStatusBar = entry(mnuView, QStringLiteral("mnuViewStatusBar"));
    mnuView->addSeparator();
    mnuViewController = entry(mnuView, QStringLiteral("mnuViewController"));
    mnuViewDataBrowser = entry(mnuView, QStringLiteral("mnuViewDataBrowser"));
    for (QAction* toggle : {mnuViewToolbar, mnuViewStatusBar, mnuViewController, mnuViewDataBrowser})
        toggle->setCheckable(true);
    // The tool bar and status bar are visible from the start, so their marks are set here. The
    // panes start hidden; TimerInit_Timer shows them and sets their marks.
    mnuViewToolbar->setChecked(true);
    mnuViewStatusBar->setChecked(true);

    mnuTools = topMenu(QStringLiteral("mnuTools"));
    mnuToolsConnect = entry(mnuTools, QStringLiteral("mnuToolsConnect"));
    mnuToolsDisconnect = entry(mnuTools, QStringLiteral("mnuToolsDisconnect"));
    mnuTools->addSeparator();
    mnuToolsOptions = entry(mnuTools, QStringLiteral("mnuToolsOptions"));

    mnuWindow = topMenu(QStringLiteral("mnuWindow"));
    mnuWindowCascade = entry(mnuWindow, QStringLiteral("mnuWindowCascade"));
    mnuWindowTileHorizontal = entry(mnuWindow, QStringLiteral("mnuWindowTileHorizontal"));
    mnuWindowTileVertical = entry(mnuWindow, QStringLiteral("mnuWindowTileVertical"));
    mnuWindowArrangeIcons = entry(mnuWindow, QStringLiteral("mnuWindowArrangeIcons"));
    // The group only remembers which entries FillWindowList added, so that they can be found and
    // removed again. It is not exclusive because FillWindowList sets each check mark itself.
    windowList = new QActionGroup(this);
    windowList->setExclusive(false);
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::FillWindowList);

    mnuHelp = topMenu(QStringLiteral("mnuHelp"));
    mnuHelpContents = entry(mnuHelp, QStringLiteral("mnuHelpContents"));
    // F1 opens the help from every window of the program: the frame, its child windows and
    // panes, and the windows of their own (a floating pane, a progress window, the help
    // itself). A modal dialog blocks the frame, and F1 there stays the dialog's.
    mnuHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
    mnuHelpContents->setShortcutContext(Qt::ApplicationShortcut);
    mnuHelp->addSeparator();
    mnuHelpAbout = entry(mnuHelp, QStringLiteral("mnuHelpAbout"));
    mnuHelp->addSeparator();
    mnuHelpLanguage = subMenu(mnuHelp, QStringLiteral("mnuHelpLanguage"));
    mnuLanguageChinese = entry(mnuHelpLanguage, QStringLiteral("mnuLanguageChinese"));
    mnuLanguageEnglish = entry(mnuHelpLanguage, QStringLiteral("mnuLanguageEnglish"));
    // The language names are the same in both languages, so they are set once and have no row in
    // LoadMainMenuLanguage.
    mnuLanguageChinese->setText(LanguageChineseCaption);
    mnuLanguageEnglish->setText(LanguageEnglishCaption);
    mnuLanguageChinese->setCheckable(true);
    mnuLanguageEnglish->setCheckable(true);
    mnuLanguageEnglish->setChecked(true);

    connect(mnuFileNew, &QAction::triggered, this, &frmMain::FileNew);
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::FileOpen);
    connect(mnuFileSaveDataSheet, &QAction::triggered, this, [] {
        if (FrameHooks.SaveDataSheet)
            FrameHooks.SaveDataSheet();
    });
    connect(mnuFileSaveCtrlFile, &QAction::triggered, this, [] {
        if (FrameHooks.SaveCtrl)
            FrameHooks.SaveCtrl();
    });
    connect(mnuFileSaveAll, &QAction::triggered, this, &frmMain::FileSaveAll);
    connect(mnuFilePageSetup, &QAction::triggered, this, &frmMain::FilePageSetup);
    // Exit takes the same way as the frame's close button, through closeEvent, so the save
    // questions are asked here too.
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
    // triggered, unlike toggled, is not emitted by setChecked, so code elsewhere can correct a
    // mark without running the command. When it arrives, isChecked already gives the state after
    // the click.
    connect(mnuViewToolbar, &QAction::triggered, this, [this] { tbToolBar->setVisible(mnuViewToolbar->isChecked()); });
    connect(mnuViewStatusBar, &QAction::triggered, this,
            [this] { statusBar()->setVisible(mnuViewStatusBar->isChecked()); });
    connect(mnuViewController, &QAction::triggered, this, [this] {
        mnuViewController->isChecked() ? ShowControllerPane() : HideControllerPane();
    });
    connect(mnuViewDataBrowser, &QAction::triggered, this, [this] {
        mnuViewDataBrowser->isChecked() ? ShowDataBrowserPane() : HideDataBrowserPane();
    });
    connect(mnuToolsConnect, &QAction::triggered, this, [] { ConnectInstrument(); });
    connect(mnuToolsDisconnect, &QAction::triggered, this, [] { DisconnectInstrument(); });
    connect(mnuToolsOptions, &QAction::triggered, this, &frmMain::ShowOptions);
    connect(mnuWindowCascade, &QAction::triggered, this, &frmMain::Cascade);
    connect(mnuWindowTileHorizontal, &QAction::triggered, this, [this] { ArrangeTiles(true); });
    connect(mnuWindowTileVertical, &QAction::triggered, this, [this] { ArrangeTiles(false); });
    connect(mnuWindowArrangeIcons, &QAction::triggered, this, &frmMain::ArrangeIcons);
    connect(mnuHelpContents, &QAction::triggered, this, &frmMain::HelpContents);
    connect(mnuHelpAbout, &QAction::triggered, this, [] { RunHook(FrameHooks.ShowAbout); });
    // The same holds for the languages: ApplyLanguage sets both marks without calling
    // SwitchLanguage again.
    connect(mnuLanguageChinese, &QAction::triggered, this, [this] { SwitchLanguage(0); });
    connect(mnuLanguageEnglish, &QAction::triggered, this, [this] { SwitchLanguage(1); });
}

// The key becomes the button's object name and ties three things together: the command in
// tbToolBar_ButtonClick, the tip in LoadToolBarLanguage and the search in ToolBarButton. A key
// without a row in the command table gives a button that does nothing.
void frmMain::AddToolBarButton(const QString& key, const QIcon& icon)
{
    QAction* button = tbToolBar->addAction(icon, QString());
    button->setObjectName(key);
    connect(button, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
}

void frmMain::BuildToolBar()
{
    tbToolBar = addToolBar(QString());
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    // The images of 16 by 16 pixels leave room for the lamps in the smallest frame.
    tbToolBar->setIconSize(QSize(16, 16));
    AddToolBarButton(QStringLiteral("New"), ToolBarIcon(QStringLiteral("New")));
    AddToolBarButton(QStringLiteral("Open"), ToolBarIcon(QStringLiteral("Open")));
    AddToolBarButton(QStringLiteral("Save"), ToolBarIcon(QStringLiteral("Save")));
    tbToolBar->addSeparator();
    AddToolBarButton(QStringLiteral("Connect"), ToolBarIcon(QStringLiteral("Connect")));
    AddToolBarButton(QStringLiteral("Disconnect"), ToolBarIcon(QStringLiteral("Disconnect")));
    tbToolBar->addSeparator();
    AddToolBarButton(QStringLiteral("Controller"), ToolBarIcon(QStringLiteral("Controller")));
    // Key and picture name are independent: this button carries the data sheet's picture, but its
    // command and tip are found under "DataBrowser".
    AddToolBarButton(QStringLiteral("DataBrowser"), ToolBarIcon(QStringLiteral("DataSheet")));
    tbToolBar->addSeparator();
    AddToolBarButton(QStringLiteral("AddNewWaveform"), ToolBarIcon(QStringLiteral("Wave")));
    AddToolBarButton(QStringLiteral("AddNewMeasure"), ToolBarIcon(QStringLiteral("Measure")));
    AddToolBarButton(QStringLiteral("AddNewData"), ToolBarIcon(QStringLiteral("Data")));
    tbToolBar->addSeparator();
    AddToolBarButton(QStringLiteral("AddNewRecord"), ToolBarIcon(QStringLiteral("Record")));
    AddToolBarButton(QStringLiteral("AddNewMemoryWaveform"), ToolBarIcon(QStringLiteral("MemoryWave")));
    tbToolBar->addSeparator();
    AddToolBarButton(QStringLiteral("Options"), ToolBarIcon(QStringLiteral("Setting")));
    tbToolBar->addSeparator();
    // The add-window buttons wait for a data sheet.
    SetAddWindowButtonsEnabled(false);

    // The lamps sit at the tool bar's right end, one of them shown.
    auto* spacer = new QWidget(tbToolBar);
    // The empty widget takes all the free width and so pushes the lamps to the right end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbToolBar->addWidget(spacer);
    auto* lamps = new QWidget(tbToolBar);
    auto* layout = new QHBoxLayout(lamps);
    layout->setContentsMargins(4, 0, 8, 0);
    picLED_OFF = new QLabel(lamps);
    picLED_OFF->setObjectName(QStringLiteral("picLED_OFF"));
    picLED_OFF->setPixmap(LampPixmap(false));
    picLED_ON = new QLabel(lamps);
    picLED_ON->setObjectName(QStringLiteral("picLED_ON"));
    picLED_ON->setPixmap(LampPixmap(true));
    // Both lamps are in the layout, but a hidden widget takes no room, so ShowLamps swaps them in
    // the same place.
    layout->addWidget(picLED_OFF);
    layout->addWidget(picLED_ON);
    picLED_ON->hide();
    tbToolBar->addWidget(lamps);
}

void frmMain::BuildStatusBar()
{
    StatusPanel = new QLabel(QStringLiteral("Status"), this);
    StatusPanel->setObjectName(QStringLiteral("Status"));
    DatePanel = new QLabel(this);
    TimePanel = new QLabel(this);
    // The stretch of 1 gives the status text the free width. Date and time are permanent widgets,
    // which stay at the right and are not covered by temporary messages.
    statusBar()->addWidget(StatusPanel, 1);
    for (QLabel* panel : {DatePanel, TimePanel}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(6, 0, 6, 0);
        statusBar()->addPermanentWidget(panel);
    }
    // Fills the panels at once, since the clock timer does not run before Form_Load.
    ShowDateAndTime();
}

// The panes are made hidden and belong to no docking area until Form_Load adds them. Their
// features leave out the close button, so a pane cannot be closed behind the back of the View
// menu's check marks.
void frmMain::BuildPanes()
{
    const auto pane = [this](const QString& key) {
        auto* dock = new QDockWidget(this);
        dock->setObjectName(key);
        // The View menu and the tool bar show and hide the panes.
        dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        dock->setWidget(new QWidget(dock));
        dock->hide();
        return dock;
    };
    DataSheetPane = pane(QStringLiteral("DataSheet"));
    ControllerPane = pane(QStringLiteral("Controller"));
}

// Runs once after construction, in an order that matters. The start values come before
// LoadSoftwareSetting, so they hold wherever that call sets nothing. The language is applied after
// the load, because Language is read then. The instrument is connected only when the texts, the
// serial port and the VISA resource manager are ready.
void frmMain::Form_Load()
{
    // The recent lists are filled early because TimerInit_Timer takes entry 0 of each as the last
    // file used.
    RunHook(FrameHooks.LoadRecentSheetMenu);
    RunHook(FrameHooks.LoadRecentCtrlMenu);
    CommTimer.stop();
    ScopeConnected = false;
    Ch1Colour = qRgb(255, 255, 0);
    Ch2Colour = qRgb(0, 255, 255);
    MathColour = qRgb(128, 0, 255);
    LaColour = qRgb(0, 255, 0);
    LaSelectedColour = qRgb(255, 0, 0);
    CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
    ModelName = QStringLiteral("QX4400KM");
    ScopeHasLA = false;
    SheetModified = false;
    CtrlListLoadedOnce = false;
    // Set ahead of the possible ConnectInstrument call below, as the lamps and the serial port are
    // reached from outside the frame through these two globals.
    ShowLinkLamps = [this](bool connected) { ShowLamps(connected); };
    TimeOutTimer.start();
    SerialPort = &MSComm1;

    // The frame's present place is the starting value, so whatever the settings leave untouched
    // keeps it.
    FrameTwips twips = CurrentTwips();
    LoadSoftwareSetting(twips);
    ApplyTwips(twips);
    ApplyLanguage(Language);

    SampleByteOffset = 25;
    ScopeConnecting = false;
    VisaOpenResourceManager();
    // Either setting is enough to connect at start-up.
    if (StartupCheckHardware || ConnectAtStart)
        ConnectInstrument();
    // The timer can fire only from the event loop, so the docking below is finished before
    // TimerInit_Timer shows the panes and measures their heights.
    TimerInit.start(1);
    RunHook(FrameHooks.ClearRefreshStates);

    addDockWidget(Qt::LeftDockWidgetArea, DataSheetPane);
    addDockWidget(Qt::LeftDockWidgetArea, ControllerPane);
    resizeDocks({DataSheetPane, ControllerPane}, {TwipsToPixels(DockSideTwips), TwipsToPixels(DockSideTwips)}, Qt::Horizontal);
    InitScopeFamily();
}

// The last part of start-up, put off until the event loop runs because the panes have to be docked
// and shown before their heights mean anything.
void frmMain::TimerInit_Timer()
{
    TimerInit.stop();
    ShowDataBrowserPane();
    ShowControllerPane();
    // The two panes share their side half and half.
    const int half = DataSheetPane->height() / 2 + ControllerPane->height() / 2;
    // Both panes ask for the same height: with 300 and 200 pixels, half is 150 + 100 = 250 for
    // each.
    resizeDocks({DataSheetPane, ControllerPane}, {half, half}, Qt::Vertical);
    mnuViewController->setChecked(true);
    mnuViewDataBrowser->setChecked(true);
    // An empty path means that there is no recent file. A file is reopened only if its start-up
    // setting is on, a path exists and the hook is set; the control file comes before the data
    // sheet.
    const QString lastCtrl = RecentEntryPath(mnuFileRecentCtrl[0]);
    if (StartupLoadCtrl && !lastCtrl.isEmpty() && FrameHooks.OpenCtrl)
        FrameHooks.OpenCtrl(lastCtrl);
    const QString lastSheet = RecentEntryPath(mnuFileRecentSheet[0]);
    if (StartupLoadSheet && !lastSheet.isEmpty() && FrameHooks.OpenDataSheet)
        FrameHooks.OpenDataSheet(lastSheet);
}

// The serial waits count TimeOutTick with a timer of their own (common/timeout_tick.h), which
// runs only while one of them waits.
void frmMain::TimeOutTimer_Timer()
{
    ShowDateAndTime();
}

// Called every second, though the short formats change once a minute at most, so a label is
// touched only when its text differs.
void frmMain::ShowDateAndTime()
{
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const QString time = QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    if (DatePanel->text() != date)
        DatePanel->setText(date);
    if (TimePanel->text() != time)
        TimePanel->setText(time);
}

void frmMain::CommTimer_Timer()
{
    StatusPanel->setText(QStringLiteral("Status: "));
    // CommTimer is a repeating timer; stopping it here makes it act once for each start.
    CommTimer.stop();
}

void frmMain::ShowLamps(bool connected)
{
    picLED_ON->setVisible(connected);
    picLED_OFF->setVisible(!connected);
}

void frmMain::ShowDataBrowserPane()
{
    DataSheetPane->show();
}

void frmMain::HideDataBrowserPane()
{
    DataSheetPane->hide();
}

void frmMain::ShowControllerPane()
{
    ControllerPane->show();
}

void frmMain::HideControllerPane()
{
    ControllerPane->hide();
}

// Twips become whole pixels when applied, and converting back would lose the remainder. With 15
// twips to the pixel, for example, 1000 twips would come back as 990 or 1005. While the frame
// still has the exact place ApplyTwips gave it, the loaded values are returned unchanged, so
// repeated runs do not make it creep. The rectangle joins pos() and size() because those are what
// move and resize set.
FrameTwips frmMain::CurrentTwips() const
{
    const QRect rect(pos(), size());
    if (rect == loadedRect)
        return loadedTwips;
    return {static_cast<float>(rect.x() * TwipsPerPixel), static_cast<float>(rect.y() * TwipsPerPixel),
            static_cast<float>(rect.width() * TwipsPerPixel), static_cast<float>(rect.height() * TwipsPerPixel)};
}

void frmMain::ApplyTwips(const FrameTwips& twips)
{
    move(TwipsToPixels(twips.Left), TwipsToPixels(twips.Top));
    resize(TwipsToPixels(twips.Width), TwipsToPixels(twips.Height));
    // A frame stored on a screen that is gone comes back onto the primary screen.
    bool onScreen = false;
    // Overlapping one screen by any part is enough to count as visible.
    for (const QScreen* screen : QGuiApplication::screens())
        onScreen = onScreen || screen->availableGeometry().intersects(QRect(pos(), size()));
    if (!onScreen && QGuiApplication::primaryScreen() != nullptr)
        move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    // The rectangle is read back after a possible move to the primary screen, while the twips stay
    // as they were passed in. A frame that is not moved or resized afterwards is therefore stored
    // with its former place.
    loadedTwips = twips;
    loadedRect = QRect(pos(), size());
}

// The checks run from the cheapest to the final one. TransferBusy is tested before QueryUnload, so
// no save question appears while a transfer runs, and nothing is closed until both questions have
// been answered. A refusal at any step ignores the event and leaves the frame open.
void frmMain::closeEvent(QCloseEvent* event)
{
    // After Form_Unload has run, a further close is accepted at once, without asking or saving a
    // second time.
    if (unloaded) {
        event->accept();
        return;
    }
    // The progress window refuses to close while its job runs, and so stops the shutdown.
    if (TransferBusy || !QueryUnload()) {
        event->ignore();
        return;
    }
    // A child window that refuses to close (a transfer runs) stops the shutdown.
    MdiArea->closeAllSubWindows();
    // closeAllSubWindows reports no result, so a child that is still visible afterwards is taken
    // as one that refused.
    for (const QMdiSubWindow* child : MdiArea->subWindowList()) {
        if (child->isVisible()) {
            event->ignore();
            return;
        }
    }
    // Comes last because it closes the link and stops the timers, after which the frame could not
    // go on working.
    Form_Unload();
    event->accept();
}

// Both answers are fetched before they are combined. Written as a single && expression, a refusal
// at the data sheet would skip the question about the control file.
bool frmMain::QueryUnload()
{
    const bool keepSheet
        = SaveIfWanted(SheetModified, MessageTexts[MsgSaveDataSheet], SheetFileName, FrameHooks.SaveDataSheet);
    const bool keepCtrl
        = SaveIfWanted(CtrlFileModified, MessageTexts[MsgSaveControlFile], CtrlFileName, FrameHooks.SaveCtrl);
    return keepSheet && keepCtrl;
}

void frmMain::Form_Unload()
{
    const FrameTwips twips = CurrentTwips();
    // A minimized frame passes no place, so its geometry at that moment is not handed over for
    // storing.
    SaveSoftwareSetting(isMinimized() ? nullptr : &twips);
    // The unlock command needs an open link, so it must go out before VisaCloseAll.
    if (ScopeConnected)
        SendCommand(QStringLiteral(":KEY:LOCK DISABLE"));
    VisaCloseAll();
    TimeOutTimer.stop();
    CommTimer.stop();
    unloaded = true;
}

// Used at start-up and by SwitchLanguage. It does not set Language itself; the caller has to do
// that first if other code is to see the change. Here 0 means Chinese and any other value counts
// as English for the marks and the help file. The message texts, value names and tree labels are
// loaded before the windows are asked to show them.
void frmMain::ApplyLanguage(int language)
{
    const bool chinese = language == 0;
    HelpFile = HelpFileOfLanguage(language);
    mnuLanguageChinese->setChecked(chinese);
    mnuLanguageEnglish->setChecked(!chinese);

    InstallQtTranslations(language);
    LoadMessageTexts(language);
    LoadSettingValueNames(language);
    LoadCtrlTreeLabels(language);
    LoadMeasureNames(language);
    LoadMainMenuLanguage(language);
    // The browser's first load creates the untitled data sheet.
    LoadDataBrowserLanguage(language);
    if (FrameHooks.ApplyDockedWindowsLanguage)
        FrameHooks.ApplyDockedWindowsLanguage(language);
    LoadToolBarLanguage(language);
    // The captions are optional: where a language has none, the pane keeps its present title.
    if (const auto caption = DockedWindowText(DockedText::DataBrowserCaption, language))
        DataSheetPane->setWindowTitle(*caption);
    if (const auto caption = DockedWindowText(DockedText::ControllerCaption, language))
        ControllerPane->setWindowTitle(*caption);
    if (FrameHooks.ApplyChildWindowsLanguage)
        FrameHooks.ApplyChildWindowsLanguage(language);
}

// Pairs each caption with the action that shows it. A menu takes part through its menuAction,
// whose text is the menu's title, so menus and entries go through the same loop. Without a caption
// for the language an action keeps the text it had, which is empty if none was ever applied.
void frmMain::LoadMainMenuLanguage(int language)
{
    const std::pair<MenuEntry, QAction*> entries[] = {
        {MenuEntry::File, mnuFile->menuAction()},
        {MenuEntry::FileNew, mnuFileNew},
        {MenuEntry::FileOpen, mnuFileOpen},
        {MenuEntry::FileSaveDataSheet, mnuFileSaveDataSheet},
        {MenuEntry::FileSaveCtrlFile, mnuFileSaveCtrlFile},
        {MenuEntry::FileSaveAll, mnuFileSaveAll},
        {MenuEntry::FilePageSetup, mnuFilePageSetup},
        {MenuEntry::RecentCtrlRoot, mnuRecentCtrlRoot->menuAction()},
        {MenuEntry::RecentSheetRoot, mnuRecentSheetRoot->menuAction()},
        {MenuEntry::FileExit, mnuFileExit},
        {MenuEntry::View, mnuView->menuAction()},
        {MenuEntry::ViewToolbar, mnuViewToolbar},
        {MenuEntry::ViewStatusBar, mnuViewStatusBar},
        {MenuEntry::ViewController, mnuViewController},
        {MenuEntry::ViewDataBrowser, mnuViewDataBrowser},
        {MenuEntry::Tools, mnuTools->menuAction()},
        {MenuEntry::ToolsConnect, mnuToolsConnect},
        {MenuEntry::ToolsDisconnect, mnuToolsDisconnect},
        {MenuEntry::ToolsOptions, mnuToolsOptions},
        {MenuEntry::Window, mnuWindow->menuAction()},
        {MenuEntry::WindowCascade, mnuWindowCascade},
        {MenuEntry::WindowTileHorizontal, mnuWindowTileHorizontal},
        {MenuEntry::WindowTileVertical, mnuWindowTileVertical},
        {MenuEntry::WindowArrangeIcons, mnuWindowArrangeIcons},
        {MenuEntry::Help, mnuHelp->menuAction()},
        {MenuEntry::HelpContents, mnuHelpContents},
        {MenuEntry::HelpAbout, mnuHelpAbout},
        {MenuEntry::HelpLanguage, mnuHelpLanguage->menuAction()},
    };
    for (const auto& [menuEntry, action] : entries) {
        if (const auto caption = MenuCaption(menuEntry, language))
            action->setText(*caption);
    }
}

void frmMain::LoadToolBarLanguage(int language)
{
    // The list also holds the separators and the actions of the spacer and the lamps, which were
    // given no key. The lamps are labels inside one widget, so their tips are set separately
    // below.
    for (QAction* button : tbToolBar->actions()) {
        if (const auto tip = ToolBarTip(button->objectName(), language))
            button->setToolTip(*tip);
    }
    if (const auto tip = LampTipText(LampTip::Disconnected, language))
        picLED_OFF->setToolTip(*tip);
    if (const auto tip = LampTipText(LampTip::Connected, language))
        picLED_ON->setToolTip(*tip);
}

// Switches the language of the running program. Language is set before ApplyLanguage, so that code
// called from there and reading the global sees the new value, and the controller tree is rebuilt
// last, after its labels and the settings have been translated.
void frmMain::SwitchLanguage(int language)
{
    // Kept before it is overwritten, because translating the controller settings needs the
    // language they come from as well as the one they go to.
    const int previous = Language;
    // A click flips a checkable entry, so choosing the active language would clear its mark; both
    // marks are set from the argument instead.
    mnuLanguageChinese->setChecked(language == 0);
    mnuLanguageEnglish->setChecked(language == 1);
    Language = language;
    ApplyLanguage(language);
    if (FrameHooks.TranslateCtrlSettings)
        FrameHooks.TranslateCtrlSettings(language, previous);
    SaveLanguageSetting();
    RunHook(FrameHooks.RebuildCtrlTreeKeepingExpanded);
}

// Takes incoming data and turns other events into a status text. Received bytes are read in one go
// and handed to SerialDataReceived, and only while the port is open.
void frmMain::MSComm1_OnComm(int eventCode)
{
    if (eventCode == DataReceivedEvent) {
        if (MSComm1.isOpen())
            SerialDataReceived(MSComm1.readAll());
    } else if (eventCode != SendBufferLowEvent) {
        // A line event and an error are kept in separate texts, and the line event's text is
        // preferred when both are filled.
        const SerialStatus status = SerialStatusText(eventCode);
        (status.lineEvent ? CommEventText : CommErrorText) = status.text;
    }
    // The kept texts stay, so every later event shows the last one again.
    const QString& kept = !CommEventText.isEmpty() ? CommEventText : CommErrorText;
    if (!kept.isEmpty()) {
        StatusPanel->setText(QStringLiteral("Status: ") + kept);
        // Starting a running timer begins its interval again, so the text stays until two seconds
        // after the latest event.
        CommTimer.start();
    }
}

// Finds a button by the key given to AddToolBarButton and returns null for an unknown key, so
// callers have to test the result.
QAction* frmMain::ToolBarButton(const QString& key) const
{
    for (QAction* button : tbToolBar->actions()) {
        if (button->objectName() == key)
            return button;
    }
    return nullptr;
}

void frmMain::SetAddWindowButtonsEnabled(bool enabled)
{
    // The record and memory-waveform buttons are left out on purpose of this list and keep their
    // state.
    for (const char* key : {"AddNewWaveform", "AddNewMeasure", "AddNewData"}) {
        if (QAction* button = ToolBarButton(QLatin1String(key)))
            button->setEnabled(enabled);
    }
}

// Looks the key up in a table of commands and runs the first match; an unknown key does nothing.
// "Save" stores both the control file and the data sheet, like the Save All entry.
void frmMain::tbToolBar_ButtonClick(const QString& key)
{
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"New", [this] { FileNew(); }},
        {"Open", [this] { FileOpen(); }},
        {"Save", [this] { FileSaveAll(); }},
        {"Connect", [] { ConnectInstrument(); }},
        {"Disconnect", [] { DisconnectInstrument(); }},
        {"Controller", [this] { mnuViewController->trigger(); }},
        {"DataBrowser", [this] { mnuViewDataBrowser->trigger(); }},
        {"AddNewWaveform", [] { RunHook(FrameHooks.AddNewWaveForm); }},
        {"AddNewMeasure", [] { RunHook(FrameHooks.AddNewMeasureForm); }},
        {"AddNewData", [] { RunHook(FrameHooks.AddNewDataForm); }},
        {"AddNewRecord", [] { RunHook(FrameHooks.AddNewRecordForm); }},
        {"AddNewMemoryWaveform", [] { RunHook(FrameHooks.AddNewMemoryWaveForm); }},
        {"Options", [this] { ShowOptions(); }},
    };
    // The two pane buttons trigger their View menu entry and do not show the pane directly, so the
    // entry's mark flips and its handler does the work, whichever way the user chose.
    for (const auto& [buttonKey, command] : commands) {
        if (key == QLatin1String(buttonKey)) {
            command();
            return;
        }
    }
}

void frmMain::FileNew()
{
    if (!FrameHooks.ChooseNewDocument)
        return;
    const std::optional<int> type = FrameHooks.ChooseNewDocument();
    // An empty result means that no kind was chosen.
    if (!type)
        return;
    // The order is that of the option buttons in the New chooser: kind 3 takes index 2,
    // AddNewWaveForm. A kind added there needs its command at the same place here. The table holds
    // addresses, so no hook is copied.
    const std::function<void()>* commands[] = {
        &FrameHooks.NewDataSheet,   &FrameHooks.NewCtrl,         &FrameHooks.AddNewWaveForm,
        &FrameHooks.AddNewMeasureForm, &FrameHooks.AddNewDataForm, &FrameHooks.AddNewRecordForm,
        &FrameHooks.AddNewMemoryWaveForm,
    };
    // Guards the index, as the number comes from a hook: 0 or 8 would reach outside the seven
    // entries.
    if (*type >= 1 && *type <= static_cast<int>(std::size(commands)))
        RunHook(*commands[*type - 1]);
}

void frmMain::FileOpen()
{
    if (!FrameHooks.ChooseOpenDocument)
        return;
    // An empty optional equals no number, so a cancelled chooser passes both comparisons and opens
    // nothing.
    const std::optional<int> type = FrameHooks.ChooseOpenDocument();
    if (type == 1)
        RunHook(FrameHooks.OpenDataSheetDialog);
    else if (type == 2)
        RunHook(FrameHooks.OpenCtrlDialog);
}

// Calls both save hooks without looking at the modified flags, the control file first.
void frmMain::FileSaveAll()
{
    if (FrameHooks.SaveCtrl)
        FrameHooks.SaveCtrl();
    if (FrameHooks.SaveDataSheet)
        FrameHooks.SaveDataSheet();
}

void frmMain::FilePageSetup()
{
    ShowPageSetup(this);
}

void frmMain::ShowOptions()
{
    RunHook(FrameHooks.ShowOptions);
}

void frmMain::HelpContents()
{
    // HelpFile follows the language through ApplyLanguage. The returned text is empty on success
    // and otherwise the reason, which is shown as it is.
    const QString failure = ShowHelpFile(this, HelpFile);
    if (!failure.isEmpty())
        ShowMessage(MessageIcon::Information, failure, AppTitle);
}

void frmMain::ArrangeTiles(bool horizontal)
{
    QList<QMdiSubWindow*> windows;
    // Hidden and minimized windows are left out, so they neither move nor take up a share of the
    // area.
    for (QMdiSubWindow* child : MdiArea->subWindowList()) {
        if (child->isVisible() && !child->isMinimized())
            windows.append(child);
    }
    if (windows.isEmpty())
        return;
    const QRect area = MdiArea->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    // Each offset multiplies before it divides, so rounding does not add up. Three windows in a
    // height of 500 start at 0, 166 and 333, each 166 high; multiplying a rounded height instead
    // would put the last one at 332. showNormal comes first, because a maximized window would not
    // keep the tile's geometry.
    for (int i = 0; i < count; ++i) {
        windows[i]->showNormal();
        // Horizontal tiles lie one above the other, vertical tiles side by side.
        const QRect tile = horizontal
            ? QRect(0, area.height() * i / count, area.width(), area.height() / count)
            : QRect(area.width() * i / count, 0, area.width() / count, area.height());
        windows[i]->setGeometry(tile);
    }
}

void frmMain::Cascade()
{
    // Back to front, each window one title bar lower and further right than the one behind
    // it, so that every title bar shows and can be picked; a window that would leave the area
    // starts again at its corner.
    const QRect area = MdiArea->viewport()->rect();
    QPoint next;
    for (QMdiSubWindow* child : MdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (!child->isVisible() || child->isMinimized())
            continue;
        child->showNormal();
        QStyleOptionTitleBar title;
        title.initFrom(child);
        // The larger of the two heights is used, so a title bar stays uncovered whether the
        // window's margin or the style's metric describes it better.
        const int step = std::max(child->contentsMargins().top(),
                                  child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, child));
        // With a step of 30 in an area 600 wide and 400 high, thirteen windows fit, the last at
        // 360. The next would start at 390, and 390 + 30 passes the bottom edge at 399, so it goes
        // back to the corner.
        if (next.y() + step > area.bottom() || next.x() + step > area.right())
            next = QPoint();
        child->move(next);
        next += QPoint(step, step);
    }
}

// Lines up the minimized windows in one row from the left, each standing on the bottom edge and
// starting where the one before it ends.
void frmMain::ArrangeIcons()
{
    int left = 0;
    const int bottom = MdiArea->viewport()->height();
    for (QMdiSubWindow* child : MdiArea->subWindowList()) {
        if (!child->isMinimized())
            continue;
        child->move(left, bottom - child->height());
        left += child->width();
    }
}

// Runs each time the Window menu is about to open, so the list always matches the open windows and
// their titles at that moment.
void frmMain::FillWindowList()
{
    for (QAction* listed : windowList->actions()) {
        // Deleting an action also takes it out of the menu. The loop walks over the list returned
        // by actions(), which is a copy, so removing from the group does not disturb it.
        windowList->removeAction(listed);
        delete listed;
    }
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    // The separator joins the group as well, so it is removed with the entries next time and does
    // not pile up. Without windows none is added.
    windowList->addAction(mnuWindow->addSeparator());
    for (QMdiSubWindow* child : windows) {
        QAction* item = mnuWindow->addAction(child->windowTitle());
        item->setCheckable(true);
        item->setChecked(child == MdiArea->activeSubWindow());
        windowList->addAction(item);
        // The guarded pointer turns null if the window is destroyed while its entry still exists,
        // and the click then does nothing.
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(child)] {
            if (window)
                MdiArea->setActiveSubWindow(window);
        });
    }
}
