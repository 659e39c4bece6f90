// Where the child windows of the data sheet live: the main frame's multiple-document area.
// Windows are shown there as child windows that are deleted when they close. Every window
// kind is added through ShowSheetWindow, so each opens, cascades and tiles at the size its
// form was laid out for.
#pragma once

#include <QPointer>
#include <QString>

#include <array>
#include <cstddef>

class QMdiArea;
class QWidget;

void SetSheetWindowArea(QMdiArea* area);
QMdiArea* SheetWindowArea();

// Shows `window` as a new child window of the area and takes it over; false (and `window`
// deleted) when there is no area. The child window opens at the window's designed size: its
// size hint when it has one, else the size it was given before it was added. The window's
// minimum size, when it sets one, is the least any arrangement may give it.
bool ShowSheetWindow(QWidget* window);
// Activates the child window that holds `window`.
void BringSheetWindowToFront(QWidget* window);

// The slot a window's tag names among `slotCount` slots; -1 when it names none.
int SlotFromTag(const QString& tag, int slotCount);

// The window of `slot` among a kind's `windows`: when the slot has none, a new one is made with
// the slot as its tag, runs its load and is shown as a child window. Null when the slot is out
// of range or no window can be made.
template <typename Window, std::size_t Slots>
Window* LoadSlotWindow(std::array<QPointer<Window>, Slots>& windows, int slot)
{
    if (slot < 0 || slot >= static_cast<int>(Slots))
        return nullptr;
    if (windows[slot])
        return windows[slot];
    auto* window = new Window;
    window->Tag = QString::number(slot);
    window->Form_Load();
    if (!ShowSheetWindow(window))
        return nullptr;
    windows[slot] = window;
    return window;
}
