// The cursors of a waveform window under the mouse: grabbing, dragging, the clamps, the split
// screen, the pointer, and the positions following the picture's size, all read back from
// the dotted lines in the window's picture.
#include "wave_window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include <algorithm>
#include <vector>

namespace {

constexpr QRgb CursorPen = qRgb(230, 200, 150);

// The dotted lines of one direction: the columns (X cursors) whose pixels in rows [from, to],
// or the rows (Y cursors) whose pixels in columns [from, to], are a third or more of the
// cursor pen. Markers and the lines of the other direction stay below that.
std::vector<int> PenLines(const QImage& picture, bool columns, int from, int to)
{
    std::vector<int> lines;
    const int count = columns ? picture.width() : picture.height();
    for (int line = 0; line < count; ++line) {
        int pen = 0;
        for (int along = from; along <= to; ++along)
            pen += (columns ? picture.pixel(line, along) : picture.pixel(along, line)) == CursorPen ? 1 : 0;
        if (pen * 3 >= to - from)
            lines.push_back(line);
    }
    return lines;
}

std::vector<int> XLines(const QImage& picture, int top, int bottom) { return PenLines(picture, true, top, bottom); }
std::vector<int> YLines(const QImage& picture, int left, int right) { return PenLines(picture, false, left, right); }

// At zoom 1: the trace area runs from 25 to R = 325 across and B = 225 down, split at M = 125.
std::vector<int> WholeXLines(const frmWave* w) { return XLines(w->WavePic->Picture, 35, 215); }
std::vector<int> UpperXLines(const frmWave* w) { return XLines(w->WavePic->Picture, 35, 115); }
std::vector<int> LowerXLines(const frmWave* w) { return XLines(w->WavePic->Picture, 135, 215); }
std::vector<int> AllYLines(const frmWave* w) { return YLines(w->WavePic->Picture, 35, 315); }

bool Holds(const std::vector<int>& lines, int at)
{
    return std::find(lines.begin(), lines.end(), at) != lines.end();
}

void Press(frmWave* w, QPoint at) { QTest::mousePress(w->WavePic, Qt::LeftButton, {}, at); }
void Move(frmWave* w, QPoint to) { QTest::mouseMove(w->WavePic, to); }
void Release(frmWave* w, QPoint at) { QTest::mouseRelease(w->WavePic, Qt::LeftButton, {}, at); }

void Drag(frmWave* w, QPoint from, QPoint to)
{
    Press(w, from);
    Move(w, to);
    Release(w, to);
}

} // namespace

class WaveCursorWindow : public WaveWindowTest {
protected:
    // A window at zoom 100% with both cursor pairs on, over a record without data, so that
    // nothing but the graticule lies under the cursors.
    frmWave* CursorWindow(bool split = false, bool bestFit = false)
    {
        frmWave* w = AddWindow();
        if (w == nullptr)
            return nullptr;
        WaveWindowRecord& record = WaveWin[w->Slot()];
        record.SplitScreen = split;
        record.GridOn = false;
        if (!bestFit) {
            w->BestFitChk->click();
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(w->ZoomCombo, Qt::Key_Up);
        }
        w->ChkCursorX->click();
        w->ChkCursorY->click();
        return w;
    }
};

TEST_F(WaveCursorWindow, GrabsOnlyWithinThreePixelsAcrossTheLine)
{
    struct Case {
        bool xCursor;
        int offset;
        bool grabbed;
    };
    for (const Case c : {Case{true, 2, true}, Case{true, -2, true}, Case{true, 3, false}, Case{false, 2, true},
                         Case{false, -3, false}}) {
        frmWave* w = CursorWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_DOUBLE_EQ(w->ZoomFactor, 1.0);
        const std::vector<int> xs = WholeXLines(w);
        const std::vector<int> ys = AllYLines(w);
        ASSERT_EQ(xs.size(), 2U);
        ASSERT_EQ(ys.size(), 2U);
        // The cursors first to whole pixels, where the distances are exact.
        Drag(w, QPoint(xs[1], 150), QPoint(250, 150));
        Drag(w, QPoint(xs[0], 150), QPoint(100, 150));
        Drag(w, QPoint(150, ys[1]), QPoint(150, 200));
        Drag(w, QPoint(150, ys[0]), QPoint(150, 100));
        ASSERT_EQ(WholeXLines(w), (std::vector<int>{100, 250}));
        ASSERT_EQ(AllYLines(w), (std::vector<int>{100, 200}));
        if (c.xCursor) {
            Drag(w, QPoint(100 + c.offset, 150), QPoint(200, 150));
            EXPECT_EQ(Holds(WholeXLines(w), 200), c.grabbed) << c.offset;
            EXPECT_EQ(Holds(WholeXLines(w), 100), !c.grabbed) << c.offset;
        } else {
            Drag(w, QPoint(150, 100 + c.offset), QPoint(150, 150));
            EXPECT_EQ(Holds(AllYLines(w), 150), c.grabbed) << c.offset;
        }
        EXPECT_EQ(AllYLines(w).size(), 2U);
        delete SubWindow(w);
    }
}

TEST_F(WaveCursorWindow, GivesATieToX1AndMovesOnlyTheXCursorAtACrossing)
{
    frmWave* w = CursorWindow();
    ASSERT_NE(w, nullptr);
    const int x1 = WholeXLines(w).at(0);
    const int x2 = WholeXLines(w).at(1);
    const int y1 = AllYLines(w).at(0);
    // X2 next to X1: a press between them takes X1.
    Drag(w, QPoint(x2, 150), QPoint(x1 + 4, 150));
    Drag(w, QPoint(x1 + 2, 150), QPoint(200, 150));
    EXPECT_EQ(WholeXLines(w), (std::vector<int>{x1 + 4, 200}));

    // A press where X1 and Y1 cross grabs both; the move takes only the X cursor, and Y1
    // stays put until the release.
    Press(w, QPoint(200, y1));
    Move(w, QPoint(250, 150));
    EXPECT_EQ(WholeXLines(w), (std::vector<int>{x1 + 4, 250}));
    EXPECT_TRUE(Holds(AllYLines(w), y1));
    Release(w, QPoint(250, 150));
    Move(w, QPoint(120, 100));
    EXPECT_EQ(WholeXLines(w), (std::vector<int>{x1 + 4, 250}));
}

TEST_F(WaveCursorWindow, StopsDragsAtTheTraceAreaAndKeepsTheStoppedPlace)
{
    frmWave* w = CursorWindow();
    ASSERT_NE(w, nullptr);
    const int x1 = WholeXLines(w).at(0);
    Drag(w, QPoint(x1, 150), QPoint(-40, 150));
    EXPECT_TRUE(Holds(WholeXLines(w), 27));
    // Stored at 27, not at -40: a press 2 pixels off takes it again, up to R - 2.
    Drag(w, QPoint(29, 150), QPoint(600, 150));
    EXPECT_TRUE(Holds(WholeXLines(w), 323));
    Drag(w, QPoint(321, 150), QPoint(100, 150));
    EXPECT_TRUE(Holds(WholeXLines(w), 100));

    const int y1 = AllYLines(w).at(0);
    Drag(w, QPoint(150, y1), QPoint(150, -30));
    EXPECT_TRUE(Holds(AllYLines(w), 27));
    Drag(w, QPoint(150, 28), QPoint(150, 400));
    EXPECT_TRUE(Holds(AllYLines(w), 223));
}

TEST_F(WaveCursorWindow, KeepsEachHalfsCursorsInTheirHalfOfASplitScreen)
{
    frmWave* w = CursorWindow(true);
    ASSERT_NE(w, nullptr);
    const std::vector<int> upperX = UpperXLines(w);
    const std::vector<int> lowerX = LowerXLines(w);
    ASSERT_EQ(upperX.size(), 2U);
    ASSERT_EQ(lowerX.size(), 2U);
    const std::vector<int> ys = AllYLines(w);
    ASSERT_EQ(ys.size(), 4U);
    // Upper pair above the middle line at 125, lower pair below it.
    EXPECT_LT(ys[1], 125);
    EXPECT_GT(ys[2], 125);

    Drag(w, QPoint(150, ys[0]), QPoint(150, 200));
    EXPECT_TRUE(Holds(AllYLines(w), 123));
    Drag(w, QPoint(150, ys[2]), QPoint(150, 40));
    EXPECT_TRUE(Holds(AllYLines(w), 127));

    // Above the middle line a press at a lower X cursor's place grabs nothing.
    Drag(w, QPoint(lowerX[0], 60), QPoint(200, 60));
    EXPECT_EQ(UpperXLines(w), upperX);
    EXPECT_EQ(LowerXLines(w), lowerX);
    // Below it, the same press takes the lower cursor only.
    Drag(w, QPoint(lowerX[0], 180), QPoint(200, 180));
    EXPECT_EQ(UpperXLines(w), upperX);
    EXPECT_TRUE(Holds(LowerXLines(w), 200));
}

TEST_F(WaveCursorWindow, ShowsWhatAPressWouldGrabByThePicturesPointer)
{
    frmWave* w = CursorWindow();
    ASSERT_NE(w, nullptr);
    const int x1 = WholeXLines(w).at(0);
    const int y1 = AllYLines(w).at(0);
    struct Hover {
        QPoint at;
        Qt::CursorShape shape;
    };
    // The lower X1's place (79) means nothing on a whole screen.
    for (const Hover& h : {Hover{{x1 + 1, 150}, Qt::SizeHorCursor}, Hover{{79, 150}, Qt::ArrowCursor},
                           Hover{{150, y1 - 1}, Qt::SizeVerCursor}, Hover{{x1, 10}, Qt::ArrowCursor}}) {
        Move(w, h.at);
        EXPECT_EQ(w->WavePic->cursor().shape(), h.shape) << h.at.x() << "," << h.at.y();
        EXPECT_FALSE(QGuiApplication::overrideCursor());
    }
    w->ChkCursorX->click();
    w->ChkCursorY->click();
    Move(w, QPoint(x1, 150));
    EXPECT_EQ(w->WavePic->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(WholeXLines(w).empty());
}

TEST_F(WaveCursorWindow, LabelsTheCursorAndOutputControlsInEitherLanguage)
{
    frmWave* w = CursorWindow();
    ASSERT_NE(w, nullptr);
    struct Texts {
        int language;
        const char16_t* captions[7];
        const char16_t* tips[3];
    };
    const Texts tables[] = {
        {0, {u"光标", u"光标X", u"光标Y", u"输出", u"导出 .", u"打印 .", u"         预览 ."}, {u"输出", u"打印", u"打印预览"}},
        {1, {u"Cursor", u"CursorX", u"CursorY", u"Output", u"Export", u"Print", u"     Preview"},
         {u"Output", u"Print", u"Print Preview"}},
    };
    for (const Texts& t : tables) {
        LoadWaveLanguage(w->Slot(), t.language);
        const QString captions[] = {w->FrameCursor->title(), w->ChkCursorX->text(), w->ChkCursorY->text(),
                                    w->FrameOutput->title(), w->cmdExport->text(), w->cmdPrint->text(),
                                    w->cmdPreview->text()};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(captions[i], QString::fromUtf16(t.captions[i])) << t.language << " " << i;
        const QString tips[] = {w->cmdExport->toolTip(), w->cmdPrint->toolTip(), w->cmdPreview->toolTip()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tips[i], QString::fromUtf16(t.tips[i])) << t.language << " " << i;
    }
    // Another language leaves them as they are.
    LoadWaveLanguage(w->Slot(), 2);
    EXPECT_EQ(w->ChkCursorX->text(), QStringLiteral("CursorX"));
}

TEST_F(WaveCursorWindow, MovesTheCursorsWithItsOwnPictureOnly)
{
    frmWave* fitted = CursorWindow(false, true);
    frmWave* fixed = CursorWindow();
    ASSERT_NE(fitted, nullptr);
    ASSERT_NE(fixed, nullptr);
    const std::vector<int> before = WholeXLines(fixed);
    SubWindow(fitted)->resize(400, 300);
    fixed->GridCheck->click();
    EXPECT_EQ(WholeXLines(fixed), before);

    // A zoom of 125% keeps each cursor at its place in the trace area.
    QTest::keyClick(fixed->ZoomCombo, Qt::Key_Down);
    ASSERT_DOUBLE_EQ(fixed->ZoomFactor, 1.25);
    const std::vector<int> zoomed = XLines(fixed->WavePic->Picture, 40, 270);
    ASSERT_EQ(zoomed.size(), 2U);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(zoomed[i], 25 + (before[i] - 25) * 1.25, 1) << i;
}
