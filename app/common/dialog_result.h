// What the last modal dialog answered, shared by the dialogs and the code that shows them.
#pragma once

#include <cstdint>

// True once a modal dialog was closed with OK; the caller (or the dialog's load) clears it
// before the dialog is shown.
extern bool DialogResultOK;
// The document kind the last accepted chooser asked for: 1 to 7 from the new-document
// chooser, 1 or 2 from the open-document chooser; unchanged by a cancelled chooser.
extern std::int16_t NewDocType;
