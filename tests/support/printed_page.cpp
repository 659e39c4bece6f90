#include "printed_page.h"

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

QRect DarkBounds(const QImage& page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 40)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
