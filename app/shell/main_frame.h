// The main frame: a multiple-document window with the menus, the tool bar with the
// connection lamps, the status bar, the two docked panes (data browser and controller), the
// timers, the close query and the unload.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QSerialPort>
#include <QTimer>

#include <array>

#include "common/program_settings.h"

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // The frame's Load: the steps that prepare the frame, the settings, the language and
    // the link, in their order, before the frame is shown.
    void Form_Load();

    void ShowDataBrowserPane();
    void HideDataBrowserPane();
    void ShowControllerPane();
    void HideControllerPane();

    // Puts `language` into effect: help file, text tables, menus, docked windows, tips and
    // every open child window.
    void ApplyLanguage(int language);
    void LoadMainMenuLanguage(int language);
    void LoadToolBarLanguage(int language);
    // The language command of the Help menu: 0 Chinese, 1 English.
    void SwitchLanguage(int language);

    // One event of the serial port: 2 data received, 1 send buffer low, 3 to 7 line
    // events, 1001 to 1011 errors; other codes are unknown events.
    void MSComm1_OnComm(int eventCode);

    // The tool bar's command dispatch by button key.
    void tbToolBar_ButtonClick(const QString& key);
    QAction* ToolBarButton(const QString& key) const;
    // The add-window buttons (waveform, measurement, data) work only while a data sheet exists.
    void SetAddWindowButtonsEnabled(bool enabled);

    // The help file of the current language.
    QString HelpFile;
    // Connect during the Load whatever the start-up option says (the program's --connect).
    bool ConnectAtStart = false;

    QMdiArea* MdiArea;
    QDockWidget* DataSheetPane;
    QDockWidget* ControllerPane;

    QMenu* mnuFile;
    QAction* mnuFileNew;
    QAction* mnuFileOpen;
    QAction* mnuFileSaveDataSheet;
    QAction* mnuFileSaveCtrlFile;
    QAction* mnuFileSaveAll;
    QAction* mnuFilePageSetup;
    QMenu* mnuRecentCtrlRoot;
    std::array<QAction*, 4> mnuFileRecentCtrl;
    QMenu* mnuRecentSheetRoot;
    std::array<QAction*, 4> mnuFileRecentSheet;
    QAction* mnuFileExit;
    QMenu* mnuView;
    QAction* mnuViewToolbar;
    QAction* mnuViewStatusBar;
    QAction* mnuViewController;
    QAction* mnuViewDataBrowser;
    QMenu* mnuTools;
    QAction* mnuToolsConnect;
    QAction* mnuToolsDisconnect;
    QAction* mnuToolsOptions;
    QMenu* mnuWindow;
    QAction* mnuWindowCascade;
    QAction* mnuWindowTileHorizontal;
    QAction* mnuWindowTileVertical;
    QAction* mnuWindowArrangeIcons;
    QMenu* mnuHelp;
    QAction* mnuHelpContents;
    QAction* mnuHelpAbout;
    QMenu* mnuHelpLanguage;
    QAction* mnuLanguageChinese;
    QAction* mnuLanguageEnglish;

    QToolBar* tbToolBar;
    QLabel* picLED_OFF;
    QLabel* picLED_ON;
    QLabel* StatusPanel;
    QLabel* DatePanel;
    QLabel* TimePanel;

    QTimer CommTimer;
    QTimer TimerInit;
    QTimer TimeOutTimer;
    QSerialPort MSComm1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildPanes();
    void AddToolBarButton(const QString& key, const QIcon& icon);

    // Asks about the modified documents; false keeps the program running.
    bool QueryUnload();
    void Form_Unload();
    void TimerInit_Timer();
    void TimeOutTimer_Timer();
    void CommTimer_Timer();
    void ShowDateAndTime();
    void ShowLamps(bool connected);
    FrameTwips CurrentTwips() const;
    void ApplyTwips(const FrameTwips& twips);

    void FileNew();
    void FileOpen();
    void FileSaveAll();
    void FilePageSetup();
    void ShowOptions();
    void HelpContents();
    void ArrangeTiles(bool horizontal);
    void Cascade();
    void ArrangeIcons();
    void FillWindowList();

    QActionGroup* windowList;
    // The serial status texts, kept between events.
    QString CommEventText;
    QString CommErrorText;
    // The geometry loaded at start-up, kept exactly as long as the frame is not moved.
    FrameTwips loadedTwips;
    QRect loadedRect;
    bool unloaded = false;
};

// The main frame of the run.
extern frmMain* MainForm;
