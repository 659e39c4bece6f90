// The child-window area of the data sheet and the child window that keeps a sheet window at
// its designed size.
#include "datasheet/sheet_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QPointer<QMdiArea> windowArea;

// The sheet windows place their controls by hand, without a layout, so they have no size
// hint of their own; a plain child window would then open, cascade and tile down to its
// title bar. This one offers the designed size of its window, and its minimum, to the area.
class SheetChildWindow : public QMdiSubWindow {
public:
    SheetChildWindow(QWidget* window, QSize designed, QSize least)
        : designedSize(designed), leastSize(least)
    {
        setWidget(window);
        setAttribute(Qt::WA_DeleteOnClose);
    }

    QSize sizeHint() const override { return Framed(designedSize).expandedTo(minimumSizeHint()); }

    // The frame's margins are known once the child window is in the area and polished.
    void TakeDesignedSize()
    {
        ensurePolished();
        if (!leastSize.isEmpty())
            setMinimumSize(Framed(leastSize));
        resize(sizeHint());
    }

private:
    // A content size with the frame and title bar around it.
    QSize Framed(QSize content) const
    {
        const QMargins frame = contentsMargins();
        return content.grownBy(frame);
    }

    QSize designedSize;
    QSize leastSize;
};

} // namespace

void SetSheetWindowArea(QMdiArea* area)
{
    windowArea = area;
}

QMdiArea* SheetWindowArea()
{
    return windowArea;
}

int SlotFromTag(const QString& tag, int slotCount)
{
    bool ok = false;
    const int slot = tag.toInt(&ok);
    return ok && slot >= 0 && slot < slotCount ? slot : -1;
}

bool ShowSheetWindow(QWidget* window)
{
    if (!windowArea) {
        delete window;
        return false;
    }
    const QSize hinted = window->sizeHint();
    const QSize designed = hinted.isValid() ? hinted : window->size();
    auto* child = new SheetChildWindow(window, designed, window->minimumSize());
    windowArea->addSubWindow(child);
    child->TakeDesignedSize();
    child->show();
    return true;
}

void BringSheetWindowToFront(QWidget* window)
{
    auto* child = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (windowArea && child) {
        if (child->isMinimized())
            child->showNormal();
        windowArea->setActiveSubWindow(child);
    }
}
