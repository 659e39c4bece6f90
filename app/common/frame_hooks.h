// What the main frame calls of the windows and documents that live beside it: the data sheet
// and its browser, the controller and its control file, the child windows, the options and
// the small dialogs. Each service is empty until the subsystem that owns it fills it in;
// the frame then leaves that step out. Also the documents' modified flags and paths, which
// the close query reads.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The data sheet changed since it was last saved, and its path ("" while untitled).
extern bool SheetModified;
extern QString SheetFileName;
// The control settings changed since they were last saved, and the control file's path.
extern bool CtrlFileModified;
extern QString CtrlFileName;
// The last modal dialog closed with OK; each such dialog clears it when it loads.
extern bool DialogResultOK;
// The document kind the last accepted chooser asked for: 1 to 7 from the new-document
// chooser, 1 or 2 from the open-document chooser; unchanged by a cancelled chooser.
extern std::int16_t NewDocType;

struct MainFrameHooks {
    // The data sheet and its browser.
    std::function<void()> LoadRecentSheetMenu;
    std::function<void()> NewDataSheet;
    std::function<void()> OpenDataSheetDialog;
    std::function<void(const QString& path)> OpenDataSheet;
    // Saves the data sheet (asking for a path when it has none); false when nothing was
    // written (the dialog cancelled, the write failed).
    std::function<bool()> SaveDataSheet;
    std::function<void()> AddNewWaveForm;
    std::function<void()> AddNewMeasureForm;
    std::function<void()> AddNewDataForm;
    std::function<void()> AddNewRecordForm;
    std::function<void()> AddNewMemoryWaveForm;

    // The controller and its control file.
    std::function<void()> LoadRecentCtrlMenu;
    std::function<void()> NewCtrl;
    std::function<void()> OpenCtrlDialog;
    std::function<void(const QString& path)> OpenCtrl;
    std::function<bool()> SaveCtrl;

    // The language: the texts of the two docked windows and their pop-up menus (applying
    // them loads those windows the first time), the texts of every open child window, the
    // control settings' value words from the old language to the new one, and the
    // controller tree rebuilt with its expanded branches kept.
    std::function<void(int language)> ApplyDockedWindowsLanguage;
    std::function<void(int language)> ApplyChildWindowsLanguage;
    std::function<void(int newLanguage, int oldLanguage)> TranslateCtrlSettings;
    std::function<void()> RebuildCtrlTreeKeepingExpanded;

    // Start-up: the refresh state of every waveform, data and measurement slot cleared.
    std::function<void()> ClearRefreshStates;

    // The document choosers give the chosen document type (1 to 7 for New, 1 or 2 for
    // Open), nothing when cancelled; the options dialog and the about box are modal.
    std::function<std::optional<int>()> ChooseNewDocument;
    std::function<std::optional<int>()> ChooseOpenDocument;
    std::function<void()> ShowOptions;
    std::function<void()> ShowAbout;

    // The controller's Virtual Panel node: the virtual front panel (true, over USB) or the
    // virtual keyboard (false), shown modally over the main frame.
    std::function<void(bool frontPanel)> ShowVirtualPanel;
};

extern MainFrameHooks FrameHooks;
