// The one way every window of the program picks a file: the file name starts empty (or, for
// an open dialog given one, at the file its window chose last), title and filter come in the
// current language, a save gives a typed name without an extension the chosen filter's and
// asks before replacing an existing file, and a cancelled dialog or an empty name gives an
// empty path, which ends the operation without a message.
#pragma once

#include <QString>

class QWidget;

// `filter` is "description|pattern" pairs joined by "|", as "Control Files (*.rmt)|*.rmt";
// several patterns of one pair are separated by ";".
QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& filter,
                         const QString& startPath = QString());
QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& filter);

// The filter in Qt's form: "Control Files (*.rmt)" for the pair above, "Text (*.txt *.csv)"
// for "Text|*.txt;*.csv"; pairs joined by ";;".
QString QtNameFilter(const QString& filter);
