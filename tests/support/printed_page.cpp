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
#include <QToolBar>
#include <QTest>

#include <cmath>
#include <optional>

void PrintSharedPagesTo(ModalAnswerer& answerer, const QString& pdf)
{
    // The choice names only the file, so its other members keep their defaults: Letter, upright
    // and accepted with OK. A dialog that refuses the choice comes back with `answered` false; the
    // failure is recorded, but the test runs on.
    const PageSetupShown shown = AnswerPageSetup(answerer, {.pdf = pdf}, [] { ShowPageSetup(nullptr); });
    EXPECT_TRUE(shown.answered) << "the Page Setup did not take " << pdf.toStdString();
}

void RestoreLetterPaper()
{
    SharedPagePrinter().setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
}

namespace {

// What the poppler tool `tool` writes to its standard output for `arguments`; none when it
// cannot run or fails.
std::optional<QByteArray> PopplerOutput(const char* tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program did not start or still runs after 30
    // seconds. The exit code means something only after a normal exit, so the exit status is
    // tested before it.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The first pixel where two pictures of one size differ, row by row.
std::optional<QPoint> FirstDifference(const QImage& a, const QImage& b)
{
    // Only the size of `a` bounds the loops, so the caller has to make sure that `b` is the same
    // size; PrintedPicture compares the sizes first.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

} // namespace

// A PDF page as a picture at `dpi` dots per inch; null when it cannot be rendered.
QImage RenderedPage(const QString& pdf, int dpi)
{
    const QString base = pdf + QStringLiteral(".page");
    // With -singlefile the tool writes one page and leaves the page number out of the name:
    // "out.pdf" becomes "out.pdf.page.png". Success is whether the optional holds a value, not
    // whether the tool wrote anything to its standard output.
    if (!PopplerOutput("pdftoppm", {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                    QStringLiteral("-singlefile"), pdf, base}))
        return QImage();
    return QImage(base + QStringLiteral(".png"));
}

// Runs pdfimages twice, once to list the pictures and once to write them as PNG files beside the
// PDF, then pairs list rows with files by their order.
std::vector<StoredPicture> StoredPictures(const QString& pdf)
{
    // "page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio",
    // two heading lines, then a line a picture.
    const std::optional<QByteArray> list = PopplerOutput("pdfimages", {QStringLiteral("-list"), pdf});
    const QString base = pdf + QStringLiteral(".stored");
    if (!list || !PopplerOutput("pdfimages", {QStringLiteral("-png"), pdf, base}))
        return {};
    const QList<QByteArray> lines = list->split('\n');
    std::vector<StoredPicture> pictures;
    for (qsizetype k = 2; k < lines.size(); ++k) {
        // simplified() folds the column padding into single spaces, so that the split gives one
        // field a column. The empty piece after the last line break has a single field and is
        // skipped below.
        const QList<QByteArray> fields = lines[k].simplified().split(' ');
        if (fields.size() < 9)
            continue;
        // The number of pictures read so far is the number of the next file, padded to three
        // digits: for "out.pdf" the first row takes "out.pdf.stored-000.png", the second
        // "out.pdf.stored-001.png".
        const QString file = QStringLiteral("%1-%2.png").arg(base).arg(pictures.size(), 3, 10, QLatin1Char('0'));
        pictures.push_back({fields[0].toInt(), QString::fromLatin1(fields[8]), QImage(file)});
    }
    return pictures;
}

testing::AssertionResult PrintedPicture(const QString& pdf, const QImage& picture, double left, QSizeF paper)
{
    const std::vector<StoredPicture> stored = StoredPictures(pdf);
    if (stored.size() != 1 || stored[0].page != 1)
        return testing::AssertionFailure() << pdf.toStdString() << " holds " << stored.size() << " pictures";
    // A wrong encoding does not end the check, so that the failure message can also tell of a
    // wrong size or pixel.
    std::string faults;
    if (stored[0].encoding != QLatin1String("image"))
        faults += "the picture is stored as " + stored[0].encoding.toStdString() + "; ";
    // Both pictures are brought to one format without alpha, so that the pixel values differ only
    // where the colours do.
    const QImage pixels = stored[0].pixels.convertToFormat(QImage::Format_RGB32);
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    if (pixels.size() != expected.size())
        return testing::AssertionFailure() << faults << "the stored picture is " << pixels.width() << " x " << pixels.height();
    if (const std::optional<QPoint> at = FirstDifference(pixels, expected)) {
        faults += QStringLiteral("pixel (%1, %2) is %3 instead of %4; ")
                      .arg(at->x())
                      .arg(at->y())
                      .arg(QColor(pixels.pixel(*at)).name(), QColor(expected.pixel(*at)).name())
                      .toStdString();
    }
    if (!faults.empty())
        return testing::AssertionFailure() << faults;
    // The pixels stored in the file are right by now; what remains is their place on the page,
    // measured on a rendering at 100 dots per inch.
    return PictureOnPage(pdf, left, 100, paper);
}

// The bounding box of the dark pixels: the picture's black background on the white page.
QRect DarkBounds(const QImage& page)
{
    // A null rectangle united with another gives the other, so the first dark pixel starts the
    // box. With no dark pixel it stays null, 0 wide and 0 high, which PagePlacementFaults then
    // reports.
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
            // For example (120, 116, 108) counts, since 120 is at least 108 + 8, while a neutral
            // (120, 120, 120) does not. Red of 60 or less leaves out the dark background.
            const QColor c = page.pixelColor(x, y);
            // The pen's warm grey, washed out by the page's smoothing; the graticule's grey
            // stays neutral.
            count += c.red() > 60 && c.red() >= c.blue() + 8 ? 1 : 0;
        }
        // Strictly more, so that of equal columns the leftmost wins and a column without any pen
        // pixel never replaces the -1.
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
    // A widget given to deleteLater would otherwise live on until control returns to the event
    // loop; this destroys it before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<QPrintPreviewDialog*>(widget) && widget->isVisible() ? 1 : 0;
    return count;
}

QAbstractButton* PreviewOrientationButton(QPrintPreviewDialog& preview, QPageLayout::Orientation orientation)
{
    // Looked up in the toolkit's own translation context, so the text matches the action's in any
    // language; without a translation the English text comes back.
    const QString text = QCoreApplication::translate(
        "QPrintPreviewDialog", orientation == QPageLayout::Portrait ? "Portrait" : "Landscape");
    for (QToolBar* bar : preview.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->text() == text)
                return qobject_cast<QAbstractButton*>(bar->widgetForAction(action));
        }
    }
    return nullptr;
}

void PrintPreviewTo(QPrintPreviewDialog& preview, const QString& pdf)
{
    preview.printer()->setOutputFormat(QPrinter::PdfFormat);
    preview.printer()->setOutputFileName(pdf);
    // The signal by which the dialog asks for its pages to be drawn, here with its printer already
    // pointed at the file, so whatever is connected to it paints into the PDF.
    emit preview.paintRequested(preview.printer());
}

QImage PrintedPage(QAbstractButton* button, bool preview, const QString& pdf, int dpi)
{
    QTest::mouseClick(button, Qt::LeftButton);
    if (preview) {
        // Looked up only after the click, which is what opens it. The preview is left open for the
        // caller.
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
    // `value` and `slack` are in pixels, `inches` is scaled by `dpi`. At 100 dpi a page 8.5 inches
    // wide should be 850 pixels: 851 passes, 852 adds "page width 852 instead of 850; ".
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
    // Tested first, so that a failed rendering is named as such and not reported as a page of the
    // wrong size.
    if (rendered.isNull())
        return testing::AssertionFailure() << "pdftoppm could not render " << pdf.toStdString();
    QRect placed;
    const QString faults = PagePlacementFaults(rendered, left, dpi, placed, paper);
    if (!faults.isEmpty())
        return testing::AssertionFailure() << faults.toStdString();
    return testing::AssertionSuccess();
}
