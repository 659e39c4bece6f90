// The node actions of the controller tree: the path taken apart, the value dialog put back to
// its starting layout, the branch of the node's group and item run (an immediate action, the
// value dialog prepared and shown, or the adjust dialog), then the tail that empties
// CtrlSelectedPath.
#pragma once

#include <QString>

class frmCtrlList;

void RunCtrlNodeAction(frmCtrlList& window, const QString& path);
