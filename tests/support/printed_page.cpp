// Reading the pages that tests print.
#include "printed_page.h"

#include "common/page_printer.h"
#include "page_setup_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cmath>

void PrintSharedPagesTo(ModalAnswerer& answerer, const QString& pdf)
{
    const PageSetupShown shown = AnswerPageSetup(answerer, {.pdf = pdf}, [] { ShowPageSetup(nullptr); });
    EXPECT_TRUE(shown.answered) << "the Page Setup did not take " << pdf.toStdString();
}

void RestoreLetterPaper()
{
    SharedPagePrinter().setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
}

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

void PrintPreviewTo(QPrintPreviewDialog& preview, const QString& pdf)
{
    preview.printer()->setOutputFormat(QPrinter::PdfFormat);
    preview.printer()->setOutputFileName(pdf);
    emit preview.paintRequested(preview.printer());
}

QImage PrintedPage(QAbstractButton* button, bool preview, const QString& pdf, int dpi)
{
    QTest::mouseClick(button, Qt::LeftButton);
    if (preview) {
        QPrintPreviewDialog* shown = ShownPreview();
        if (shown == nullptr)
            return QImage();
        PrintPreviewTo(*shown, pdf);
    }
    return RenderedPage(pdf, dpi);
}

QString PagePlacementFaults(const QImage& page, double left, int dpi, QRect& placed, QSizeF paper)
{
    QString faults;
    const auto check = [&](const char* what, double value, double inches, double slack) {
        if (std::abs(value - inches * dpi) > slack)
            faults += QStringLiteral("%1 %2 instead of %3; ").arg(QLatin1String(what)).arg(value).arg(inches * dpi);
    };
    check("page width", page.width(), paper.width(), 1);
    check("page height", page.height(), paper.height(), 1);
    placed = DarkBounds(page);
    check("left", placed.left(), left, 1.5);
    check("top", placed.top(), 2.0, 1.5);
    check("width", placed.width(), 7.28, 2);
    check("height", placed.height(), 5.2, 2);
    return faults;
}

testing::AssertionResult PictureOnPage(const QString& pdf, double left, int dpi, QSizeF paper)
{
    const QImage rendered = RenderedPage(pdf, dpi);
    if (rendered.isNull())
        return testing::AssertionFailure() << "pdftoppm could not render " << pdf.toStdString();
    QRect placed;
    const QString faults = PagePlacementFaults(rendered, left, dpi, placed, paper);
    if (!faults.isEmpty())
        return testing::AssertionFailure() << faults.toStdString();
    return testing::AssertionSuccess();
}
