/*
 * Has pdftoppm write a PDF's first page as a PNG beside it and loads that file. A missing tool, a
 * run over 30 seconds or a nonzero exit code gives a null image.
 */
#include "rendered_page.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

QImage RenderedPage(const QString& pdf, int dpi)
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty())
        return QImage();
    const QString base = pdf + QStringLiteral(".page");
    QProcess process;
    process.start(renderer, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, base});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QImage();
    return QImage(base + QStringLiteral(".png"));
}
