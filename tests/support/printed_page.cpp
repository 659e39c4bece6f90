// Reading printed pages.
#include "printed_page.h"

#include <QApplication>
#include <QColor>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QStandardPaths>

// A PDF page as a picture at `dpi` dots per inch; null when it cannot be rendered.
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

// The bounding box of the dark pixels: the picture's black background on the white page.
QRect DarkBounds(const QImage& page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 40)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The column inside `area` where the cursor pen's colour shows most.
int PenColumn(const QImage& page, const QRect& area)
{
    int best = -1;
    int bestCount = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = page.pixelColor(x, y);
            // The pen's warm grey, washed out by the page's smoothing; the graticule's grey
            // stays neutral.
            count += c.red() > 60 && c.red() >= c.blue() + 8 ? 1 : 0;
        }
        if (count > bestCount) {
            bestCount = count;
            best = x;
        }
    }
    return best;
}


QPrintPreviewDialog* ShownPreview()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

int ShownPreviews()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<QPrintPreviewDialog*>(widget) && widget->isVisible() ? 1 : 0;
    return count;
}
