// The child-window area of the data sheet.
#include "datasheet/sheet_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QPointer<QMdiArea> windowArea;

} // namespace

void SetSheetWindowArea(QMdiArea* area)
{
    windowArea = area;
}

QMdiArea* SheetWindowArea()
{
    return windowArea;
}

bool ShowSheetWindow(QWidget* window)
{
    if (!windowArea) {
        delete window;
        return false;
    }
    QMdiSubWindow* child = windowArea->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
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
