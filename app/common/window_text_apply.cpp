// Setting a window's table texts on Qt's widgets: window titles, group-box
// titles, button, check-box and label texts, tool tips, tab texts, list-view headers and
// accessible names.
#include "common/window_text_apply.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <string_view>

namespace {

// The window itself is tested before the control types, so its row sets the title bar whatever
// class the window has. A control of none of the listed types takes the text as its window title.
void SetCaption(QWidget* window, QWidget* control, const QString& text)
{
    if (control == window)
        control->setWindowTitle(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        // The title keeps its "&" shortcut mark, while the accessible name loses it: "&Mode" is
        // announced as "Mode".
        frame->setTitle(text);
        // Qt would announce a frame inside another frame by the outer frame's title.
        frame->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    }
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else
        control->setWindowTitle(text);
}

// Rows count tabs from 1 and Qt from 0, so row index 1 goes to tab 0. A control that is neither
// kind of tab widget is left alone.
void SetTab(QWidget* control, int index, const QString& text)
{
    if (auto* strip = qobject_cast<QTabBar*>(control))
        strip->setTabText(index - 1, text);
    else if (auto* tabs = qobject_cast<QTabWidget*>(control))
        tabs->setTabText(index - 1, text);
}

void SetColumnHeader(QWidget* control, int index, const QString& text)
{
    if (auto* list = qobject_cast<QTreeWidget*>(control)) {
        list->headerItem()->setText(index - 1, text);
    } else if (auto* table = qobject_cast<QTableWidget*>(control)) {
        // A table may still lack the column: index 3 on a table of two columns widens it to three,
        // then fills header 2. A wider table keeps its columns.
        if (table->columnCount() < index)
            table->setColumnCount(index);
        // An existing header item keeps its font and alignment, since just its text changes; a new
        // item belongs to the table.
        if (QTableWidgetItem* header = table->horizontalHeaderItem(index - 1))
            header->setText(text);
        else
            table->setHorizontalHeaderItem(index - 1, new QTableWidgetItem(text));
    }
}

} // namespace

QWidget* WindowTextControl(QWidget* window, const QString& controlName)
{
    // findChild looks at descendants at any depth but not at the window itself, hence this
    // separate test.
    if (window->objectName() == controlName)
        return window;
    return window->findChild<QWidget*>(controlName);
}

bool ApplyWindowTexts(QWidget* window, WindowTextTable table, int language,
                      std::initializer_list<ComposedTail> tails)
{
    // Refusing the language before the first row leaves the window untouched and guarantees that
    // WindowRowText below has a text to dereference.
    if (!IsInterfaceLanguage(language))
        return false;
    for (const WindowTextRow& row : table) {
        QWidget* control = WindowTextControl(window, QString::fromUtf16(row.control));
        if (control == nullptr)
            continue;
        QString text = *WindowRowText(row, language);
        // Names are compared by their characters, not their addresses. The property plays no part,
        // so a control with both a caption row and a tool-tip row gets the tail on both.
        for (const ComposedTail& composed : tails) {
            if (std::u16string_view(composed.control) == std::u16string_view(row.control))
                text += composed.tail;
        }
        switch (row.property) {
        case WindowTextProperty::Caption:
            SetCaption(window, control, text);
            break;
        case WindowTextProperty::ToolTip:
            control->setToolTip(text);
            break;
        case WindowTextProperty::TabCaption:
            SetTab(control, row.index, text);
            break;
        case WindowTextProperty::ColumnHeader:
            SetColumnHeader(control, row.index, text);
            break;
        case WindowTextProperty::AccessibleName:
            control->setAccessibleName(text);
            break;
        }
    }
    return true;
}
