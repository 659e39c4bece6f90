/*
 * Translates the program's icon kind into Qt's and runs a modal box with a single OK button over
 * the active window, so the call returns only after the user closes it.
 */
#include "common/message_box.h"

#include <QApplication>
#include <QMessageBox>

void ShowMessage(MessageIcon icon, const QString& text, const QString& title)
{
    const QMessageBox::Icon boxIcon = icon == MessageIcon::Warning    ? QMessageBox::Warning
                                      : icon == MessageIcon::Critical ? QMessageBox::Critical
                                      : icon == MessageIcon::None     ? QMessageBox::NoIcon
                                                                      : QMessageBox::Information;
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
