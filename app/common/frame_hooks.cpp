// The main frame's hooks and the documents' flags, empty and clear until their owners act.
#include "common/frame_hooks.h"

bool SheetModified = false;
QString SheetFileName;
bool CtrlFileModified = false;
QString CtrlFileName;
bool DialogResultOK = false;
std::int16_t NewDocType = 0;

MainFrameHooks FrameHooks;
