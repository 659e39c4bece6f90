#include "printed_page.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>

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

void PrintPreviewTo(QPrintPreviewDialog& preview, const QString& pdf)
{
    preview.printer()->setOutputFormat(QPrinter::PdfFormat);
    preview.printer()->setOutputFileName(pdf);
    emit preview.paintRequested(preview.printer());
}

testing::AssertionResult PictureOnLetterPage(const QString& pdf, double left, int dpi, QImage* page, QRect* placed)
{
    const QImage rendered = RenderedPage(pdf, dpi);
    if (rendered.isNull())
        return testing::AssertionFailure() << "pdftoppm could not render " << pdf.toStdString();
    const QRect bounds = DarkBounds(rendered);
    if (page != nullptr)
        *page = rendered;
    if (placed != nullptr)
        *placed = bounds;
    const auto near = [](double value, double expected, double slack) { return std::abs(value - expected) <= slack; };
    if (rendered.size() != QSize(qRound(8.5 * dpi), 11 * dpi) || !near(bounds.left(), left * dpi, 1.5)
        || !near(bounds.top(), 2.0 * dpi, 1.5) || !near(bounds.width(), 7.28 * dpi, 2)
        || !near(bounds.height(), 5.2 * dpi, 2))
        return testing::AssertionFailure() << "page " << rendered.width() << "x" << rendered.height() << ", picture at ("
                                           << bounds.left() << ", " << bounds.top() << ") " << bounds.width() << "x"
                                           << bounds.height() << " pixels of " << dpi << " dpi";
    return testing::AssertionSuccess();
}
