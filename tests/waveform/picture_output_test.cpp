// The waveform window's picture output: the bitmap export through the file dialog, and the
// print and preview on a Letter page, printed to PDF files and read back as pictures.
#include "wave_window_fixture.h"

#include "printed_page.h"
#include "unwritable_folder.h"
#include "waveform/picture_output.h"
#include "waveform/wave_window_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <optional>

class PictureOutput : public WaveWindowTest {
protected:
    void SetUp() override
    {
        WaveWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        PrintSharedPagesTo(Path("print.pdf"));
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
    void AnswerFileDialog(std::optional<QString> path)
    {
        answerer.SetDialogHandler([this, path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (files == nullptr) {
                dialog->reject();
                return;
            }
            dialogTitle = files->windowTitle();
            dialogFilters = files->nameFilters();
            if (!path || dialogsAnswered++ > 0) {
                files->reject();
                return;
            }
            files->selectFile(*path);
            // Accepted from the dialog's own loop: the replace question it may ask is then
            // answered by the answerer's next poll.
            QTimer::singleShot(0, files, [files] { static_cast<QDialog*>(files)->accept(); });
        });
    }

    QTemporaryDir folder;
    QString dialogTitle;
    QStringList dialogFilters;
    int dialogsAnswered = 0;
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
    dialogsAnswered = 0;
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
        if (preview)
            EXPECT_FALSE(ShownPreview()->isModal());
        QRect placed;
        EXPECT_EQ(LetterPlacementFaults(page, c.left, Dpi, placed), QString());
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
    PrintSharedPagesTo(Path("missing/print.pdf"));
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
