// Puts a window's text table on the window: each row's text goes to the control of that
// object name, in row order.
#pragma once

#include "common/window_texts.h"

#include <initializer_list>

class QWidget;

// The control a row names: the window itself or the child of that object name; null when
// the window has no such control.
QWidget* WindowTextControl(QWidget* window, const QString& controlName);

// A text composed when the procedure runs: the row's text of `control` followed directly by
// `tail` (a version, a resource name).
struct ComposedTail {
    const char16_t* control;
    QString tail;
};

// Sets every row of `table` on `window` in language 0 or 1 and returns true; any other
// language changes nothing and returns false. A row whose control the window lacks is passed
// over, so the control keeps its designed text.
bool ApplyWindowTexts(QWidget* window, WindowTextTable table, int language,
                      std::initializer_list<ComposedTail> tails = {});

