// Taking a controller node's full path apart: the root dropped, then the group, item and
// sub-item labels and the value between the last element's square brackets.
#pragma once

#include <QString>

struct CtrlPathParts {
    QString group;
    QString item;
    // A single blank when the path has no fourth element.
    QString subItem = QStringLiteral(" ");
    QString value;
};

// "Root\Running Control\Run|Stop [RUN]" gives "Running Control", "Run|Stop", " ", "RUN";
// "Root\LA\Display\D7 [ON]" gives "LA", "Display", "D7", "ON". A group node gives its label
// as group and item, the root its text as both.
CtrlPathParts SplitCtrlPath(const QString& path);
