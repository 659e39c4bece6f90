// The play controls: one table of the state machine's transitions (state, loop and frame
// against each event) with the state, the frame, the lit button, the interval buttons, the
// replay timer and the status bar each leaves; the interval steps and the held ladder; the
// slider's press and release; and a window reopened from its record.
#include "replay_fixture.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "datasheet/data_sheet_file.h"
#include "datasheet/data_sheet_registry.h"
#include "datasheet/sheet_window_kinds.h"
#include "replay/replay_controls.h"
#include "replay/replay_message_line.h"
#include "replay/replay_pictures.h"

#include <QLabel>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

namespace {

// Drives a replay window through its buttons, slider and timer handlers and compares the record,
// the widgets and the painted status bar with what is expected. StartAt brings the window to a
// given loop setting, state and frame through the same controls, so the transition table can run
// on one window, row after row. The tests hold the record by reference and so see changes as the
// window makes them. Timer handlers are called directly, so ticks come in known numbers without
// waiting. Reopening is tested by closing the window and raising it again from slot 0 of
// ReplayWin, which outlives it.
enum class Event { Play, Pause, Stop, First, Last, Next, Prev, Tick, Loop, Save, Bitmap, Drag, PressRelease };

// These states double as indexes: 0 to 2 pick the matching play button, the lit picture and the
// status word in the transition test, so their values must keep the order replay, pause, stop.
constexpr std::uint8_t R = ReplayPlaying;
constexpr std::uint8_t P = ReplayPaused;
constexpr std::uint8_t S = ReplayStopped;
constexpr int Frames = 120;

// Rebuilds the slider's style option from its public getters, because QSlider's own
// initStyleOption is protected, and asks the style where the handle lies. The point is in the
// slider's coordinates and holds only until the value changes.
QPoint HandleCentre(QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

void Click(frmRecordPlay* w, int button)
{
    QTest::mouseClick(w->AresBtnPlay[static_cast<std::size_t>(button)], Qt::LeftButton);
}

// A press on the slider's handle, the handle dragged to `frame` (none: left where it is), the
// release.
void DragSlider(QSlider* slider, int frame)
{
    QTest::mousePress(slider, Qt::LeftButton, {}, HandleCentre(slider));
    if (frame > 0)
        slider->setValue(frame);
    // The handle has moved with the value, so its centre is worked out again for the release.
    QTest::mouseRelease(slider, Qt::LeftButton, {}, HandleCentre(slider));
}

} // namespace

class ReplayControls : public ReplayWindowTest {
protected:
    frmRecordPlay* OpenedWindow()
    {
        frmRecordPlay* w = AddWindow();
        if (w != nullptr)
            Open(w, WriteRecord(QStringLiteral("r.rcd"), Frames));
        return w;
    }

    // Pauses first, so the slider is set with no replay running, and only then starts or stops.
    // The frame must be reachable that way: with loop off, Play from pause on frame 120 restarts
    // at 1, so replaying on the last frame can be set up here only with loop on.
    static void StartAt(frmRecordPlay* w, bool loop, std::uint8_t state, int frame)
    {
        if (RecordOf(w).LoopPlay != loop)
            Click(w, 7);
        Click(w, 1);
        // QSlider signals a change only when the value differs, so a slider already standing on
        // `frame` passes nothing on here.
        w->SliderFrame->setValue(frame);
        if (state == R)
            Click(w, 0);
        if (state == S) {
            // Stop sends the replay back to frame 1, so the slider has to be set a second time.
            Click(w, 2);
            w->SliderFrame->setValue(frame);
        }
    }

    // The status bar from its text on, as the message line draws the state word and frame.
    static QImage StatusText(const QImage& bar)
    {
        return bar.copy(30, 0, bar.width() - 30, bar.height());
    }
};

// Runs the rows in order on one window, so a row starts from whatever the one before left and
// StartAt has to undo it. The two assertions after StartAt end the whole test if the starting
// point is not met, since the later checks would mean nothing.
TEST_F(ReplayControls, EveryTransitionLeavesItsStateFrameButtonsTimerAndStatus)
{
    const struct {
        const char* name;
        bool loop;
        std::uint8_t state;
        int frame;
        Event event;
        int dragTo;
        std::uint8_t endState;
        int endFrame;
        // Kept apart from endFrame because the two can differ: a finished single replay starts
        // again at frame 1 with the slider still on 120, and so does a drag onto the last frame
        // with loop off.
        int endSlider;
    } cases[] = {
        {"replay from pause", true, P, 7, Event::Play, 0, R, 7, 7},
        {"replay from stop", true, S, 1, Event::Play, 0, R, 1, 1},
        {"a finished single replay starts again", false, P, Frames, Event::Play, 0, R, 1, Frames},
        {"pause from replay", true, R, 7, Event::Pause, 0, P, 7, 7},
        {"pause from stop", true, S, 1, Event::Pause, 0, P, 1, 1},
        {"stop from replay", true, R, 7, Event::Stop, 0, S, 1, 1},
        {"stop from pause", false, P, 7, Event::Stop, 0, S, 1, 1},
        {"go to start while replaying", true, R, 7, Event::First, 0, R, 1, 1},
        {"go to end while replaying, loop on", true, R, 7, Event::Last, 0, R, Frames, Frames},
        {"go to end while replaying, loop off", false, R, 7, Event::Last, 0, P, Frames, Frames},
        {"go to end in stop, loop on", true, S, 1, Event::Last, 0, S, Frames, Frames},
        {"next while replaying", true, R, 7, Event::Next, 0, P, 8, 8},
        {"next onto the last in stop, loop off", false, S, 119, Event::Next, 0, P, Frames, Frames},
        {"next from the last, loop on", true, P, Frames, Event::Next, 0, P, 1, 1},
        {"next from the last, loop off", false, P, Frames, Event::Next, 0, P, Frames, Frames},
        {"previous at 1 while replaying", true, R, 1, Event::Prev, 0, P, 1, 1},
        {"previous in stop", false, S, 5, Event::Prev, 0, S, 4, 4},
        {"previous at 1 in pause, loop off", false, P, 1, Event::Prev, 0, P, 1, 1},
        {"replay tick", true, R, 7, Event::Tick, 0, R, 8, 8},
        {"replay tick from the last, loop on", true, R, Frames, Event::Tick, 0, R, 1, 1},
        {"replay tick onto the last, loop off", false, R, 119, Event::Tick, 0, P, Frames, Frames},
        {"loop switched while replaying", true, R, 7, Event::Loop, 0, R, 7, 7},
        {"sheet saved while replaying", true, R, 7, Event::Save, 0, P, 7, 7},
        {"bitmap cancelled while replaying", true, R, 7, Event::Bitmap, 0, P, 7, 7},
        {"slider dragged while replaying", true, R, 7, Event::Drag, 50, R, 50, 50},
        {"slider dragged onto the last, loop off", false, R, 7, Event::Drag, Frames, R, 1, Frames},
        {"slider pressed and released in pause", true, P, 7, Event::PressRelease, 0, P, 7, 7},
        {"slider pressed and released in stop", true, S, 1, Event::PressRelease, 0, S, 1, 1},
    };
    frmRecordPlay* w = OpenedWindow();
    ASSERT_NE(w, nullptr);
    ReplayWindowState& r = RecordOf(w);
    for (const auto& c : cases) {
        StartAt(w, c.loop, c.state, c.frame);
        ASSERT_EQ(r.Status, c.state) << c.name;
        ASSERT_EQ(r.CurrentFrame, c.frame) << c.name;
        QByteArray sheet;
        switch (c.event) {
        case Event::Play:
            Click(w, 0);
            break;
        case Event::Pause:
            Click(w, 1);
            break;
        case Event::Stop:
            Click(w, 2);
            break;
        case Event::First:
            Click(w, 3);
            break;
        case Event::Last:
            Click(w, 4);
            break;
        case Event::Next:
            Click(w, 5);
            break;
        case Event::Prev:
            Click(w, 6);
            break;
        case Event::Tick:
            w->TimerInterval_Timer();
            break;
        case Event::Loop:
            Click(w, 7);
            break;
        case Event::Save:
            sheet = DataSheetBytes();
            break;
        case Event::Bitmap:
            QTest::mouseClick(w->FlatBttn1, Qt::LeftButton);
            break;
        case Event::Drag:
        case Event::PressRelease:
            DragSlider(w->SliderFrame, c.dragTo);
            break;
        }
        EXPECT_EQ(r.Status, c.endState) << c.name;
        EXPECT_EQ(r.CurrentFrame, c.endFrame) << c.name;
        EXPECT_EQ(w->SliderFrame->value(), c.endSlider) << c.name;
        EXPECT_EQ(r.LoopPlay, c.event == Event::Loop ? !c.loop : c.loop) << c.name;
        // The button of the current state is the one greyed: after a pause, button 1 is off while
        // 0 and 2 can be clicked.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w->AresBtnPlay[static_cast<std::size_t>(i)]->isEnabled(), i != c.endState) << c.name << i;
        // That button is disabled, so its icon is taken in disabled mode; pictures 3, 5 and 7
        // belong to replay, pause and stop.
        const QImage lit = w->AresBtnPlay[c.endState]->icon().pixmap(QSize(20, 20), 1.0, QIcon::Disabled).toImage();
        EXPECT_EQ(lit, ReplayListPicture(3 + 2 * c.endState).toImage()) << c.name;
        for (int i = 3; i <= 7; ++i)
            EXPECT_TRUE(w->AresBtnPlay[static_cast<std::size_t>(i)]->isEnabled()) << c.name << i;
        for (QToolButton* button : {w->AresBtnAdd, w->AresBtnSub, w->AresBtnDefaultTime})
            EXPECT_EQ(button->isEnabled(), c.endState != R) << c.name;
        EXPECT_EQ(w->TimerInterval.isActive(), c.endState == R) << c.name;
        const char* words[] = {"Replaying", "Pause", "Stop"};
        EXPECT_EQ(r.Message, QLatin1String(words[c.endState])) << c.name;
        QImage expected = w->PicMsg->Picture;
        DrawReplayMessageLine(expected, r.Message, c.endFrame, Frames, 1);
        EXPECT_EQ(StatusText(w->PicMsg->Picture), StatusText(expected)) << c.name;
        if (c.event == Event::Save) {
            // value() gives an empty array for a row that does not exist, so a short sheet fails
            // the comparison instead of reading out of range. The carriage return stays because
            // only the line feed is split off.
            EXPECT_EQ(sheet.split('\n').value(7 + 9), QByteArray("1\r")) << c.name;
        }
    }
}

// The step depends on the value before it: from 1 s it is 0.001 either way, from 1.001 s it is
// 0.01. Up and then down need not lead back: 1 goes to 1.001, which goes down to 0.991. Results
// are held between 0.001 and 60, so 59.995 ends at 60 and not at 60.005.
TEST(ReplayInterval, StepsWithinItsBoundsByTheValueBeforeTheStep)
{
    const struct {
        double from;
        bool up;
        double to;
    } cases[] = {
        {1, true, 1.001},     {1, false, 0.999},      {1.001, true, 1.011}, {1.001, false, 0.991},
        {59.995, true, 60},   {60, true, 60},         {0.0015, false, 0.001}, {0.001, false, 0.001},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SteppedInterval(c.from, c.up), c.to, 1e-12) << c.from << c.up;
    EXPECT_EQ(IntervalText(DefaultReplayInterval), QStringLiteral("50.00ms"));
    EXPECT_EQ(IntervalText(0.001), QStringLiteral("1.000ms"));
    EXPECT_EQ(IntervalText(60), QStringLiteral("60.00s"));
    EXPECT_EQ(IntervalMilliseconds(0.05), 50);
    EXPECT_EQ(IntervalMilliseconds(60), 60000);
    // Half a millisecond comes out as 1, not 0; a QTimer set to 0 would fire as often as the event
    // loop gets round to it.
    EXPECT_EQ(IntervalMilliseconds(0.0005), 1);
}

TEST_F(ReplayControls, AHeldPlusClimbsTheLadderAndAPausedChangeTakesEffectAtReplay)
{
    frmRecordPlay* w = OpenedWindow();
    ASSERT_NE(w, nullptr);
    ReplayWindowState& r = RecordOf(w);
    // An opened record is already replaying, and the interval buttons are greyed then, so the
    // window is paused first.
    Click(w, 1);
    QTest::mouseClick(w->AresBtnDefaultTime, Qt::LeftButton);
    EXPECT_EQ(w->lblTimeInterval->text(), QStringLiteral("50.00ms"));
    // The press alone makes one step, 50 to 51 ms, before the repeat timer has fired.
    QTest::mousePress(w->AresBtnAdd, Qt::LeftButton);
    EXPECT_TRUE(w->TimerSpeed.isActive());
    EXPECT_NEAR(r.IntervalSec, 0.051, 1e-12);
    // Total ticks since the press against the interval reached, not gains per row. Five ticks
    // change nothing, the next five add 10 ms, the next ten 75 ms and the next thirty 600 ms.
    const std::pair<int, double> ladder[] = {{5, 0.051}, {10, 0.061}, {20, 0.136}, {50, 0.736}};
    int ticks = 0;
    for (const auto& [tick, interval] : ladder) {
        while (ticks < tick) {
            w->TimerSpeed_Timer();
            ++ticks;
        }
        EXPECT_NEAR(r.IntervalSec, interval, 1e-9) << tick;
    }
    EXPECT_EQ(w->lblTimeInterval->text(), QStringLiteral("736.0ms"));
    QTest::mouseRelease(w->AresBtnAdd, Qt::LeftButton);
    EXPECT_FALSE(w->TimerSpeed.isActive());
    // Held on, the ladder ends at 60 s.
    for (int i = 0; i < 200; ++i)
        w->TimerSpeed_Timer();
    EXPECT_DOUBLE_EQ(r.IntervalSec, 60);

    QTest::mouseClick(w->AresBtnDefaultTime, Qt::LeftButton);
    QTest::mouseClick(w->AresBtnSub, Qt::LeftButton);
    // The timer still holds the 60 s of the climb: the clicks made in pause change the record, to
    // 50 ms less one step, and Play hands the 49 ms to the timer.
    EXPECT_EQ(w->TimerInterval.interval(), 60000);
    Click(w, 0);
    EXPECT_EQ(w->TimerInterval.interval(), 49);
    EXPECT_FALSE(w->AresBtnAdd->isEnabled());
}

TEST_F(ReplayControls, AReopenedWindowComesBackFromItsRecordWithoutATimer)
{
    frmRecordPlay* w = OpenedWindow();
    ASSERT_NE(w, nullptr);
    Open(w, WriteRecord(QStringLiteral("two hundred.rcd"), 200));
    StartAt(w, true, R, 57);
    w->parentWidget()->close();
    // Deferred deletions wait for an event loop, which the test does not run, so they are carried
    // out here. `w` must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReplayWindowState& r = ReplayWin[0];
    EXPECT_FALSE(r.InUse);
    EXPECT_EQ(r.Status, P);

    // Stored in stop at 57, as a data sheet could hold it.
    r.Status = S;
    // An empty string means the window was raised.
    ASSERT_TRUE(RaiseSheetWindow(SheetKind::Replay, 0, r.Name, false).isEmpty());
    frmRecordPlay* again = frmReplayWin[0];
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->windowTitle(), ReplayCaption(r));
    again->Timer1_Timer();
    EXPECT_TRUE(again->SliderFrame->isEnabled());
    EXPECT_EQ(again->SliderFrame->maximum(), 200);
    EXPECT_EQ(again->SliderFrame->value(), 57);
    // Filling the slider's range and value must leave the stored frame alone; 57 has to survive
    // it.
    EXPECT_EQ(r.CurrentFrame, 57);
    EXPECT_FALSE(again->AresBtnPlay[2]->isEnabled());
    EXPECT_TRUE(again->AresBtnPlay[0]->isEnabled());
    EXPECT_TRUE(again->AresBtnAdd->isEnabled());
    EXPECT_FALSE(again->TimerInterval.isActive());
    EXPECT_EQ(r.Status, S);
}

TEST_F(ReplayControls, AWindowWithoutAFileReopensWithThePrompt)
{
    frmRecordPlay* w = AddWindow();
    ASSERT_NE(w, nullptr);
    // The loop and interval buttons serve the replay to come.
    RecordOf(w).IntervalSec = DefaultReplayInterval;
    // LoopPlay starts as true, so one click leaves it false, which is what the reopened record
    // must still say.
    Click(w, 7);
    QTest::mouseClick(w->AresBtnAdd, Qt::LeftButton);
    w->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReplayWindowState& r = ReplayWin[0];
    ASSERT_TRUE(RaiseSheetWindow(SheetKind::Replay, 0, r.Name, false).isEmpty());
    frmRecordPlay* again = frmReplayWin[0];
    ASSERT_NE(again, nullptr);
    again->Timer1_Timer();
    for (int i = 0; i <= 6; ++i)
        EXPECT_FALSE(again->AresBtnPlay[static_cast<std::size_t>(i)]->isEnabled()) << i;
    EXPECT_FALSE(again->SliderFrame->isEnabled());
    EXPECT_TRUE(again->AresBtnPlay[7]->isEnabled());
    EXPECT_TRUE(again->AresBtnAdd->isEnabled());
    EXPECT_EQ(r.Message, QStringLiteral("Please open the waveform record file."));
    EXPECT_FALSE(r.LoopPlay);
    EXPECT_EQ(again->lblTimeInterval->text(), QStringLiteral("51.00ms"));
    QImage expected = again->PicMsg->Picture;
    DrawReplayMessageLine(expected, r.Message, 0, 0, 1);
    EXPECT_EQ(StatusText(again->PicMsg->Picture), StatusText(expected));
}

TEST_F(ReplayControls, AGreyedSliderTakesNoClickAndAnOpenedOneMovesToTheClickedFrame)
{
    const struct {
        int language;
        const char* prompt;
    } cases[] = {{1, "Please open the waveform record file."}, {0, "请打开波形录制文件。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Language and the loaded texts are set separately, and both before the window is made,
        // since the prompt is already in the record when AddWindow returns.
        Language = c.language;
        LoadMessageTexts(c.language);
        frmRecordPlay* w = AddWindow();
        ASSERT_NE(w, nullptr);
        ReplayWindowState& r = RecordOf(w);
        ASSERT_FALSE(w->SliderFrame->isEnabled());
        ASSERT_EQ(r.Message, QString::fromUtf8(c.prompt));
        const ReplayWindowState before = r;
        const QImage status = w->PicMsg->Picture;
        const QPoint middle = w->SliderFrame->rect().center();
        QTest::mouseClick(w->SliderFrame, Qt::LeftButton, {}, middle);
        QTest::mousePress(w->SliderFrame, Qt::LeftButton, {}, HandleCentre(w->SliderFrame));
        QTest::mouseRelease(w->SliderFrame, Qt::LeftButton, {}, middle);
        EXPECT_EQ(r.Message, before.Message);
        EXPECT_EQ(r.Status, before.Status);
        EXPECT_EQ(r.CurrentFrame, before.CurrentFrame);
        EXPECT_EQ(r.Started, before.Started);
        EXPECT_EQ(r.FileLoaded, before.FileLoaded);
        EXPECT_EQ(w->PicMsg->Picture, status);
        EXPECT_EQ(w->SliderFrame->value(), 1);
        EXPECT_FALSE(w->TimerInterval.isActive());

        // With a file the same click pages the slider on, and the replay goes on from there.
        Open(w, WriteRecord(QStringLiteral("clicked.rcd"), Frames));
        ASSERT_TRUE(w->SliderFrame->isEnabled());
        ASSERT_EQ(r.Status, R);
        QTest::mouseClick(w->SliderFrame, Qt::LeftButton, {}, middle);
        // How far a click pages is left to the slider, so only a move past 1 is checked, and the
        // record must match wherever it lands.
        EXPECT_GT(w->SliderFrame->value(), 1);
        EXPECT_EQ(r.CurrentFrame, w->SliderFrame->value());
        EXPECT_EQ(r.Status, R);
        QImage expected = w->PicMsg->Picture;
        DrawReplayMessageLine(expected, r.Message, r.CurrentFrame, Frames, c.language);
        EXPECT_EQ(StatusText(w->PicMsg->Picture), StatusText(expected));
    }
    // These settings outlast the test, so English is put back for the tests that follow.
    Language = 1;
    LoadMessageTexts(1);
}
