// The frame picture handed out: the bitmap at the on-screen size, a replay paused by it; print
// and preview at 700 x 500 on the Letter page, printed to PDF files and read back; nothing for
// a window that never replayed; the preview released with the window. Also pictures of a
// replaying window in both modes and languages, and of a printed page, for a person to look at.
#include "replay_fixture.h"

#include "common/interface_texts.h"
#include "file_dialog_answer.h"
#include "printed_page.h"
#include "replay/replay_window_texts.h"

#include <QDir>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

// The box around the page's dark pixels within `area`, and whether anything on it has colour.
struct Ink {
    QRect dark;
    int coloured = 0;
};
Ink InkOf(const QImage& page, const QRect& area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (qGray(c.rgb()) < 100)
                ink.dark |= QRect(x, y, 1, 1);
            ink.coloured += c.saturation() > 60 ? 1 : 0;
        }
    }
    return ink;
}

} // namespace

class ReplayOutput : public ReplayWindowTest {
protected:
    void SetUp() override
    {
        ReplayWindowTest::SetUp();
        PrintSharedPagesTo(answerer, folder.filePath(QStringLiteral("print.pdf")));
    }

    frmRecordPlay* ReplayingAt(int frame)
    {
        frmRecordPlay* w = AddWindow();
        if (w == nullptr)
            return nullptr;
        Open(w, WriteRecord(QStringLiteral("r.rcd"), 120));
        w->SliderFrame->setValue(frame);
        return w;
    }
};

TEST_F(ReplayOutput, ABitmapPausesTheReplayAndHoldsTheFrameAtItsOnScreenSize)
{
    frmRecordPlay* w = ReplayingAt(9);
    ASSERT_NE(w, nullptr);
    const QString path = folder.filePath(QStringLiteral("frame.bmp"));
    QString title;
    answerer.SetDialogHandler([&](QDialog* dialog) {
        title = dialog->windowTitle();
        AnswerFileDialogWith(*qobject_cast<QFileDialog*>(dialog), path);
    });
    QTest::mouseClick(w->FlatBttn1, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Export File"));
    EXPECT_EQ(RecordOf(w).Status, ReplayPaused);
    EXPECT_EQ(RecordOf(w).CurrentFrame, 9);
    EXPECT_FALSE(w->TimerInterval.isActive());
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(506, 339));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), w->RecordWavePic->Picture);
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(ReplayOutput, AWindowThatNeverReplayedPrintsNothing)
{
    frmRecordPlay* w = AddWindow();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->FlatBttn2, Qt::LeftButton);
    QTest::mouseClick(w->FlatBttn3, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("print.pdf"))));
    EXPECT_EQ(ShownPreviews(), 0);
    EXPECT_TRUE(QDir::temp().entryList({QStringLiteral("Varnelight-print-*")}).isEmpty());
    EXPECT_TRUE(answerer.Messages().empty());
}

TEST_F(ReplayOutput, PrintsFrameSeventeenInMonoAtThePrintSizeAndComesBackPaused)
{
    frmRecordPlay* w = ReplayingAt(17);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->FlatBttn5, Qt::LeftButton);
    const QImage shown = w->RecordWavePic->Picture;
    QTest::mouseClick(w->FlatBttn2, Qt::LeftButton);
    EXPECT_TRUE(answerer.Messages().empty());
    const ReplayWindowState& r = RecordOf(w);
    EXPECT_EQ(r.Status, ReplayPaused);
    EXPECT_EQ(r.CurrentFrame, 17);
    EXPECT_EQ(w->RecordWavePic->Picture, shown);

    constexpr int Dpi = 100;
    const QImage page = RenderedPage(folder.filePath(QStringLiteral("print.pdf")), Dpi);
    ASSERT_FALSE(page.isNull()) << "pdftoppm could not render the print";
    page.save(QStringLiteral("/tmp/replay_print_page.png"));
    // The picture's place on the page: 7.28 x 5.2 inches, 1.1 from the left, 2.0 from the top.
    const QRect placed(110, 200, 728, 520);
    const Ink ink = InkOf(page, placed);
    EXPECT_EQ(ink.coloured, 0);
    EXPECT_EQ(InkOf(page, QRect(0, 0, page.width(), 190)).dark, QRect());
    // Black on white: the border's right edge at x = 674 of the 700 pixels, the ground arrow
    // from x = 6, the text line down to y = 495 of 500.
    const double scale = 728.0 / 700;
    EXPECT_NEAR(ink.dark.right(), placed.left() + 675 * scale, 3);
    EXPECT_NEAR(ink.dark.left(), placed.left() + 6 * scale, 3);
    EXPECT_GT(ink.dark.bottom(), placed.top() + 481 * scale);
    EXPECT_LT(ink.dark.bottom(), placed.top() + 500 * scale);
}

TEST_F(ReplayOutput, ClosingTheWindowReleasesItsPreview)
{
    frmRecordPlay* w = ReplayingAt(3);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->FlatBttn3, Qt::LeftButton);
    EXPECT_EQ(ShownPreviews(), 1);
    EXPECT_EQ(RecordOf(w).Status, ReplayPaused);
    w->parentWidget()->close();
    EXPECT_EQ(ShownPreviews(), 0);
    EXPECT_TRUE(ReportRecord.Preview.isNull());
}

TEST_F(ReplayOutput, PicturesOfAReplayingWindowInBothModesAndLanguages)
{
    frmRecordPlay* w = ReplayingAt(17);
    ASSERT_NE(w, nullptr);
    auto* child = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(child, nullptr);
    for (const int language : {1, 0}) {
        Language = language;
        LoadMessageTexts(language);
        LoadAllRecordPlayLanguage(language);
        for (const bool colour : {true, false}) {
            QTest::mouseClick(colour ? w->FlatBttn4 : w->FlatBttn5, Qt::LeftButton);
            w->TimerInterval_Timer();
            const QString name = QStringLiteral("/tmp/replay_window_%1_%2.png")
                                     .arg(language == 1 ? QStringLiteral("en") : QStringLiteral("zh"))
                                     .arg(colour ? QStringLiteral("colour") : QStringLiteral("mono"));
            EXPECT_TRUE(child->grab().save(name));
        }
        EXPECT_EQ(RecordOf(w).Message, language == 1 ? QStringLiteral("Replaying") : QStringLiteral("正在回放"));
        // A new window beside it, with the open prompt.
        frmRecordPlay* fresh = AddWindow();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(RecordOf(fresh).Message, ReplayPrompt(language));
        EXPECT_TRUE(fresh->parentWidget()->grab().save(
            QStringLiteral("/tmp/replay_window_%1_new.png").arg(language == 1 ? QStringLiteral("en") : QStringLiteral("zh"))));
    }
}
