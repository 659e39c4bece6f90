// The help window: the program's help file of the current language, an HTML page, shown
// in a browser window of its own.
#pragma once

#include <QString>

class QWidget;

// Shows `helpFile` in the help window (made at the first call, then reused and raised).
// Returns the reason when the file cannot be shown, an empty text otherwise.
QString ShowHelpFile(QWidget* parent, const QString& helpFile);

// The help file of a language beside the program: "QX4400help_Chinese.html" for 0,
// "QX4400help.html" for any other value.
QString HelpFileOfLanguage(int language);
