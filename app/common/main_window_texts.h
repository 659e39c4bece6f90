// The texts of the main frame in both interface languages: menu captions, tool bar and lamp
// tips, the pop-up menus of the data browser and the controller, and the captions of those
// two docked windows. Pure data; every lookup gives no text for a language other than 0
// (Chinese) and 1 (English), so that the caller leaves its text as it is.
#pragma once

#include <QString>

#include <optional>

// The main menu entries that carry a caption of their own, in menu order.
enum class MenuEntry : int {
    File,
    FileNew,
    FileOpen,
    FileSaveDataSheet,
    FileSaveCtrlFile,
    FileSaveAll,
    FilePageSetup,
    RecentCtrlRoot,
    RecentSheetRoot,
    FileExit,
    View,
    ViewToolbar,
    ViewStatusBar,
    ViewController,
    ViewDataBrowser,
    Tools,
    ToolsConnect,
    ToolsDisconnect,
    ToolsOptions,
    Window,
    WindowCascade,
    WindowTileHorizontal,
    WindowTileVertical,
    WindowArrangeIcons,
    Help,
    HelpContents,
    HelpAbout,
    HelpLanguage,
    Count
};
std::optional<QString> MenuCaption(MenuEntry entry, int language);
// Where a menu's entry is found, in the captions the menus show: "File > Page Setup...".
std::optional<QString> MenuPath(MenuEntry menu, MenuEntry entry, int language);

// The two language entries read the same in both languages.
inline const QString LanguageChineseCaption = QStringLiteral("Chinese");
inline const QString LanguageEnglishCaption = QStringLiteral("English");

// Tool bar tips by button key ("New", "Connect", "AddNewWaveform", ...); no text for a key
// without a tip.
std::optional<QString> ToolBarTip(const QString& key, int language);
enum class LampTip { Disconnected, Connected };
std::optional<QString> LampTipText(LampTip lamp, int language);

// The pop-up menu entries of the data browser (mnuNewDataSheet ... mnuAddNewMemoryWave) and
// the controller (mnuNewCtrl ... mnuExpand) by entry name.
std::optional<QString> TreeMenuCaption(const QString& entryName, int language);

// The docked windows' own texts.
enum class DockedText {
    DataBrowserCaption,  // also the text of the browser's root node
    UntitledSheet,       // the node of an untitled data sheet
    ControllerCaption,
    UploadButton,
    DownloadButton,
};
std::optional<QString> DockedWindowText(DockedText text, int language);

// The status text of a serial-port event code: line events (3 to 7) are kept as the event
// text, everything else as the error text; an unknown code gives "Unknown error or event".
struct SerialStatus {
    bool lineEvent;
    QString text;
};
SerialStatus SerialStatusText(int eventCode);
