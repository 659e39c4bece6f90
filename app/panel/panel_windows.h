// What the two front-panel windows share beyond their keys: how they sit on the screen,
// which of them is open, and how the main frame opens them and reaches their LA key.
#pragma once

#include <QPointer>

class QDialog;
class QWidget;
class frmV_Key;
class frmV_Panel;

// A dialog with a title and a close box only: no minimise or maximise button, no task-bar
// entry. Each window fixes its own size.
void SetPanelWindowFlags(QDialog* window);
void CentreOnScreen(QWidget* window);

// The loaded keyboard and panel (null while none is).
extern QPointer<frmV_Key> OpenKeyboard;
extern QPointer<frmV_Panel> OpenPanel;

// The analyser switch of a connection: the LA key of whichever window is open follows.
void SetVirtualPanelAnalyzer(bool hasLA);

// Fills the controller's Virtual Panel hook: the panel (over USB) or the keyboard, made,
// loaded and shown modally over `frame`, and deleted later once closed.
void InstallVirtualPanel(QWidget* frame);
