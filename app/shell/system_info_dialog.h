// The program's own system-information dialog, opened by the about box.
#pragma once

#include <vector>

#include "shell/system_info.h"

class QWidget;

// Shows `facts` in a modal dialog with names and captions in `language`; with no facts, the
// message that system information is unavailable instead.
void ShowSystemInformation(QWidget* parent, const std::vector<SystemFact>& facts, int language);
