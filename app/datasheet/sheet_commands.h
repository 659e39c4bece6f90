// The commands that replace, open and store the data sheet as a whole: New, Open (with the
// dialog or for a path), Save and Save As, the save prompt before a sheet is given up, the four
// recent sheets, closing every window of the sheet and bringing an opened sheet's windows
// back. They fill the main frame's hooks, so its File menu, recent entries, start-up option and
// close query reach them.
#pragma once

#include <QString>

// A transfer or a fetch runs: windows would refuse to close, so the commands that close the
// sheet's windows do nothing.
bool SheetWindowsBusy();

// Closes every open window of the sheet and sets the five counts to 0; records, nodes and the
// sheet's name, path and flag stay.
void CloseAllSheetForms();
// A fresh sheet node named SheetName, then every window of the sheet, closed ones too, with its
// language, tag, caption and node. A window that fails is reported and the next one handled.
void ShowDataSheetForms();

// Writes the sheet to `path` whole; a failure shows the platform's error under the critical
// icon and keeps the old file. True when written.
bool WriteDataSheetFile(const QString& path);

// The save prompt: true when the command may give up the sheet (see SaveIfWanted).
bool MayGiveUpSheet();

void mnuNewDataSheet_Click();
void OpenDataSheet(const QString& path);
void mnuOpenDataSheet_Click();
// True only when the sheet was written.
bool mnuSaveDataSheet_Click();
bool mnuSaveDataSheetAs_Click();

void AddRecentSheetFile(const QString& path);
void LoadRecentSheetMenu();

// Sets the frame's hooks NewDataSheet, OpenDataSheetDialog, OpenDataSheet, SaveDataSheet and
// LoadRecentSheetMenu.
void InstallSheetCommands();
