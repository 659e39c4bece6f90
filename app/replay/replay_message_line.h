// The message line of a record-replay window: its status text in white bold at the left and,
// unless the text is the prompt to open a record file, the frame counter in green near the
// right edge. The window's own status display and the language switch draw it alike.
#pragma once

#include <QString>

class QImage;

// Clears `line` to the window-text colour and draws `message` at (30, 8) and, unless it is
// the prompt of `language`, "current/last" at (width - 70, 8).
void DrawReplayMessageLine(QImage& line, const QString& message, int currentFrame, int lastFrame, int language);
