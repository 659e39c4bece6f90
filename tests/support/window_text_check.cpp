// Reading back the texts a window's table set, for the tests that walk the tables.
#include "window_text_check.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "common/window_text_apply.h"

namespace {

std::optional<QString> Caption(QWidget* window, QWidget* control)
{
    if (control == window)
        return control->windowTitle();
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return control->windowTitle();
}

std::optional<QString> Tab(QWidget* control, int index)
{
    if (auto* strip = qobject_cast<QTabBar*>(control); strip && index >= 1 && index <= strip->count())
        return strip->tabText(index - 1);
    if (auto* tabs = qobject_cast<QTabWidget*>(control); tabs && index >= 1 && index <= tabs->count())
        return tabs->tabText(index - 1);
    return std::nullopt;
}

std::optional<QString> ColumnHeader(QWidget* control, int index)
{
    if (auto* list = qobject_cast<QTreeWidget*>(control))
        return list->headerItem()->text(index - 1);
    if (auto* table = qobject_cast<QTableWidget*>(control)) {
        if (const QTableWidgetItem* header = table->horizontalHeaderItem(index - 1))
            return header->text();
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> ShownWindowText(QWidget* window, const WindowTextRow& row)
{
    QWidget* control = WindowTextControl(window, QString::fromUtf16(row.control));
    if (control == nullptr)
        return std::nullopt;
    switch (row.property) {
    case WindowTextProperty::Caption:
        return Caption(window, control);
    case WindowTextProperty::ToolTip:
        return control->toolTip();
    case WindowTextProperty::TabCaption:
        return Tab(control, row.index);
    case WindowTextProperty::ColumnHeader:
        return ColumnHeader(control, row.index);
    }
    return std::nullopt;
}
