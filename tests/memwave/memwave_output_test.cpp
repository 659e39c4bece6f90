// The memory-waveform window's picture output: the bitmap at the window's zoom, print and
// preview from the 700 x 500 picture on a Letter page (printed to PDF files and read back),
// the window as it was afterwards, the preview on the chosen orientation, previews closed by
// the next print, and the failures.
#include "memwave_output_fixture.h"

#include "common/page_printer.h"
#include "page_setup_answer.h"
#include "printed_page.h"
#include "unwritable_folder.h"
#include "waveform/picture_output.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdlib>

// Fixture whose shared page printer writes to print.pdf in a temporary folder, so that each test
// can read back what was printed. The folder belongs to this class, so it goes before the base
// class's members do, and its files go with it.
class MemWaveOutput : public MemWaveWindowTest {
protected:
    void SetUp() override
    {
        MemWaveWindowTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a path
        // without a folder.
        ASSERT_TRUE(folder.isValid());
        PrintSharedPagesTo(answerer, Path("print.pdf"));
    }

    void TearDown() override
    {
        // The report is released first, while the frame and the windows still stand; the base then
        // closes the windows and frees the frame.
        ReleaseReport(ReportMemWave);
        MemWaveWindowTest::TearDown();
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // A window with both channels of a small file and both cursor pairs shown.
    frmOpenWaveform* OutputWindow(int slot, const QString& zoom)
    {
        frmOpenWaveform* w = OpenWindow(slot, zoom);
        WfmContent content;
        content.ch2 = true;
        // CH2 is a square wave with a period of 200 samples: samples 0 to 99 give 175, 100 to 199
        // give 75. CH1 stays flat at the default 125, so the two traces differ.
        content.ch2Sample = [](std::int32_t i) { return static_cast<std::uint8_t>(i / 100 % 2 ? 75 : 175); };
        // A window that did not open and a file that did not load both end as null, which the
        // callers must check before using the window.
        if (w == nullptr || !Load(w, content))
            return nullptr;
        w->ChkCursorX->click();
        w->ChkCursorY->click();
        return w;
    }

    QTemporaryDir folder;
};

TEST_F(MemWaveOutput, SavesTheBitmapAtTheWindowsZoom)
{
    frmOpenWaveform* w = OutputWindow(0, QStringLiteral("300%"));
    ASSERT_NE(w, nullptr);
    // The answer is arranged before the click, because the dialog opens while the click is being
    // handled.
    AnswerFileDialogs(Path("wave.bmp"));
    QTest::mouseClick(w->FlatBttn4, Qt::LeftButton);
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("Export File")});
    EXPECT_EQ(dialogFilters, QStringList{QStringLiteral("BitMap Files (*.bmp)")});
    QFile file(Path("wave.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A BMP file begins with these two bytes, so this checks the format written and not just the
    // file's name.
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    const QImage written(Path("wave.bmp"));
    // The picture is 350 x 250 at zoom 1, so 300% gives 1050 x 750.
    EXPECT_EQ(written.size(), QSize(1050, 750));
    // QImage's comparison fails on differing formats even when the pixels agree, so both sides are
    // brought to one format first.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), w->MemoryWavePic->Picture.convertToFormat(QImage::Format_RGB32));
    written.save(QStringLiteral("/tmp/memwave_bitmap_zoom3.png"));
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(MemWaveOutput, PrintsTheSevenHundredByFiveHundredPictureWhereTheLetterPageHasItAndComesBack)
{
    frmOpenWaveform* w = OutputWindow(0, QStringLiteral("100%"));
    ASSERT_NE(w, nullptr);
    w->CursorX1 = 50;
    w->CursorX2 = 295;
    // Setting the cursor fields does not draw them; this redraw puts them in the picture kept
    // below for comparison.
    w->RedrawMemoryView();
    const QImage shown = w->MemoryWavePic->Picture;
    const QSize shownSize = w->MemoryWavePic->size();
    constexpr int Dpi = 100;

    struct Case {
        PrintCommand command;
        double left;
    };
    for (const Case c : {Case{PrintCommand::Print, 1.1}, Case{PrintCommand::Preview, 0.6}}) {
        const bool preview = c.command == PrintCommand::Preview;
        // Each command has its own file, so the preview pass cannot pass on the page left by the
        // print pass.
        const QString pdf = Path(preview ? "preview.pdf" : "print.pdf");
        const QImage page = PrintedPage(preview ? w->cmdPreview : w->cmdPrint, preview, pdf, Dpi);
        ASSERT_FALSE(page.isNull()) << "no page rendered from " << pdf.toStdString();
        if (!preview)
            page.save(QStringLiteral("/tmp/memwave_printed_page.png"));
        QRect placed;
        // This call also fills in where the picture lies on the page, so it must come before the
        // column search that uses that rectangle.
        EXPECT_EQ(PagePlacementFaults(page, c.left, Dpi, placed), QString());
        // X1 where the 700-pixel picture has it once scaled: 75, not 50 of a 350-pixel one.
        const int pageX1 = PenColumn(page, QRect(placed.left() + 30, placed.top() + 100, 150, 300));
        // 700 picture pixels span 7.28 inches, or 728 page pixels at 100 dpi, so column 75 falls
        // 78 pixels in. A 350-pixel picture stretched to the same width would put column 50 at
        // 104, well outside the tolerance. X2, at column 565 when doubled, falls near 588, beyond
        // the searched band of 30 to 180.
        EXPECT_NEAR(pageX1, placed.left() + 75 * 7.28 * Dpi / 700, 2);
        // The window keeps its zoom, its picture and its cursors.
        EXPECT_DOUBLE_EQ(w->ZoomFactor, 1.0);
        EXPECT_EQ(w->MemoryWavePic->size(), shownSize);
        EXPECT_NEAR(w->CursorX1, 50, 1e-9);
        EXPECT_EQ(w->MemoryWavePic->Picture, shown);
    }
    EXPECT_TRUE(answerer.Messages().empty());
}

// The preview opens on the page set-up's orientation with its button pressed; its Portrait and
// Landscape buttons turn the page it shows, and leave the choice for the next print alone.
TEST_F(MemWaveOutput, ThePreviewOpensOnTheChosenOrientationAndItsButtonsTurnThePage)
{
    frmOpenWaveform* w = OutputWindow(0, QStringLiteral("100%"));
    ASSERT_NE(w, nullptr);
    // Landscape is not QPrinter's default, so a preview that ignored the page set-up would open
    // upright and fail below.
    const PageSetupShown chosen = AnswerPageSetup(
        answerer, {.pdf = Path("print.pdf"), .paper = QPageSize::A4, .orientation = QPageLayout::Landscape},
        [] { ShowPageSetup(nullptr); });
    ASSERT_TRUE(chosen.answered);
    QTest::mouseClick(w->cmdPreview, Qt::LeftButton);
    QPrintPreviewDialog* preview = ShownPreview();
    ASSERT_NE(preview, nullptr);
    QAbstractButton* portrait = PreviewOrientationButton(*preview, QPageLayout::Portrait);
    QAbstractButton* landscape = PreviewOrientationButton(*preview, QPageLayout::Landscape);
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(landscape, nullptr);
    EXPECT_TRUE(landscape->isChecked());
    EXPECT_FALSE(portrait->isChecked());
    // The pictures are saved on request only; inside this block the name folder means the
    // environment's path and hides the fixture's temporary folder.
    if (const char* folder = std::getenv("VARNELIGHT_SCREENSHOT_FOLDER")) {
        preview->resize(900, 700);
        QCoreApplication::processEvents();
        preview->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/preview_landscape.png"));
    }

    // QPageSize gives the upright size, about 8.27 x 11.69 inches; the landscape case swaps the
    // two.
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    const struct {
        QAbstractButton* button;
        const char* pdf;
        QSizeF paper;
    } presses[] = {{portrait, "upright.pdf", a4}, {landscape, "landscape.pdf", a4.transposed()}};
    // Portrait comes first because the preview opened on landscape: in this order both presses
    // have to turn the page.
    for (const auto& press : presses) {
        QTest::mouseClick(press.button, Qt::LeftButton);
        EXPECT_TRUE(press.button->isChecked()) << press.pdf;
        PrintPreviewTo(*preview, Path(press.pdf));
        EXPECT_TRUE(PictureOnPage(Path(press.pdf), 0.6, 100, press.paper)) << press.pdf;
    }
    // The loop ended on landscape, which is also the page set-up's choice. Turning the preview
    // upright makes the two differ, so the next check can tell whether the button changed the
    // shared printer.
    QTest::mouseClick(portrait, Qt::LeftButton);
    EXPECT_EQ(SharedPagePrinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(MemWaveOutput, APrintInAnotherWindowClosesThePreview)
{
    frmOpenWaveform* first = OutputWindow(0, QStringLiteral("100%"));
    frmOpenWaveform* second = OutputWindow(1, QStringLiteral("200%"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(first->cmdPreview, Qt::LeftButton);
    EXPECT_EQ(ShownPreviews(), 1);
    QTest::mouseClick(second->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(ShownPreviews(), 0);
    // The file shows that the second window did print, and did not merely close the other one's
    // preview.
    EXPECT_TRUE(QFile::exists(Path("print.pdf")));
}

TEST_F(MemWaveOutput, AFailedPrintShowsOnePlainBoxAndAFailedPreviewNone)
{
    frmOpenWaveform* w = OutputWindow(0, QStringLiteral("100%"));
    ASSERT_NE(w, nullptr);
    // The folder of the file chosen in the Page Setup has gone since.
    QDir().mkpath(Path("missing"));
    PrintSharedPagesTo(answerer, Path("missing/print.pdf"));
    // The folder has to exist while the file is being chosen and be gone by the time the print
    // starts.
    QDir(Path("missing")).removeRecursively();
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    ASSERT_EQ(answerer.Messages().size(), 1U);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(answerer.Messages()[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(answerer.Messages()[0].text.contains(QStringLiteral("print.pdf")));
    EXPECT_DOUBLE_EQ(w->ZoomFactor, 1.0);

    // Forgets the print's box, so that the check at the end speaks for the preview alone.
    answerer.Clear();
    QTest::mouseClick(w->cmdPreview, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(MemWaveOutput, APrintFileThatCannotBeWrittenPrintsNothingAfterItsBox)
{
    frmOpenWaveform* w = OutputWindow(0, QStringLiteral("100%"));
    ASSERT_NE(w, nullptr);
    QDir().mkpath(Path("temp"));
    UnwritableFolder locked(Path("temp"));
    if (!locked.Active())
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // On Unix Qt takes its temporary folder from TMPDIR, so temporary files made during the print
    // are directed to the locked folder.
    qputenv("TMPDIR", Path("temp").toLocal8Bit());
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    // Done before the assertions: a failed ASSERT leaves the test at once, and later tests would
    // inherit the locked folder.
    qputenv("TMPDIR", oldTemp);
    ASSERT_FALSE(answerer.Messages().empty());
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Critical);
    // print.pdf would go to the parent folder, which is not the locked one, so its absence shows
    // that the print stopped.
    EXPECT_FALSE(QFile::exists(Path("print.pdf")));
    EXPECT_DOUBLE_EQ(w->ZoomFactor, 1.0);
}

TEST_F(MemWaveOutput, ABitmapThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
    frmOpenWaveform* w = OutputWindow(0, QStringLiteral("100%"));
    ASSERT_NE(w, nullptr);
    QDir().mkpath(Path("locked"));
    const QString path = Path("locked/old.bmp");
    {
        // The inner block closes the file, which flushes its text to disk before the folder is
        // locked.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    UnwritableFolder locked(Path("locked"));
    if (!locked.Active())
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    AnswerFileDialogs(path);
    QTest::mouseClick(w->FlatBttn4, Qt::LeftButton);
    // The replace question, then the failure with the system's reason.
    ASSERT_EQ(answerer.Messages().size(), 2U);
    EXPECT_TRUE(answerer.Messages()[0].text.contains(QStringLiteral("old.bmp")));
    EXPECT_EQ(answerer.Messages()[1].icon, QMessageBox::Critical);
    EXPECT_FALSE(answerer.Messages()[1].text.isEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // A save that emptied the old file before failing would be caught here.
    EXPECT_EQ(old.readAll(), QByteArray("old picture"));
}
