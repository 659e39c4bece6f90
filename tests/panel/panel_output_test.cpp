// The virtual panel's export, print and preview of its mirrored screen: what the bitmap
// holds before the first frame and while stopped, a target that cannot be written, and the
// Letter page printed to PDF files and read back.
#include "panel_fixture.h"

#include "common/library_loader.h"
#include "file_dialog_answer.h"
#include "printed_page.h"
#include "unwritable_folder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>

namespace {

class PanelOutputTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        PrintSharedPagesTo(answerer, Path("print.pdf"));
    }

    void TearDown() override
    {
        for (PrintReport* report : {&ReportMemWave, &ReportWave, &ReportRecord, &PanelReport})
            ReleaseReport(*report);
        PanelTest::TearDown();
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // Exports the panel's picture to `path` through the file dialog, noting what the
    // simulator received while the dialog was open.
    void Export(frmV_Panel* panel, const QString& path)
    {
        // Answered from the dialog's own loop: the replace question it may ask is then
        // answered by the answerer's next poll.
        AnswerFileDialogsOnce(answerer, [this, path](const QFileDialog&) {
            receivedDuringDialog = ReceivedTexts().size();
            return path;
        });
        QTest::mouseClick(panel->cmdExport, Qt::LeftButton);
    }

    // The panel stopped after a frame of the simulator's screen `bytes`.
    frmV_Panel* StoppedPanel(const std::string& bytes)
    {
        sim->SetSetting(":LCD:DATA", bytes);
        frmV_Panel* panel = NewPanel();
        if (!RunFrames(1))
            return nullptr;
        QTest::mouseClick(panel->cmdStop, Qt::LeftButton);
        RunUntil([] { return false; }, 300);
        return panel;
    }

    QTemporaryDir folder;
    std::size_t receivedDuringDialog = 0;
};

TEST_F(PanelOutputTest, ExportsTheBackgroundBeforeTheFirstFrameAndTheShownFrameWhileStopped)
{
    Connect();
    frmV_Panel* panel = NewPanel();
    const QColor background = panel->palette().color(QPalette::Window);
    // The first frame is due 10 ms after the load; the export holds it back.
    Export(panel, Path("first.bmp"));
    EXPECT_EQ(answerer.DialogsSeen(), 1);
    EXPECT_EQ(receivedDuringDialog, 0u);
    EXPECT_TRUE(ReceivedTexts().empty());
    QImage first(Path("first.bmp"));
    ASSERT_EQ(first.size(), QSize(320, 234));
    first = first.convertToFormat(QImage::Format_RGB32);
    QImage plain(first.size(), QImage::Format_RGB32);
    plain.fill(background);
    EXPECT_EQ(first, plain);

    // The mirror then runs; stopped, the export saves the frame it shows.
    ASSERT_TRUE(RunFrames(1));
    QTest::mouseClick(panel->cmdStop, Qt::LeftButton);
    RunUntil([] { return false; }, 300);
    const QImage shown = panel->PanelWavePic->Picture;
    answerer.Clear();
    Export(panel, Path("stopped.bmp"));
    EXPECT_EQ(QImage(Path("stopped.bmp")).convertToFormat(QImage::Format_RGB32), shown);
    EXPECT_NE(shown, plain);
    QFile file(Path("stopped.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(PanelOutputTest, AnExportThatCannotBeWrittenSaysSoAndKeepsTheOldFile)
{
    Connect();
    frmV_Panel* panel = StoppedPanel(std::string(ScreenPixelCount, '\x38'));
    ASSERT_NE(panel, nullptr);
    QDir().mkpath(Path("locked"));
    const QString path = Path("locked/old.bmp");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    UnwritableFolder locked(Path("locked"));
    if (!locked.Active())
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    // Replacing is asked about first.
    answerer.QueueAnswers({QMessageBox::Yes});
    Export(panel, path);
    ASSERT_EQ(answerer.Messages().size(), 2u);
    EXPECT_EQ(answerer.Messages()[1].icon, QMessageBox::Critical);
    EXPECT_FALSE(answerer.Messages()[1].text.isEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old picture"));
    // The keys and the panel go on.
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(PanelOutputTest, PrintsAndPreviewsThePictureWhereTheLetterPageHasIt)
{
    Connect();
    frmV_Panel* panel = StoppedPanel(std::string(ScreenPixelCount, '\0'));
    ASSERT_NE(panel, nullptr);
    constexpr int Dpi = 100;
    struct Case {
        FlatButton* button;
        double left;
    };
    for (const Case c : {Case{panel->cmdPrint, 1.1}, Case{panel->cmdPreview, 0.6}}) {
        QString pdf = Path("print.pdf");
        QTest::mouseClick(c.button, Qt::LeftButton);
        if (c.button == panel->cmdPreview) {
            QPrintPreviewDialog* preview = ShownPreview();
            ASSERT_NE(preview, nullptr);
            // The preview belongs to the panel, which the main frame's modal loop leaves usable.
            EXPECT_EQ(preview->parentWidget(), panel);
            EXPECT_FALSE(preview->isModal());
            EXPECT_EQ(PanelReport.Preview, preview);
            pdf = Path("preview.pdf");
            PrintPreviewTo(*preview, pdf);
        }
        EXPECT_TRUE(PictureOnPage(pdf, c.left, Dpi));
    }
    EXPECT_TRUE(answerer.Messages().empty());
    // The print picture went through the print layer's own file, not one in the program's folder.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ProgramFolder()) + QStringLiteral("/$Print.bmp")));

    // The preview goes with the panel.
    const QPointer<QPrintPreviewDialog> preview(ShownPreview());
    ASSERT_TRUE(preview);
    panel->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(preview && preview->isVisible());
    EXPECT_FALSE(PanelReport.Preview);
}

TEST_F(PanelOutputTest, APrintHereReleasesTheOtherWindowsPreviews)
{
    Connect();
    frmV_Panel* panel = StoppedPanel(std::string(ScreenPixelCount, '\0'));
    ASSERT_NE(panel, nullptr);
    QImage picture(350, 250, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (PrintReport* report : {&ReportMemWave, &ReportWave, &ReportRecord}) {
        PrintPicture(nullptr, picture, *report, PrintCommand::Preview);
        ASSERT_TRUE(report->Preview);
    }
    // One report at a time holds a preview: the last one made.
    ASSERT_TRUE(ReportRecord.Preview && ReportRecord.Preview->isVisible());
    const QPointer<QPrintPreviewDialog> recordPreview(ReportRecord.Preview);
    QTest::mouseClick(panel->cmdPrint, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const PrintReport* report : {&ReportMemWave, &ReportWave, &ReportRecord, &PanelReport})
        EXPECT_FALSE(report->Preview);
    EXPECT_FALSE(recordPreview && recordPreview->isVisible());
    EXPECT_TRUE(answerer.Messages().empty());
}

} // namespace
