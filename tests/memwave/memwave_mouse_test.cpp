// The mouse on the memory-waveform picture, with Qt Test's mouse on an offscreen window:
// which cursor a press grabs, where a dragged cursor, trace or LA line ends, the stale hover
// flags a press must not trust, and the horizontal cursors between one screen and two halves.
#include "memwave_output_fixture.h"

#include "memwave/memwave_cursors.h"

#include <QCheckBox>

namespace {

void Press(frmOpenWaveform* w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(w->MemoryWavePic, button, {}, at);
}

void Move(frmOpenWaveform* w, QPoint to)
{
    QTest::mouseMove(w->MemoryWavePic, to);
}

void Release(frmOpenWaveform* w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(w->MemoryWavePic, button, {}, at);
}

void Drag(frmOpenWaveform* w, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    Move(w, from);
    Press(w, from, button);
    Move(w, to);
    Release(w, to, button);
}

// A two-channel ALTERNATION file: CH1 on row 100 of the upper half (y 75), CH2 of the lower
// half (y 175), at zoom 1.
WfmContent AlternationFile()
{
    WfmContent content;
    content.alternation = true;
    content.ch2 = true;
    return content;
}

} // namespace

class MemWaveMouse : public MemWaveWindowTest {};

TEST_F(MemWaveMouse, CursorOneWinsAndThreePixelsAwayIsNotNear)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    w->ChkCursorX->click();
    w->CursorX1 = 100;
    w->CursorX2 = 104;
    // Within 3 pixels of both: X1 is grabbed, X2 stays.
    Drag(w, QPoint(102, 100), QPoint(150, 100));
    EXPECT_EQ(w->CursorX1, 150);
    EXPECT_EQ(w->CursorX2, 104);

    w->CursorX2 = 250;
    Move(w, QPoint(153, 100));
    EXPECT_NE(w->MemoryWavePic->cursor().shape(), Qt::SizeHorCursor);
    Drag(w, QPoint(153, 100), QPoint(200, 100));
    EXPECT_EQ(w->CursorX1, 150);
    Move(w, QPoint(152, 100));
    EXPECT_EQ(w->MemoryWavePic->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(MemWaveMouse, APressOnTheMiddleLineBelongsToTheLowerHalfAndTheUpperCursorStopsAboveIt)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Load(w, AlternationFile()));
    w->ChkCursorY->click();
    // M = 125 at zoom 1: the upper cursor at 123 and the lower one at 127, the nearest they
    // may come to it, are both near.
    w->CursorY2 = 123;
    w->LowerCursorY1 = 127;
    Drag(w, QPoint(60, 125), QPoint(60, 160));
    EXPECT_EQ(w->LowerCursorY1, 160);
    EXPECT_EQ(w->CursorY2, 123);

    // Y1 of the upper half dragged below M ends at M - 2.
    w->CursorY1 = 60;
    Drag(w, QPoint(60, 60), QPoint(60, 200));
    EXPECT_EQ(w->CursorY1, 123);
}

TEST_F(MemWaveMouse, TracesMoveOffsetAndDelayFromThePressAndAnyButtonDrags)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    WfmContent edge;
    edge.ch1 = false;
    edge.ch2 = true;
    ASSERT_TRUE(Load(w, edge));
    MemWaveRecord& r = *w->Record();
    SheetModified = false;
    // CH2 on a full screen lies on row 100, y 125; the right button drags like the left.
    Move(w, QPoint(175, 125));
    EXPECT_EQ(w->MemoryWavePic->cursor().shape(), Qt::BitmapCursor);
    w->MemoryWavePic->cursor().pixmap().scaled(128, 128).save(QStringLiteral("/tmp/memwave_pointer_over.png"));
    Press(w, QPoint(175, 125), Qt::RightButton);
    w->MemoryWavePic->cursor().pixmap().scaled(128, 128).save(QStringLiteral("/tmp/memwave_pointer_held.png"));
    Release(w, QPoint(175, 125), Qt::RightButton);
    Drag(w, QPoint(175, 125), QPoint(200, 150), Qt::RightButton);
    EXPECT_TRUE(SheetModified);
    EXPECT_FLOAT_EQ(r.Ch2OffsetVolts, -1.0F);
    EXPECT_NEAR(r.Delay, -1e-3, 1e-12);

    // Split screen: CH2 in the lower half at half scale moves its own delay only (the file
    // leaves the main delay as the drag before left it).
    ASSERT_TRUE(Load(w, AlternationFile()));
    const double mainDelay = r.Delay;
    Drag(w, QPoint(175, 175), QPoint(200, 190));
    EXPECT_FLOAT_EQ(r.Ch2OffsetVolts, -1.2F);
    EXPECT_NEAR(r.AltCh2Delay, -1e-3, 1e-12);
    EXPECT_EQ(r.Delay, mainDelay);
    EXPECT_EQ(r.AltCh1Delay, 0);
    EXPECT_EQ(r.Ch1OffsetVolts, 0);
}

TEST_F(MemWaveMouse, ATraceThePictureDoesNotShowCannotBeHeld)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Load(w, WfmContent{}));
    MemWaveRecord& r = *w->Record();
    Move(w, QPoint(150, 125));
    ASSERT_EQ(w->MemoryWavePic->cursor().shape(), Qt::BitmapCursor);
    // A data sheet's volts/div of 0: the trace is not drawn, its old points stay.
    r.Ch1VoltDiv = 0;
    w->RedrawMemoryView();
    Move(w, QPoint(151, 125));
    EXPECT_NE(w->MemoryWavePic->cursor().shape(), Qt::BitmapCursor);
    Drag(w, QPoint(150, 125), QPoint(180, 150));
    EXPECT_EQ(r.Delay, 0);
    EXPECT_EQ(r.Ch1OffsetVolts, 0);
}

TEST_F(MemWaveMouse, LogicLinesSnapToTheirRowsAndTheDraggedOneIsSelected)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    WfmContent la;
    la.ch1 = false;
    la.la = true;
    la.laMask = 0x0006;
    la.laSelected = 1;
    ASSERT_TRUE(Load(w, la));
    SystemParamRecord& p = w->Record()->ScreenParams;
    // D1 (row 210) and D2 (row 198) are shown, low; D0 (row 222) is not and cannot be held.
    ASSERT_EQ(p.LaChannelRow[2], 198);
    Drag(w, QPoint(150, 222), QPoint(150, 100));
    EXPECT_EQ(p.LaChannelRow[0], 222);
    Drag(w, QPoint(150, 198), QPoint(150, 30));
    EXPECT_EQ(p.LaChannelRow[2], 42);
    EXPECT_EQ(p.LaSelectedChannel, 2);
    Drag(w, QPoint(150, 210), QPoint(150, 240));
    EXPECT_EQ(p.LaChannelRow[1], 222);
    EXPECT_EQ(p.LaSelectedChannel, 1);
}

TEST_F(MemWaveMouse, APressTrustsOnlyTheHoverTestAtThePressPoint)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Load(w, WfmContent{}));
    MemWaveRecord& r = *w->Record();
    w->ChkCursorY->click();
    w->CursorY1 = 60;
    w->CursorY2 = 200;
    // The pointer passes over the CH1 trace (y 125) and comes to rest on the Y1 line, where
    // no hover test runs: the flags still say CH1.
    Move(w, QPoint(150, 125));
    Move(w, QPoint(150, 60));
    ASSERT_EQ(w->MemoryWavePic->cursor().shape(), Qt::SizeVerCursor);
    Press(w, QPoint(150, 60));
    Move(w, QPoint(150, 80));
    Release(w, QPoint(150, 80));
    EXPECT_EQ(w->CursorY1, 80);
    EXPECT_EQ(r.Ch1OffsetVolts, 0);

    // A cursor line on the trace: the trace wins.
    w->CursorY1 = 126;
    Drag(w, QPoint(150, 125), QPoint(150, 150));
    EXPECT_FLOAT_EQ(r.Ch1OffsetVolts, -1.0F);
    EXPECT_EQ(w->CursorY1, 126);
}

TEST_F(MemWaveMouse, HorizontalCursorsHalveForASplitFileAndComeBack)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    w->ChkCursorY->click();
    w->CursorY1 = 55;
    ASSERT_TRUE(Load(w, WfmContent{}));
    EXPECT_EQ(w->CursorY1, 55);
    ASSERT_TRUE(Load(w, AlternationFile()));
    EXPECT_EQ(w->CursorY1, 40);
    ASSERT_TRUE(Load(w, WfmContent{}));
    EXPECT_EQ(w->CursorY1, 55);

    w->ChkCursorY->click();
    ASSERT_TRUE(Load(w, AlternationFile()));
    EXPECT_EQ(w->CursorY1, 55);
}

TEST(MemWaveHitTest, StepsBetweenNeighbouringPointsCountAndColumnsOutsideTheTraceDoNot)
{
    MemWaveRecord record;
    std::array<std::int16_t, ChannelScreenSize> screen{};
    // Columns 10 and 11 from first column 10: a step from row 40 to row 80 between them.
    screen[0] = screen[1] = 40;
    screen[2] = screen[3] = 80;
    std::uint8_t channel = 0;
    const struct {
        int r;
        int c;
        bool hit;
    } cases[] = {
        {42, 10, true}, {36, 10, false}, {60, 10, true}, {60, 11, true}, {78, 11, true}, {60, 9, false},
        {80, 12, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestTrace(TraceKind::Ch1, c.r, screen, c.c, 10, 11, record, channel), c.hit)
            << c.r << " " << c.c;
    EXPECT_TRUE(ValueBetween(5, 9, 5));
    EXPECT_FALSE(ValueBetween(4.5, 5, 9));
}
