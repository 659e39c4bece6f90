// The controller window's shared state, read and written also by the node actions and the
// setting dialogs.
#pragma once

#include <QString>

// The controller window has loaded before in this run: later loads keep the record.
extern bool CtrlListLoadedOnce;
// The path of the node clicked last: the node texts from the root down, joined by "\".
extern QString CtrlSelectedPath;
