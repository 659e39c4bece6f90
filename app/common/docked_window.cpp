// A docked pane's window put in place of its placeholder.
#include "common/docked_window.h"

#include <QDockWidget>

void PutIntoPane(QDockWidget* pane, QWidget* window)
{
    if (pane == nullptr)
        return;
    QWidget* placeholder = pane->widget();
    pane->setWidget(window);
    window->show();
    if (placeholder != nullptr && placeholder != window) {
        placeholder->hide();
        placeholder->deleteLater();
    }
}
