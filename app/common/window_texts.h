// The rows of a window's text table: which control, which of its texts, and that text in
// English and in Chinese. Each window keeps its table as data beside the window; the rows
// stand in the order in which the window's language procedure sets them.
#pragma once

#include <QString>

#include <optional>
#include <span>

// A text in both interface languages.
struct Bilingual {
    const char16_t* english;
    const char16_t* chinese;
};

// The text of language 0 (Chinese) or 1 (English); nothing for any other value.
std::optional<QString> Pick(const Bilingual& text, int language);

enum class WindowTextProperty {
    Caption,       // the window's title, a frame's title, a button's, box's or label's text
    ToolTip,
    TabCaption,    // tab `index` of a tab strip, counted from 1
    ColumnHeader,  // column `index` of a list view, counted from 1
    AccessibleName,  // what a screen reader announces for a control that shows no text
};

struct WindowTextRow {
    // The control's object name; a member of a control array carries its index in
    // brackets ("NewOption(2)"); the window itself goes by its own object name.
    const char16_t* control;
    WindowTextProperty property;
    int index;
    const char16_t* english;
    const char16_t* chinese;
};

using WindowTextTable = std::span<const WindowTextRow>;

// The row's text of language 0 (Chinese) or 1 (English); nothing for any other value.
std::optional<QString> WindowRowText(const WindowTextRow& row, int language);
// Whether `language` is one of the two interface languages.
bool IsInterfaceLanguage(int language);
