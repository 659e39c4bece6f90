// The texts of the setting value dialog CtrlDialog in both languages: its OK and Cancel. The
// adjust dialog has its own table (adjust_dialog_texts.h).
#pragma once

#include "common/window_texts.h"

extern const WindowTextTable CtrlDialogTexts;
