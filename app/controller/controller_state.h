// The controller window's shared state, read and written also by the node actions and the
// setting dialogs.
#pragma once

#include <QString>

// The controller window has loaded before in this run: later loads keep the record.
extern bool CtrlListLoadedOnce;
// The path of the node clicked last: the node texts from the root down, joined by "\".
extern QString CtrlSelectedPath;
// The key of the setting the value dialog edits: the labels of the node's path in the
// current language joined without a separator ("CH1Offset"; "Run|Stop" alone); a single
// blank while no value dialog is prepared.
extern QString CtrlEditKey;
