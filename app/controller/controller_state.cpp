// The controller window's shared state.
#include "controller/controller_state.h"

bool CtrlListLoadedOnce = false;
QString CtrlSelectedPath;
QString CtrlEditKey = QStringLiteral(" ");
