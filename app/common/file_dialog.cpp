// The shared file dialog on QFileDialog, modal over its parent.
#include "common/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The extension of a filter's first pattern, "vnl" for "Data Sheet Files (*.vnl)"; nothing for
// a pattern that names no one extension ("*.*", "*").
QString FilterSuffix(const QString& nameFilter)
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patterns.match(nameFilter);
    const QString first = (match.hasMatch() ? match.captured(1) : nameFilter).section(QLatin1Char(' '), 0, 0,
                                                                                       QString::SectionSkipEmpty);
    if (!first.startsWith(QLatin1String("*.")))
        return QString();
    const QString suffix = first.mid(2);
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
    return suffix.contains(wildcard) ? QString() : suffix;
}

QString ChooseFile(QWidget* parent, const QString& title, const QString& filter, QFileDialog::AcceptMode mode,
                   const QString& startPath)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(QtNameFilter(filter));
    if (mode == QFileDialog::AcceptSave) {
        // A typed name without an extension gets the chosen filter's, and the replace question
        // asks about that full name. Qt's own dialog does both; a desktop's dialog may not.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& chosen) { dialog.setDefaultSuffix(FilterSuffix(chosen)); });
    }
    if (startPath.isEmpty()) {
        dialog.selectFile(QString());
    } else {
        const QFileInfo start(startPath);
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& filter, const QString& startPath)
{
    return ChooseFile(parent, title, filter, QFileDialog::AcceptOpen, startPath);
}

QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& filter)
{
    return ChooseFile(parent, title, filter, QFileDialog::AcceptSave, QString());
}

QString QtNameFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already names its patterns keeps its own wording.
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters.append(description);
        else
            filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}
