// What a window shows for each row of its text table: its caption, tip, tab or column text.
#pragma once

#include <QString>

#include <optional>

#include "common/window_texts.h"

class QWidget;

// The text the row's control now shows; nothing when the window has no such control.
std::optional<QString> ShownWindowText(QWidget* window, const WindowTextRow& row);
