// The help window on QTextBrowser.
#include "shell/help_window.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "common/library_loader.h"

namespace {

// Shows an HTML page in a single reusable browser window. The guarded pointer turns null when that
// window is deleted, on closing or with its parent, and the next call then builds another.
QPointer<QTextBrowser> HelpBrowser;

} // namespace

QString ShowHelpFile(QWidget* parent, const QString& helpFile)
{
    const QFileInfo file(helpFile);
    if (!file.isFile() || !file.isReadable())
        return QStringLiteral("Cannot open the help file ") + helpFile + QLatin1Char('.');
    if (HelpBrowser.isNull()) {
        HelpBrowser = new QTextBrowser(parent);
        // Makes the child a top-level window, while the parent still owns it.
        HelpBrowser->setWindowFlag(Qt::Window);
        HelpBrowser->setAttribute(Qt::WA_DeleteOnClose);
        HelpBrowser->setOpenExternalLinks(true);
        HelpBrowser->resize(640, 520);
    }
    HelpBrowser->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    // The title comes from the loaded page, so it can be read only after setSource.
    HelpBrowser->setWindowTitle(HelpBrowser->documentTitle());
    HelpBrowser->show();
    HelpBrowser->raise();
    HelpBrowser->activateWindow();
    return QString();
}

QString HelpFileOfLanguage(int language)
{
    const QString name = language == 0 ? QStringLiteral("QX4400help_Chinese.html") : QStringLiteral("QX4400help.html");
    return QString::fromStdString(ProgramFolder()) + QLatin1Char('/') + name;
}
