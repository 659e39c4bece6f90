// The one way the program shows a message box: the icon, the text and the title as given,
// with an OK button. Boxes that have no title of their own pass AppTitle; a plain box has no
// icon.
#pragma once

#include <QString>

enum class MessageIcon { None, Information, Warning, Critical };

inline const QString AppTitle = QStringLiteral("Varnelight");

void ShowMessage(MessageIcon icon, const QString& text, const QString& title);
