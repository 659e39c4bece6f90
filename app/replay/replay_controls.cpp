// The replay state machine and play controls, the replay interval with its held-button
// ladder, the replay tick and the slider's press, release, click and change handling.
#include "replay/replay_controls.h"

#include "replay/replay_pictures.h"
#include "replay/replay_window.h"
#include "values/held_steps.h"
#include "values/number_format.h"
#include "waveform/wave_canvas.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Turns button presses, slider moves and timer ticks into changes of the record that Record()
// returns: its current frame, status, loop flag and interval. Steps, jumps and replay ticks pass
// through MoveToFrame, which limits and stores the number and then sets the slider;
// SliderFrame_Change draws the frame and rests a single replay at its end. Status changes pass
// through SetRecordReplayStatus, which relights the buttons and starts or stops TimerInterval. A
// second timer, TimerSpeed, keeps changing the interval while plus or minus is held.
bool IsStateButton(int state)
{
    return state >= ReplayPlaying && state <= ReplayStopped;
}

// Exactly 1 s still takes the fine step: 1 goes up to 1.001, and 1.001 then to 1.011.
double Step(double interval)
{
    return interval > 1 ? 0.01 : 0.001;
}

} // namespace

int LimitedFrame(int frame, int lastFrame, bool loop)
{
    if (frame < 1)
        return 1;
    if (frame > lastFrame)
        return loop ? 1 : std::max(lastFrame, 1);
    return frame;
}

double SteppedInterval(double interval, bool up)
{
    const double step = Step(interval);
    if (up)
        return std::min(interval + step, MostReplayInterval);
    return std::max(interval - step, LeastReplayInterval);
}

double HeldInterval(double interval, bool up, int ticks)
{
    // A tick applies all its steps at the size that held before it, even across 1 s: at tick 51,
    // 50 steps down from 1.2 s are 0.5 s and give 0.7 s.
    const double change = HeldRepeatSteps(ticks) * Step(interval);
    const double stepped = up ? interval + change : interval - change;
    if (stepped < LeastReplayInterval)
        return LeastReplayInterval;
    return std::min(stepped, MostReplayInterval);
}

QString IntervalText(double interval)
{
    return FormatTimeText4(GeneralNumberText(interval));
}

int IntervalMilliseconds(double interval)
{
    const double ms = interval * 1000;
    // The negated test also catches NaN, which must not reach the rounding to an integer.
    if (!(ms >= 1))
        return 1;
    return std::min(RoundHalfEven(ms), 60000);
}

// The index is the button's place in AresBtnPlay, and 0 to 2 are also the state numbers that light
// those buttons. Other indices do nothing.
void frmRecordPlay::AresBtnPlay_Click(int index)
{
    switch (index) {
    case 0:
        RecordReplayPlay();
        break;
    case 1:
        RecordReplayPause();
        break;
    case 2:
        RecordReplayStop();
        break;
    case 3:
        RecordReplayToFirst();
        break;
    case 4:
        RecordReplayToLast();
        break;
    case 5:
        RecordReplayNextFrame();
        break;
    case 6:
        RecordReplayPrevFrame();
        break;
    case 7:
        RecordReplayLoopMode();
        break;
    default:
        break;
    }
}

void frmRecordPlay::RecordReplayPlay()
{
    ReplayWindowState* record = Record();
    if (record == nullptr || !record->FileLoaded)
        return;
    // A finished single replay starts again from the beginning.
    if (record->CurrentFrame == record->LastFrame && !record->LoopPlay)
        record->CurrentFrame = 1;
    // The period is set before SetRecordReplayStatus starts the timer, so the first tick already
    // follows the current interval.
    TimerInterval.setInterval(IntervalMilliseconds(record->IntervalSec));
    SetRecordReplayStatus(ReplayPlaying);
    record->Started = true;
    DrawRecordFrame();
    DispMsg(Slot());
}

void frmRecordPlay::RecordReplayPause()
{
    TimerInterval.stop();
    SetRecordReplayStatus(ReplayPaused);
    DispMsg(Slot());
}

void frmRecordPlay::RecordReplayStop()
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    TimerInterval.stop();
    // Stored before the slider moves, so that SliderFrame_Change finds both numbers equal and does
    // not limit again.
    record->CurrentFrame = 1;
    SliderFrame->setValue(1);
    SetRecordReplayStatus(ReplayStopped);
    DispMsg(Slot());
}

void frmRecordPlay::RecordReplayToFirst()
{
    if (ReplayWindowState* record = Record())
        MoveToFrame(record->FirstFrame);
}

// With loop off, arriving here ends a running replay in pause through SliderFrame_Change; with
// loop on, the next tick wraps to frame 1.
void frmRecordPlay::RecordReplayToLast()
{
    if (ReplayWindowState* record = Record())
        MoveToFrame(record->LastFrame);
}

void frmRecordPlay::RecordReplayNextFrame()
{
    StepFrame(1);
}

void frmRecordPlay::RecordReplayPrevFrame()
{
    StepFrame(-1);
}

// Only the upper end wraps: in a looping record of 10 frames a step on from 10 gives 1, but a step
// back from 1 stays at 1.
void frmRecordPlay::StepFrame(int step)
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    TimerInterval.stop();
    // The status is tested after this move, because reaching the last frame may already have set
    // pause.
    MoveToFrame(record->CurrentFrame + step);
    // Stepping ends a running replay in pause.
    if (record->Status == ReplayPlaying)
        SetRecordReplayStatus(ReplayPaused);
    DispMsg(Slot());
}

void frmRecordPlay::RecordReplayLoopMode()
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    record->LoopPlay = !record->LoopPlay;
    SetLoopPictures(record->LoopPlay);
}

void frmRecordPlay::SetLoopPictures(bool loop)
{
    QIcon icon;
    if (loop) {
        const QPixmap picture = ReplayListPicture(2);
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
            icon.addPixmap(picture, mode);
    } else {
        icon.addPixmap(ReplayListPicture(1), QIcon::Normal);
        icon.addPixmap(ReplayListPicture(9), QIcon::Active);
        icon.addPixmap(ReplayListPicture(10), QIcon::Selected);
    }
    AresBtnPlay[7]->setIcon(icon);
}

void frmRecordPlay::SetStatePicture(int button, bool lit)
{
    static const ReplayPicture normal[] = {ReplayPicture::Play, ReplayPicture::Pause, ReplayPicture::Stop};
    // The state buttons' pictures while lit: 3, 5 and 7; while another state is current: 4, 6 and 8.
    const int picture = 2 * button + (lit ? 3 : 4);
    QIcon icon;
    icon.addPixmap(ReplayToolPicture(normal[button]), QIcon::Normal);
    // The numbered picture goes into the disabled mode because the current state's button is the
    // disabled one. The grey variant shows when SetPlayButtonsEnabled turns off a button whose
    // state is not current.
    icon.addPixmap(ReplayListPicture(picture), QIcon::Disabled);
    AresBtnPlay[static_cast<std::size_t>(button)]->setIcon(icon);
}

void frmRecordPlay::LightStateButton(int state)
{
    if (!IsStateButton(state))
        return;
    SetStatePicture(state, true);
    AresBtnPlay[static_cast<std::size_t>(state)]->setEnabled(false);
    SetIntervalButtonsEnabled(state != ReplayPlaying);
}

// Button 7, the loop switch, is left alone. Enabling also frees the current state's button, which
// LightStateButton then has to disable again.
void frmRecordPlay::SetPlayButtonsEnabled(bool enabled)
{
    for (int i = 0; i <= 6; ++i)
        AresBtnPlay[static_cast<std::size_t>(i)]->setEnabled(enabled);
}

void frmRecordPlay::SetIntervalButtonsEnabled(bool enabled)
{
    for (QToolButton* button : {AresBtnSub, AresBtnAdd, AresBtnDefaultTime})
        button->setEnabled(enabled);
}

// The old button is reset before the new one is lit, so setting the same state again leaves its
// button lit and disabled. A state outside the three resets the old button and is stored, but
// leaves the timer as it is.
void frmRecordPlay::SetRecordReplayStatus(std::uint8_t state)
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    const int old = record->Status;
    if (IsStateButton(old)) {
        SetStatePicture(old, false);
        AresBtnPlay[static_cast<std::size_t>(old)]->setEnabled(true);
    }
    if (IsStateButton(state)) {
        LightStateButton(state);
        if (state == ReplayPlaying)
            TimerInterval.start();
        else
            TimerInterval.stop();
    }
    record->Status = state;
}

void frmRecordPlay::LimitFrameNumber(int frame)
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    // The counter shows the limited frame as the current one.
    record->CurrentFrame = static_cast<std::int16_t>(LimitedFrame(frame, record->LastFrame, record->LoopPlay));
    DispMsg(Slot());
}

void frmRecordPlay::MoveToFrame(int frame)
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    LimitFrameNumber(frame);
    SliderFrame->setValue(record->CurrentFrame);
}

void frmRecordPlay::SliderFrame_Change()
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    // They differ when the user moved the slider; after MoveToFrame they are already equal.
    if (SliderFrame->value() != record->CurrentFrame)
        LimitFrameNumber(SliderFrame->value());
    if (record->Started)
        DrawRecordFrame();
    // The end of a single replay: it rests in pause on the last frame.
    if ((record->FileLoaded || record->Started) && record->CurrentFrame == record->LastFrame && !record->LoopPlay) {
        // The frame was drawn above, so it stays visible: with 10 frames the tick from 9 draws 10
        // and pauses, and the next play starts at 1.
        SetRecordReplayStatus(ReplayPaused);
        DispMsg(Slot());
    }
}

void frmRecordPlay::TimerInterval_Timer()
{
    if (ReplayWindowState* record = Record())
        MoveToFrame(record->CurrentFrame + 1);
}

void frmRecordPlay::WriteIntervalText()
{
    if (ReplayWindowState* record = Record())
        lblTimeInterval->setText(IntervalText(record->IntervalSec));
}

void frmRecordPlay::AresBtnStep_MouseDown(bool up)
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    SpeedTickCount = 0;
    record->IntervalSec = SteppedInterval(record->IntervalSec, up);
    WriteIntervalText();
    TimerSpeed.start();
    IntervalStepUp = up;
}

void frmRecordPlay::AresBtnStep_MouseUp()
{
    TimerSpeed.stop();
}

void frmRecordPlay::TimerSpeed_Timer()
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    // The cap keeps a long hold from overflowing the count and lies far above tick 51, where the
    // steps stop growing.
    SpeedTickCount = std::min(SpeedTickCount + 1, MostSpeedTicks);
    record->IntervalSec = HeldInterval(record->IntervalSec, IntervalStepUp, SpeedTickCount);
    WriteIntervalText();
    lblTimeInterval->repaint();
}

void frmRecordPlay::AresBtnDefaultTime_Click()
{
    if (ReplayWindowState* record = Record()) {
        record->IntervalSec = DefaultReplayInterval;
        WriteIntervalText();
    }
}

void frmRecordPlay::SliderFrame_MouseDown()
{
    const ReplayWindowState* record = Record();
    ReplayingBeforeDrag = record != nullptr && Replaying(*record);
    // The replay timer never runs while the user drags.
    if (ReplayingBeforeDrag)
        RecordReplayPause();
}

// Resumes only a replay that ran at the press. Dropped on the last frame with loop off, it starts
// again from frame 1.
void frmRecordPlay::SliderFrame_MouseUp()
{
    if (ReplayingBeforeDrag)
        RecordReplayPlay();
}

void frmRecordPlay::SliderFrame_Click()
{
    LimitFrameNumber(SliderFrame->value());
}
