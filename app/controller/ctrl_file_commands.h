// The control file's commands: New, Open (with and without the dialog), Save and Save As, the
// save prompt before a file is given up, and the four recent control files. They keep
// CtrlFileName and CtrlFileModified (common/frame_hooks.h) and fill the main frame's hooks,
// so its File menu, recent entries, start-up option and close query reach them.
#pragma once

#include <QString>

// Fills CtrlSettings from the file; a file that cannot be opened gives the platform's error
// and one with another header "File Format is Invaild !", both under the critical icon, and
// the record is then unchanged. True when the file was read.
bool ReadCtrlFile(const QString& path);
// Writes CtrlSettings whole; a failure shows the platform's error under the critical icon and
// leaves the old file as it was. True when the file was written.
bool WriteCtrlFile(const QString& path);

void mnuNewCtrl_Click();
void OpenCtrl(const QString& path);
void mnuOpenCtrl_Click();
// True only when the file was written.
bool mnuSaveCtrl_Click();
bool mnuSaveAsCtrl_Click();

void AddRecentCtrlFile(const QString& path);
void LoadRecentCtrlMenu();

// Sets the frame's hooks NewCtrl, OpenCtrlDialog, OpenCtrl, SaveCtrl and LoadRecentCtrlMenu.
void InstallCtrlFileCommands();
