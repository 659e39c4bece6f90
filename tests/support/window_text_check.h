// What a window shows for each row of its text table (its caption, tip, tab or column text),
// and whether every text a window shows fits the room its control gives it.
#pragma once

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

#include "common/window_texts.h"

class QLabel;
class QWidget;

// The text the row's control now shows; nothing when the window has no such control.
std::optional<QString> ShownWindowText(QWidget* window, const WindowTextRow& row);

// A text that does not fit: the control (object names from the window down), the text, and
// the pixels it needs beside those its control gives it.
struct UnfitText {
    QString control;
    QString text;
    int needed;
    int room;
};

// Where a label draws its text, in its own coordinates: inside its frame and margin, less the
// indent on the side its text is aligned to.
QRect LabelTextRoom(const QLabel& label);

// Every caption of `window` and of its shown controls that does not fit: a label's text, a
// button's, option's or check box's caption, a frame's title, a tab, a list's column header,
// and each shown item of a list or tree that its column would elide. A control's room is what
// of it shows inside its parents up to `window` (inside a frame's border). Controls inside
// `skipped` widgets are not looked at (windows of their own checked apart).
std::vector<UnfitText> TextsThatDoNotFit(QWidget* window, const std::vector<QWidget*>& skipped = {});

// The unfit texts, one a line, for a test's failure message.
std::string Described(const std::vector<UnfitText>& unfit);
