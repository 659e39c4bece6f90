// The record-replay window frmRecordPlay: a child window of the main frame that belongs to
// one slot of the data sheet and keeps its record in that slot. It opens a record file,
// shows one frame at a time in colour or mono, replays the frames with play, pause, stop,
// step and loop controls at an interval the user sets, moves through them on a slider,
// names the state and the frame in its status bar, and saves, prints and previews the
// frame shown.
#pragma once

#include "replay/replay_record.h"
#include "waveform/picture_output.h"
#include "waveform/wave_window.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

class FlatButton;
class QLabel;
class QSlider;
class QToolButton;

class frmRecordPlay : public QWidget {
    Q_OBJECT
public:
    explicit frmRecordPlay(QWidget* parent = nullptr);

    // The window's slot as decimal text.
    QString Tag;
    // The slot the tag names; -1 when it names none.
    int Slot() const;

    // Clears the waveform windows' refresh flag and arms the 1 ms set-up tick, which fills
    // the window from the record of its slot.
    void Form_Load();
    // Lays the window out in its designed proportions and, after the set-up tick, draws the
    // current frame (or the empty graticule without a replay) and the status bar.
    void Form_Resize();
    // Pauses a running replay; in any state it ends in pause with the same frame.
    void RecordReplayPause();
    // Redraws the status bar of the window of `slot` with its state word and frame counter.
    void DispMsg(int slot);
    // Sets the replay state and the buttons and timer that go with it.
    void SetRecordReplayStatus(std::uint8_t state);
    // The status bar with `message` (and the frame counter unless it is the open prompt of
    // `language`).
    void DrawStatusBar(const QString& message, int language);
    // What a new window shows before its set-up tick: the slider at 1 of 1000 and disabled,
    // the interval, loop on, the play buttons disabled and the open prompt.
    void ShowNewRecordState();
    // The tool tips in `language` (0 or 1; others change nothing).
    void LoadLanguage(int language);

    // The timers' ticks; a test drives them itself.
    void Timer1_Timer();
    void TimerInterval_Timer();
    void TimerSpeed_Timer();

    QWidget* FrameTool;
    FlatButton* cmdRun;
    FlatButton* FlatBttn4;
    FlatButton* FlatBttn5;
    FlatButton* FlatBttn1;
    FlatButton* FlatBttn2;
    FlatButton* FlatBttn3;
    QWidget* RecordBackPic;
    WavePictureBox* RecordWavePic;
    QSlider* SliderFrame;
    QWidget* OptratePic;
    std::array<QToolButton*, 8> AresBtnPlay;
    QWidget* PicTime;
    QToolButton* AresBtnDefaultTime;
    QLabel* lblTimeInterval;
    QToolButton* AresBtnSub;
    QToolButton* AresBtnAdd;
    WavePictureBox* PicMsg;
    QTimer TimerInterval;
    QTimer TimerSpeed;
    QTimer Timer1;

    // From the load to the set-up tick: nothing is drawn.
    bool FirstTick = false;
    bool IntervalStepUp = false;
    int SpeedTickCount = 0;
    bool ReplayingBeforeDrag = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReplayWindowState* Record();
    void Form_Unload();
    void FlatBttn4_Click();
    void FlatBttn5_Click();
    void SetColourMode(bool colourMode);
    void SetBackgrounds(bool colourMode);
    void DrawRecordFrame();

    // The record file (replay_window.cpp).
    void OpenRecordFile();
    void SetSliderForFrames(int frames, int position);

    // The state machine (replay_controls.cpp).
    void AresBtnPlay_Click(int index);
    void RecordReplayPlay();
    void RecordReplayStop();
    void RecordReplayToFirst();
    void RecordReplayToLast();
    void RecordReplayNextFrame();
    void RecordReplayPrevFrame();
    void RecordReplayLoopMode();
    // The next (+1) or previous (-1) frame, ending a running replay in pause.
    void StepFrame(int step);
    // Makes `frame`, kept within the record's frames, the current one and shows it.
    void LimitFrameNumber(int frame);
    void MoveToFrame(int frame);
    void SliderFrame_Change();
    void SetLoopPictures(bool loop);
    void SetStatePicture(int button, bool lit);
    // The button of `state`, when it has one, lit and disabled, and the interval buttons
    // enabled unless it is play.
    void LightStateButton(int state);
    // The play buttons but the loop button.
    void SetPlayButtonsEnabled(bool enabled);
    void SetIntervalButtonsEnabled(bool enabled);

    // The interval and the slider (replay_controls.cpp).
    void WriteIntervalText();
    void AresBtnStep_MouseDown(bool up);
    void AresBtnStep_MouseUp();
    void AresBtnDefaultTime_Click();
    void SliderFrame_MouseDown();
    void SliderFrame_MouseUp();
    void SliderFrame_Click();
    void ShowOpenPrompt();
    void PaintStatusBar(const QString& message, int currentFrame, int lastFrame, int language);

    // The outputs (replay_output.cpp).
    void FlatBttn1_Click();
    void PrintRecord(PrintCommand command);

    bool sliderPressed_ = false;
    // The file chosen last in this window's open dialog, which the next one proposes.
    QString lastChosenFile_;
};

// The window of each record-replay slot; null while the slot has none.
extern std::array<QPointer<frmRecordPlay>, ReplaySlotCount> frmReplayWin;

// The window of `slot`, loaded and shown as a child window when the slot has none; null when
// the slot is out of range or no window can be made.
frmRecordPlay* LoadReplayWindow(int slot);

// The tool tips of the window of `slot` in `language`; addressing a slot without a window
// loads one there.
void LoadRecordPlayLanguage(int slot, int language);
// The tool tips of every open record-replay window in `language` (0 or 1; others change
// nothing), each with its status message translated and drawn again.
void LoadAllRecordPlayLanguage(int language);

// Adds a record-replay window to the data sheet in its next slot.
void AddNewRecordForm();

// The data sheet is about to store the record of `slot`: a running replay is paused first,
// so the record holds pause.
void PauseReplayForSave(int slot);
