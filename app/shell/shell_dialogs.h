// The main frame's modal dialogs of its own: the options dialog, the about box and the two
// document choosers, put behind the frame's hooks.
#pragma once

class QWidget;

// Fills the frame's dialog hooks; the dialogs open over `owner`.
void InstallShellDialogs(QWidget* owner);
