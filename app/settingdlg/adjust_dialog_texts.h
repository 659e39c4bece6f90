// The texts of the coarse/fine adjust dialog CtrlDialogAdjust in both languages; the dialog's
// own caption is not among them and keeps its designed text.
#pragma once

#include "common/window_texts.h"

class QWidget;

extern const WindowTextTable AdjustDialogTexts;

// Language 0 or 1; any other value leaves the designed texts. The dialog calls it from its
// load, after it is centred on the screen.
void LoadAdjustDialogLanguage(QWidget* dialog, int language);
