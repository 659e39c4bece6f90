// The waveform window's picture output: the bitmap export through the file dialog, and the
// print and preview on a Letter page, printed to PDF files and read back as pictures.
#include "wave_window_fixture.h"

#include "common/page_printer.h"
#include "common/trace_colours.h"
#include "file_dialog_answer.h"
#include "file_size_limit.h"
#include "printed_page.h"
#include "unwritable_folder.h"
#include "waveform/picture_output.h"
#include "waveform/wave_window_texts.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

class PictureOutput : public WaveWindowTest {
protected:
    void SetUp() override
    {
        WaveWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        PrintSharedPagesTo(answerer, Path("print.pdf"));
        answerer.Clear();
    }

    void TearDown() override
    {
        ReleaseReport(ReportWave);
        WaveWindowTest::TearDown();
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // A window at `zoomSteps` list steps from 150% (down: larger), best fit off, X cursors on.
    frmWave* OutputWindow(int zoomSteps)
    {
        frmWave* w = AddWindow();
        if (w == nullptr)
            return nullptr;
        w->BestFitChk->click();
        // Down and up again lands on 150%, whatever zoom best fit left.
        QTest::keyClick(w->ZoomCombo, Qt::Key_Down);
        QTest::keyClick(w->ZoomCombo, Qt::Key_Up);
        for (int i = 0; i < zoomSteps; ++i)
            QTest::keyClick(w->ZoomCombo, Qt::Key_Down);
        w->ChkCursorX->click();
        return w;
    }

    // Answers the export's file dialog with `path` (none: cancels it), noting what it showed.
    // The accept runs from the dialog's own loop: the replace question it may ask is then
    // answered by the answerer's next poll, and a dialog that stays open after a No is
    // cancelled.
    void AnswerFileDialog(std::optional<QString> path)
    {
        AnswerFileDialogsOnce(answerer, [this, path](const QFileDialog& files) {
            dialogTitle = files.windowTitle();
            dialogFilters = files.nameFilters();
            return path.value_or(QString());
        });
    }

    QTemporaryDir folder;
    QString dialogTitle;
    QStringList dialogFilters;
};

TEST_F(PictureOutput, ExportsTheWindowsPictureAsABitmapAtItsZoom)
{
    frmWave* w = OutputWindow(2);
    ASSERT_NE(w, nullptr);
    ASSERT_DOUBLE_EQ(w->ZoomFactor, 2.5);
    AnswerFileDialog(Path("wave.bmp"));
    QTest::mouseClick(w->cmdExport, Qt::LeftButton);
    EXPECT_EQ(dialogTitle, QStringLiteral("Export File"));
    EXPECT_EQ(dialogFilters, QStringList{QStringLiteral("BitMap Files (*.bmp)")});
    QFile file(Path("wave.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    const QImage written(Path("wave.bmp"));
    EXPECT_EQ(written.size(), QSize(875, 625));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), w->WavePic->Picture);
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(PictureOutput, WritesNothingWhenTheDialogIsCancelledAndShowsNoTitleInAnotherLanguage)
{
    frmWave* w = OutputWindow(0);
    ASSERT_NE(w, nullptr);
    Language = 2;
    AnswerFileDialog(std::nullopt);
    QTest::mouseClick(w->cmdExport, Qt::LeftButton);
    EXPECT_EQ(answerer.DialogsSeen(), 1);
    // No title of the program's own: the dialog shows the toolkit's default.
    EXPECT_EQ(PictureExportTitle(Language), QString());
    EXPECT_NE(dialogTitle, QStringLiteral("Export File"));
    EXPECT_EQ(dialogFilters, QStringList{QStringLiteral("(*.bmp)")});
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(PictureOutput, AsksBeforeReplacingAFileAndKeepsItWhereItCannotBeWritten)
{
    frmWave* w = OutputWindow(0);
    ASSERT_NE(w, nullptr);
    QDir().mkpath(Path("locked"));
    const QString path = Path("locked/old.bmp");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    // Replacing is asked about first; No leaves the dialog open, which the answerer cancels.
    AnswerFileDialog(path);
    answerer.QueueAnswers({QMessageBox::No});
    QTest::mouseClick(w->cmdExport, Qt::LeftButton);
    ASSERT_EQ(answerer.Messages().size(), 1U);
    EXPECT_TRUE(answerer.Messages()[0].text.contains(QStringLiteral("old.bmp")));

    UnwritableFolder locked(Path("locked"));
    if (!locked.Active())
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    answerer.Clear();
    answerer.QueueAnswers({QMessageBox::Yes});
    QTest::mouseClick(w->cmdExport, Qt::LeftButton);
    ASSERT_EQ(answerer.Messages().size(), 2U);
    EXPECT_EQ(answerer.Messages()[1].icon, QMessageBox::Critical);
    EXPECT_FALSE(answerer.Messages()[1].text.isEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old picture"));
}

TEST_F(PictureOutput, PrintsAndPreviewsTheZoomTwoPictureWhereTheLetterPageHasIt)
{
    frmWave* w = OutputWindow(0);
    ASSERT_NE(w, nullptr);
    ASSERT_DOUBLE_EQ(w->ZoomFactor, 1.5);
    const QImage shown = w->WavePic->Picture;
    constexpr int Dpi = 100;
    // The X1 cursor of the window, found at zoom 1.5 in its picture.
    const int windowX1 = PenColumn(shown, QRect(26, 60, 300, 200));

    struct Case {
        PrintCommand command;
        double left;
    };
    for (const Case c : {Case{PrintCommand::Print, 1.1}, Case{PrintCommand::Preview, 0.6}}) {
        const bool preview = c.command == PrintCommand::Preview;
        const QString pdf = Path(preview ? "preview.pdf" : "print.pdf");
        const QImage page = PrintedPage(preview ? w->cmdPreview : w->cmdPrint, preview, pdf, Dpi);
        ASSERT_FALSE(page.isNull()) << "no page rendered from " << pdf.toStdString();
        if (preview) {
            EXPECT_FALSE(ShownPreview()->isModal());
        }
        QRect placed;
        EXPECT_EQ(PagePlacementFaults(page, c.left, Dpi, placed), QString());
        // The cursors as a resize to 700 x 500 would put them, scaled onto the page.
        const double printedX1 = 25 + (windowX1 - 25) * 700.0 / 525;
        const int pageX1 = PenColumn(page, QRect(placed.left() + 30, placed.top() + 60, 300, 300));
        EXPECT_NEAR(pageX1, placed.left() + printedX1 * 7.28 * Dpi / 700, 2);
        // The window keeps its zoom, its cursors and its picture.
        EXPECT_DOUBLE_EQ(w->ZoomFactor, 1.5);
        EXPECT_EQ(w->WavePic->Picture, shown);
    }
    EXPECT_TRUE(answerer.Messages().empty());

    // Another preview, or a print, closes the preview before.
    QTest::mouseClick(w->cmdPreview, Qt::LeftButton);
    EXPECT_EQ(ShownPreviews(), 1);
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(ShownPreviews(), 0);
}

TEST_F(PictureOutput, ReportsAFailedPrintInOnePlainBoxAndAFailedPreviewNotAtAll)
{
    frmWave* w = OutputWindow(0);
    ASSERT_NE(w, nullptr);
    // The folder of the file chosen in the Page Setup has gone since.
    QDir().mkpath(Path("missing"));
    PrintSharedPagesTo(answerer, Path("missing/print.pdf"));
    QDir(Path("missing")).removeRecursively();
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    ASSERT_EQ(answerer.Messages().size(), 1U);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::NoIcon);
    EXPECT_TRUE(answerer.Messages()[0].text.contains(QStringLiteral("print.pdf")));
    EXPECT_FALSE(QFile::exists(Path("missing/print.pdf")));

    answerer.Clear();
    QTest::mouseClick(w->cmdPreview, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(answerer.Messages().empty());
}

// What the output failures say, in both languages: the file or printer named, then the
// system's reason; no printer at all said as such, with the menu entry that chooses one as the
// menu shows it.
TEST_F(PictureOutput, TheOutputFailuresNameTheFileOrPrinterInTheInterfaceLanguage)
{
    frmWave* w = OutputWindow(0);
    ASSERT_NE(w, nullptr);
    QDir().mkpath(Path("locked"));
    UnwritableFolder locked(Path("locked"));
    const QString exported = QDir::toNativeSeparators(Path("locked/new.bmp"));
    const QString printFile = QDir::toNativeSeparators(Path("missing/print.pdf"));
    const QString noSuchFolder = QString::fromLocal8Bit(std::strerror(ENOENT));
    const struct {
        int language;
        const char* exportFailure;
        const char* printFailure;
        const char* noPrinter;
    } cases[] = {
        {1, "The picture could not be saved to %1.", "Printing on %1 could not start.\n%2",
         "No printer is chosen. Choose a printer, or a PDF file to print into, in \"File > Page Setup...\"."},
        {0, "图片不能保存到 %1。", "无法在 %1 上开始打印。\n%2",
         "没有选择打印机。请在“文件 > 打印设置...”中选择打印机，或选择要打印到的 PDF 文件。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Language = c.language;
        answerer.Clear();
        if (locked.Active()) {
            AnswerFileDialog(Path("locked/new.bmp"));
            QTest::mouseClick(w->cmdExport, Qt::LeftButton);
            ASSERT_EQ(answerer.Messages().size(), 1U);
            const QStringList lines = answerer.Messages()[0].text.split(QLatin1Char('\n'));
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines[0], QString::fromUtf8(c.exportFailure).arg(exported));
            EXPECT_FALSE(lines[1].isEmpty());
            answerer.Clear();
        }

        QPrinter& printer = SharedPagePrinter();
        printer.setOutputFileName(Path("missing/print.pdf"));
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        ASSERT_EQ(answerer.Messages().size(), 1U);
        EXPECT_EQ(answerer.Messages()[0].text, QString::fromUtf8(c.printFailure).arg(printFile, noSuchFolder));

        // No print file and no printer: what a machine without a printer has.
        printer.setOutputFileName(QString());
        printer.setPrinterName(QString());
        ASSERT_TRUE(printer.printerName().isEmpty());
        answerer.Clear();
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        ASSERT_EQ(answerer.Messages().size(), 1U);
        EXPECT_EQ(answerer.Messages()[0].text, QString::fromUtf8(c.noPrinter));
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
    Language = 1;
}

// A print into a PDF file that the disk stops short, from the window's Print and from the
// preview's own, keeps the old file as it was and says which print file failed and why, in the
// interface language; with room again, and on every print after, the page is printed whole.
// The picture is noise, so that its page cannot be compressed below the bitmap the print goes
// through: a limit that lets the bitmap through then stops the page, just past the bitmap's
// size or one byte short of the whole page.
TEST_F(PictureOutput, APrintIntoAPdfFileTheDiskStopsShortKeepsTheOldFileAndSaysWhy)
{
    QImage noise(700, 500, QImage::Format_RGB32);
    std::uint32_t seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525U + 1013904223U;
            noise.setPixel(x, y, 0xFF000000U | (seed >> 8));
        }
    }
    const QString pdf = Path("print.pdf");
    const auto bytes = [&pdf] {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const qsizetype bitmapBytes = [&noise] {
        QByteArray bitmap;
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        noise.save(&buffer, "BMP");
        return bitmap.size();
    }();
    const auto files = [this] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); };

    // The print of `fromPreview`'s command under `limit`: the preview opens first, with room.
    const auto print = [&](bool fromPreview, rlim_t limit) {
        if (fromPreview) {
            PrintPicture(nullptr, noise, ReportWave, PrintCommand::Preview);
            ASSERT_NE(ShownPreview(), nullptr);
        }
        const FileSizeLimit stop(limit);
        if (fromPreview)
            PrintPreviewTo(*ShownPreview(), pdf);
        else
            PrintPicture(nullptr, noise, ReportWave, PrintCommand::Print);
    };
    const QByteArray old("old page");
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString printFiles = QDir::toNativeSeparators(QDir::tempPath() + QStringLiteral("/Varnelight-print-"));
    const struct {
        int language;
        const char* failure;
    } cases[] = {{1, "The print file %1 could not be written."}, {0, "打印文件 %1 不能写入。"}};
    for (const bool fromPreview : {false, true}) {
        // The whole page's size, from a print with room.
        print(fromPreview, RLIM_INFINITY);
        ASSERT_TRUE(answerer.Messages().empty());
        const qsizetype pageBytes = bytes().size();
        ASSERT_GT(pageBytes, bitmapBytes + 100);
        for (const auto& c : cases) {
            Language = c.language;
            for (const qsizetype limit : {bitmapBytes, pageBytes - 1}) {
                SCOPED_TRACE(testing::Message() << (fromPreview ? "preview" : "print") << ", language " << c.language
                                                << ", stopped at " << limit);
                {
                    QFile file(pdf);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write(old);
                }
                answerer.Clear();
                const QStringList before = files();
                print(fromPreview, static_cast<rlim_t>(limit));
                EXPECT_EQ(bytes(), old);
                EXPECT_EQ(files(), before);
                ASSERT_EQ(answerer.Messages().size(), 1U);
                EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::NoIcon);
                const QStringList lines = answerer.Messages()[0].text.split(QLatin1Char('\n'));
                ASSERT_EQ(lines.size(), 2);
                const QStringList around = QString::fromUtf8(c.failure).split(QStringLiteral("%1"));
                EXPECT_TRUE(lines[0].startsWith(around[0] + printFiles)) << lines[0].toStdString();
                EXPECT_TRUE(lines[0].endsWith(QStringLiteral(".pdf") + around[1])) << lines[0].toStdString();
                EXPECT_EQ(lines[1], tooLarge);
            }
        }
        Language = 1;
        answerer.Clear();
        print(fromPreview, RLIM_INFINITY);
        EXPECT_TRUE(answerer.Messages().empty());
        EXPECT_TRUE(PrintedPicture(pdf, noise, fromPreview ? 0.6 : 1.1));
    }
}

// The preview's own page at the zoom it opens with, fitted to its window: the picture's
// one-pixel frame lines and its trace show whole, not only where a sampled pixel hit them.
TEST_F(PictureOutput, ThePreviewShowsTheFrameLinesAndTheTraceAtItsFittedZoom)
{
    Connect();
    frmWave* w = OutputWindow(0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(RefreshOnce(w));
    QTest::mouseClick(w->cmdPreview, Qt::LeftButton);
    QPrintPreviewDialog* preview = ShownPreview();
    ASSERT_NE(preview, nullptr);
    auto* page = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    ASSERT_LT(page->zoomFactor(), 0.6);
    const QImage shown = page->grab().toImage();
    if (const char* folder = std::getenv("VARNELIGHT_SCREENSHOT_FOLDER"))
        shown.save(QString::fromLocal8Bit(folder) + QStringLiteral("/preview_fitted.png"));
    // The picture: where the page is black over 20 pixels both ways (the page's shadow is a
    // dark line only).
    QRect picture;
    for (int y = 0; y + 20 < shown.height(); ++y) {
        for (int x = 0; x + 20 < shown.width(); ++x) {
            if (qGray(shown.pixel(x, y)) < 20 && qGray(shown.pixel(x + 20, y)) < 20 && qGray(shown.pixel(x, y + 20)) < 20)
                picture |= QRect(x, y, 21, 21);
        }
    }
    ASSERT_GT(picture.width(), 100);
    // Each line of the graticule's frame is one pixel of the picture: its left line, in the
    // first tenth of the picture's columns, shows grey over nearly the picture's height.
    int frameLine = 0;
    for (int x = picture.left(); x < picture.left() + picture.width() / 10; ++x) {
        int grey = 0;
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            grey += qGray(shown.pixel(x, y)) > 60 ? 1 : 0;
        frameLine = std::max(frameLine, grey);
    }
    EXPECT_GE(frameLine, picture.height() * 4 / 5);
    // The channel 1 trace's hue shows along the picture's width.
    const QColor trace = QColor::fromRgb(Ch1Colour);
    int traceColumns = 0;
    for (int x = picture.left(); x <= picture.right(); ++x) {
        bool hue = false;
        for (int y = picture.top(); y <= picture.bottom() && !hue; ++y) {
            const QColor c = shown.pixelColor(x, y);
            hue = c.saturation() > 100 && c.value() > 60 && std::abs(c.hue() - trace.hue()) < 20;
        }
        traceColumns += hue ? 1 : 0;
    }
    EXPECT_GE(traceColumns, picture.width() * 3 / 4) << trace.name().toStdString();
}
