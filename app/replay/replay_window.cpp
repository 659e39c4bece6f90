// The record-replay window: its controls, load, set-up tick, layout, unload, colour and mono
// buttons, the frame picture and status bar, the record file's opening, and the window's
// place among the data sheet's windows.
#include "replay/replay_window.h"

#include "common/file_dialog.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/program_settings.h"
#include "common/twips_controls.h"
#include "common/widget_background.h"
#include "common/window_texts.h"
#include "datasheet/add_windows.h"
#include "datasheet/sheet_windows.h"
#include "link/link_state.h"
#include "replay/record_file.h"
#include "replay/replay_controls.h"
#include "replay/replay_drawing.h"
#include "replay/replay_message_line.h"
#include "replay/replay_pictures.h"
#include "replay/replay_window_texts.h"
#include "waveform/flat_button.h"
#include "waveform/refresh_loop.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

// Builds the window of a replay slot, fills it from the slot's record in ReplayWin and reads a
// chosen record file into that record. The constructor makes the controls, Form_Load arms a short
// timer, and its tick finds the record through Tag, which must be set by then. Form_Resize both
// lays out and redraws; the set-up tick and a colour change end in it. Drawing goes into pictures
// that survive a resize. Closing clears the slot's window pointer but leaves the record for a save
// or a later window.
std::array<QPointer<frmRecordPlay>, ReplaySlotCount> frmReplayWin;

namespace {

// The designed window, 7800 x 7875 twips with its border and caption, which take this much of
// it; the layout works on the whole window as designed.
constexpr int FrameAllowanceWidth = 120;
constexpr int FrameAllowanceHeight = 370;
constexpr int DesignWidth = 7800;
constexpr int DesignHeight = 7875;
constexpr int ToolLeft = 20;
// The tool strip begins above the window's top edge, so its lower edge, where the frame picture
// starts, lies at -60 + 585 = 525 twips.
constexpr int ToolTop = -60;
constexpr int ToolHeight = 585;
constexpr int ToolWidthLess = 145;
constexpr int BackHeightLess = 370;
constexpr int SliderGap = 40;
constexpr int SliderHeight = 405;
constexpr int OptrateHeight = 495;
constexpr int PicTimeWidth = 2775;
constexpr int PicTimeHeight = 435;
constexpr int MsgHeight = 495;
// The frame picture leaves this many pixels of its backing free below it.
constexpr int WavePicShortening = 25;
constexpr int BackBorder = 2;
constexpr double ControlPointSize = 8;
// The status bar's icon stands before its text, which starts at x = 30.
constexpr int StatusIconLeft = 6;

// Tool strip buttons: name, left, width; all at top 180, 300 twips high.
struct ToolButtonPlace {
    const char* name;
    int left;
    int width;
    ReplayPicture picture;
};
// The constructor hands these buttons to their members by position, so a changed order here needs
// the same change in its assignments.
constexpr ToolButtonPlace ToolButtons[] = {
    {"cmdRun", 90, 405, ReplayPicture::Open},      {"FlatBttn4", 630, 300, ReplayPicture::Colour},
    {"FlatBttn5", 990, 300, ReplayPicture::Mono},  {"FlatBttn1", 1440, 300, ReplayPicture::Bitmap},
    {"FlatBttn2", 1950, 345, ReplayPicture::Print}, {"FlatBttn3", 2400, 300, ReplayPicture::Preview},
};
constexpr int ToolButtonTop = 180;
constexpr int ToolButtonHeight = 300;
// The bars between the tool strip's groups: open, display, bitmap, print.
constexpr int ToolBars[] = {570, 1365, 1830};

// The play buttons left to right (indices 0 to 2, 3 and 4, 6 and 5, 7) and the bars between
// the groups.
constexpr int PlayOrder[] = {0, 1, 2, 3, 4, 6, 5, 7};
constexpr int PlayLeft = 60;
constexpr int PlayTop = 45;
constexpr int PlaySide = 375;
// These are positions in the row, not button indices: position 5 holds button 6.
constexpr int PlayBarAfter[] = {2, 4, 6};
constexpr int PlayBarRoom = 120;

const QColor WindowColour(212, 208, 200);

// The parent widget owns the bar, so callers may drop the returned pointer.
QFrame* Bar(QWidget* parent, int left, int top, int height)
{
    auto* bar = new QFrame(parent);
    bar->setFrameShape(QFrame::VLine);
    bar->setFrameShadow(QFrame::Sunken);
    bar->setGeometry(TwipsToPixels(left), TwipsToPixels(top), 2, TwipsToPixels(height));
    return bar;
}

QToolButton* KeyButton(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* button = NewControl<QToolButton>(parent, name, left, top, width, height);
    button->setIconSize(QSize(20, 20));
    return button;
}

// A picture that keeps its drawing when it is resized: the old drawing stays at the top left,
// new room takes `fill`.
void ResizeKeptPicture(WavePictureBox* box, QSize size, const QColor& fill)
{
    // A very small window can ask for no height or a negative one: 20 pixels of backing less 25
    // gives -5. An image of such a size would be null and could not be painted on, hence at least
    // one pixel each way.
    size = size.expandedTo(QSize(1, 1));
    box->resize(size);
    if (box->Picture.size() == size)
        return;
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before the old drawing covers its top
    // left part.
    picture.fill(fill);
    QPainter painter(&picture);
    painter.drawImage(0, 0, box->Picture);
    box->Picture = picture;
}

QColor MessageLineColour()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

// Returns an empty text on success and the message to show on failure.
QString CreateNewReplayWindow(int slot)
{
    frmRecordPlay* window = LoadReplayWindow(slot);
    if (window == nullptr)
        return QStringLiteral("The record-replay window could not be created.");
    // ShowNewRecordState reaches the record through the tag; without it the open prompt would be
    // neither stored nor drawn.
    window->Tag = QString::number(slot);
    window->setWindowTitle(ReplayWin[slot].Name);
    window->ShowNewRecordState();
    LoadRecordPlayLanguage(slot, Language);
    return {};
}

} // namespace

frmRecordPlay::frmRecordPlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRecordPlay"));
    setWindowTitle(QStringLiteral("frmRecordPlay"));
    // Qt holds back the resize event of a hidden widget until it is shown, so Form_Resize does not
    // run here while the control pointers are still unset.
    resize(TwipsToPixels(DesignWidth - FrameAllowanceWidth), TwipsToPixels(DesignHeight - FrameAllowanceHeight));
    SetBackground(this, WindowColour);
    QFont controlFont = font();
    controlFont.setPointSizeF(ControlPointSize);
    setFont(controlFont);

    FrameTool = NewControl<QGroupBox>(this, "FrameTool", 30, ToolTop, 7755, ToolHeight);
    std::array<FlatButton*, 6> tools{};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const ToolButtonPlace& place = ToolButtons[i];
        tools[i] = NewControl<FlatButton>(FrameTool, place.name, place.left, ToolButtonTop, place.width,
                                          ToolButtonHeight);
        tools[i]->setIcon(QIcon(ReplayToolPicture(place.picture)));
    }
    cmdRun = tools[0];
    FlatBttn4 = tools[1];
    FlatBttn5 = tools[2];
    FlatBttn1 = tools[3];
    FlatBttn2 = tools[4];
    FlatBttn3 = tools[5];
    for (const int left : ToolBars)
        Bar(FrameTool, left, ToolButtonTop, ToolButtonHeight);
    connect(cmdRun, &QToolButton::clicked, this, &frmRecordPlay::OpenRecordFile);
    connect(FlatBttn4, &QToolButton::clicked, this, &frmRecordPlay::FlatBttn4_Click);
    connect(FlatBttn5, &QToolButton::clicked, this, &frmRecordPlay::FlatBttn5_Click);
    connect(FlatBttn1, &QToolButton::clicked, this, &frmRecordPlay::FlatBttn1_Click);
    connect(FlatBttn2, &QToolButton::clicked, this, [this] { PrintRecord(PrintCommand::Print); });
    connect(FlatBttn3, &QToolButton::clicked, this, [this] { PrintRecord(PrintCommand::Preview); });

    auto* back = NewControl<QFrame>(this, "RecordBackPic", 30, 540, 7755, 5895);
    back->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    back->setLineWidth(BackBorder);
    RecordBackPic = back;
    SetBackground(RecordBackPic, Qt::black);
    RecordWavePic = new WavePictureBox(RecordBackPic);
    RecordWavePic->setObjectName(QStringLiteral("RecordWavePic"));

    SliderFrame = NewControl<QSlider>(this, "SliderFrame", 30, 6450, 7785, SliderHeight);
    SliderFrame->setOrientation(Qt::Horizontal);
    // Range and value are set before valueChanged is connected: lifting the slider's initial 0 to
    // 1 would otherwise count as a move to a frame.
    SliderFrame->setRange(1, 1000);
    SliderFrame->setValue(1);
    SliderFrame->setPageStep(5);
    SliderFrame->setEnabled(false);
    // Every change of the position is handled at once, also one the program makes.
    connect(SliderFrame, &QSlider::valueChanged, this, &frmRecordPlay::SliderFrame_Change);
    // The filter gets the mouse events before the slider does, so the press handler runs before
    // the slider reacts to the press.
    SliderFrame->installEventFilter(this);

    OptratePic = NewControl<QWidget>(this, "OptratePic", 30, 6840, 7725, OptrateHeight);
    int left = PlayLeft;
    for (std::size_t position = 0; position < std::size(PlayOrder); ++position) {
        const int index = PlayOrder[position];
        const QByteArray name = "AresBtnPlay(" + QByteArray::number(index) + ')';
        AresBtnPlay[static_cast<std::size_t>(index)] = KeyButton(OptratePic, name.constData(), left, PlayTop,
                                                                 PlaySide, PlaySide);
        left += PlaySide;
        if (std::find(std::begin(PlayBarAfter), std::end(PlayBarAfter), static_cast<int>(position))
            != std::end(PlayBarAfter)) {
            // The bar stands in the gap between two groups. After the first three buttons left is
            // 60 + 3 * 375 = 1185, so the bar goes to 1185 + 60 - 15 = 1230 and the next button to
            // 1305.
            Bar(OptratePic, left + PlayBarRoom / 2 - 15, PlayTop, PlaySide);
            left += PlayBarRoom;
        }
    }
    for (int i = 0; i < 3; ++i)
        SetStatePicture(i, false);
    // The pictures follow the button indices 3 to 6, not the screen order. Button 5 is next and
    // button 6 previous, and PlayOrder puts 6 before 5, so previous stands to the left of next.
    const ReplayPicture steps[] = {ReplayPicture::First, ReplayPicture::Last, ReplayPicture::Next,
                                   ReplayPicture::Previous};
    for (int i = 3; i <= 6; ++i)
        AresBtnPlay[static_cast<std::size_t>(i)]->setIcon(QIcon(ReplayToolPicture(steps[i - 3])));
    SetLoopPictures(true);
    // The handler takes its own copy of i; a reference would outlive the loop variable.
    for (int i = 0; i < 8; ++i)
        connect(AresBtnPlay[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
                [this, i] { AresBtnPlay_Click(i); });

    PicTime = NewControl<QWidget>(OptratePic, "PicTime", 4860, 0, PicTimeWidth, PicTimeHeight);
    AresBtnDefaultTime = KeyButton(PicTime, "AresBtnDefaultTime", 0, 45, 375, 375);
    AresBtnDefaultTime->setIcon(QIcon(ReplayToolPicture(ReplayPicture::DefaultTime)));
    AresBtnDefaultTime->setToolTip(QStringLiteral("Default time"));
    lblTimeInterval = NewControl<QLabel>(PicTime, "lblTimeInterval", 450, 60, 1320, 345);
    lblTimeInterval->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblTimeInterval->setAlignment(Qt::AlignCenter);
    SetBackground(lblTimeInterval, Qt::white);
    AresBtnSub = KeyButton(PicTime, "AresBtnSub", 1860, 45, 405, 375);
    AresBtnSub->setIcon(QIcon(ReplayToolPicture(ReplayPicture::Minus)));
    AresBtnAdd = KeyButton(PicTime, "AresBtnAdd", 2310, 45, 405, 375);
    AresBtnAdd->setIcon(QIcon(ReplayToolPicture(ReplayPicture::Plus)));
    connect(AresBtnDefaultTime, &QToolButton::clicked, this, &frmRecordPlay::AresBtnDefaultTime_Click);
    // The step buttons answer press and release instead of a click, so their handlers learn when a
    // button goes down and when it comes up again.
    connect(AresBtnAdd, &QToolButton::pressed, this, [this] { AresBtnStep_MouseDown(true); });
    connect(AresBtnSub, &QToolButton::pressed, this, [this] { AresBtnStep_MouseDown(false); });
    connect(AresBtnAdd, &QToolButton::released, this, &frmRecordPlay::AresBtnStep_MouseUp);
    connect(AresBtnSub, &QToolButton::released, this, &frmRecordPlay::AresBtnStep_MouseUp);

    PicMsg = NewControl<WavePictureBox>(this, "PicMsg", 0, 7380, 7875, MsgHeight);
    // The status bar needs a picture from the start, because the open prompt can be painted into
    // it before the first layout.
    PicMsg->Picture = QImage(PicMsg->size(), QImage::Format_RGB32);
    PicMsg->Picture.fill(MessageLineColour());

    // The replay steps one frame a tick, on time as far as the drawing allows.
    TimerInterval.setTimerType(Qt::PreciseTimer);
    // The constructor sets intervals and connections but starts no timer; Form_Load starts the
    // set-up timer.
    TimerSpeed.setInterval(100);
    connect(&TimerInterval, &QTimer::timeout, this, &frmRecordPlay::TimerInterval_Timer);
    connect(&TimerSpeed, &QTimer::timeout, this, &frmRecordPlay::TimerSpeed_Timer);
    connect(&Timer1, &QTimer::timeout, this, &frmRecordPlay::Timer1_Timer);
}

// An empty or non-numeric tag gives -1, and so does a number outside the slots: with five slots
// "4" is the last that counts and "5" gives -1.
int frmRecordPlay::Slot() const
{
    bool ok = false;
    const int slot = Tag.toInt(&ok);
    return ok && slot >= 0 && slot < ReplaySlotCount ? slot : -1;
}

// Null when the tag names no slot, so callers check before use. The pointer stays good while the
// program runs, since ReplayWin is a fixed array.
ReplayWindowState* frmRecordPlay::Record()
{
    const int slot = Slot();
    return slot < 0 ? nullptr : &ReplayWin[slot];
}

void frmRecordPlay::Form_Load()
{
    WaveLoading = false;
    // The timeout is delivered by the event loop, not from inside start, so FirstTick is set in
    // time and the code that loads the window can still set its tag.
    Timer1.start(1);
    FirstTick = true;
    TimerSpeed.stop();
}

void frmRecordPlay::Timer1_Timer()
{
    // The timer repeats, and the tick can also be called directly; the flag lets the set-up run
    // once for each load.
    if (!FirstTick)
        return;
    FirstTick = false;
    Timer1.stop();
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    // From here on LoadAllRecordPlayLanguage includes this window; it skips slots not in use.
    record->InUse = true;
    SetBackgrounds(record->ColorMode);
    WriteIntervalText();
    SetLoopPictures(record->LoopPlay);
    if (!record->Started && !record->FileLoaded) {
        SetPlayButtonsEnabled(false);
        SliderFrame->setEnabled(false);
        SliderFrame->setValue(1);
        ShowOpenPrompt();
    }
    if (record->Started) {
        // The count is taken from the record's first and last frame, so frames 1 to 20 give a
        // slider of 20 positions, standing at the stored frame.
        SetSliderForFrames(ReplayFrameCount(*record), record->CurrentFrame);
        // The stored state's button is lit; the replay timer stays off.
        LightStateButton(record->Status);
    }
    // With FirstTick cleared this call also draws; the resize events before it did the layout
    // alone. It comes last because SetBackgrounds has wiped the frame picture.
    Form_Resize();
}

void frmRecordPlay::ShowNewRecordState()
{
    {
        const QSignalBlocker rangeOnly(SliderFrame);
        SliderFrame->setRange(1, 1000);
    }
    SliderFrame->setValue(1);
    SliderFrame->setEnabled(false);
    WriteIntervalText();
    // Matches the loop setting PrepareNewReplayRecord gives a new record; the set-up tick later
    // takes it from the record itself.
    SetLoopPictures(true);
    SetPlayButtonsEnabled(false);
    ShowOpenPrompt();
}

// The prompt is kept in the record as well as drawn, so that a later change of language can
// translate it.
void frmRecordPlay::ShowOpenPrompt()
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    record->Message = ReplayPrompt(Language);
    DrawStatusBar(record->Message, Language);
}

void frmRecordPlay::SetSliderForFrames(int frames, int position)
{
    // One frame or none leaves nowhere to move. The slider goes back to 1 and is disabled, and its
    // range stays as it was.
    if (frames <= 1) {
        SliderFrame->setEnabled(false);
        SliderFrame->setValue(1);
        return;
    }
    SliderFrame->setEnabled(true);
    {
        // A range that no longer holds the old position moves the slider: that is no step to a
        // frame, and the position set next is.
        const QSignalBlocker rangeOnly(SliderFrame);
        SliderFrame->setRange(1, frames);
    }
    // Going from frame 40 of 50 to a file of 30 frames, the new range cuts the slider to 30
    // unheard, and this move to 1 is the one change reported. A slider already at the position
    // reports nothing, so callers can't count on this line to draw the frame.
    SliderFrame->setValue(position);
}

// Filling the picture erases the frame drawn in it, so a caller has to redraw afterwards; both the
// set-up tick and SetColourMode do so through Form_Resize.
void frmRecordPlay::SetBackgrounds(bool colourMode)
{
    const QColor background = QColor::fromRgb(RecordBackground(colourMode));
    SetBackground(RecordBackPic, background);
    SetBackground(RecordWavePic, background);
    RecordWavePic->Picture.fill(background);
    RecordWavePic->update();
}

void frmRecordPlay::Form_Resize()
{
    // Laying out at a minimized size would shrink the kept pictures and cut off their drawings.
    if (isMinimized() || (parentWidget() != nullptr && parentWidget()->isMinimized()))
        return;
    // The layout's lengths are the designed window's, in twips.
    const int windowWidth = width() * TwipsPerPixel + FrameAllowanceWidth;
    const int windowHeight = height() * TwipsPerPixel + FrameAllowanceHeight;
    const int toolWidth = std::max(windowWidth - ToolWidthLess, TwipsPerPixel);
    FrameTool->setGeometry(TwipsToPixels(ToolLeft), TwipsToPixels(ToolTop), TwipsToPixels(toolWidth),
                           TwipsToPixels(ToolHeight));
    const int backTop = ToolTop + ToolHeight;
    // The picture takes the height the fixed strips leave. At the designed 7875 twips that is 7875
    // - 585 - 405 - 495 - 495 - 370 = 5525. The strips below then end at 525 + 5525 + 40 + 405 +
    // 495 + 495 = 7485, within the 7505 inside the frame. The lower bound of one pixel keeps a
    // tiny window from giving a negative height.
    const int backHeight = std::max(windowHeight - ToolHeight - SliderHeight - OptrateHeight - MsgHeight - BackHeightLess,
                                    TwipsPerPixel);
    RecordBackPic->setGeometry(TwipsToPixels(ToolLeft), TwipsToPixels(backTop), TwipsToPixels(toolWidth),
                               TwipsToPixels(backHeight));
    // The contents rectangle leaves out the sunken border, so the picture does not cover it.
    const QRect inner = RecordBackPic->contentsRect();
    RecordWavePic->move(inner.topLeft());
    const QColor background = RecordBackPic->palette().color(QPalette::Window);
    ResizeKeptPicture(RecordWavePic, QSize(inner.width(), inner.height() - WavePicShortening), background);
    RecordWavePic->update();
    const int sliderTop = backTop + backHeight + SliderGap;
    SliderFrame->setGeometry(TwipsToPixels(ToolLeft), TwipsToPixels(sliderTop), TwipsToPixels(toolWidth),
                             TwipsToPixels(SliderHeight));
    const int optrateTop = sliderTop + SliderHeight;
    OptratePic->setGeometry(TwipsToPixels(ToolLeft), TwipsToPixels(optrateTop), TwipsToPixels(toolWidth),
                            TwipsToPixels(OptrateHeight));
    // The interval controls keep their width and stay at the right end of the strip as it widens.
    PicTime->move(OptratePic->width() - PicTime->width(), 0);
    PicMsg->setGeometry(TwipsToPixels(ToolLeft), TwipsToPixels(optrateTop + OptrateHeight), TwipsToPixels(toolWidth),
                        TwipsToPixels(MsgHeight));
    ResizeKeptPicture(PicMsg, PicMsg->size(), MessageLineColour());
    PicMsg->update();
    // Before the set-up tick the controls do not yet show the record, so the layout ends here
    // without drawing.
    if (FirstTick)
        return;
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    // Started decides, not the state: a paused or stopped replay still shows its current frame.
    // Without a replay the status bar is left alone, so the open prompt kept in its picture stays.
    if (record->Started) {
        DrawRecordFrame();
        DispMsg(Slot());
    } else {
        DrawEmptyRecordFrame(RecordWavePic->Picture, record->ColorMode);
        RecordWavePic->update();
    }
}

void frmRecordPlay::DrawRecordFrame()
{
    // The leading colons below pick the free drawing function; the plain name would find this
    // method instead.
    if (const ReplayWindowState* record = Record()) {
        ::DrawRecordFrame(RecordWavePic->Picture, *record);
        RecordWavePic->update();
    }
}

// The text and counter come from the record of the slot passed in, but they are painted in this
// window's bar, so a window passes its own slot. The -1 of a window without one ends at the range
// check.
void frmRecordPlay::DispMsg(int slot)
{
    if (slot < 0 || slot >= ReplaySlotCount)
        return;
    ReplayWindowState& record = ReplayWin[slot];
    record.Message = ReplayStateWord(record.Status, Language);
    PaintStatusBar(record.Message, record.CurrentFrame, record.LastFrame, Language);
}

// Draws without storing the message; a caller that wants it kept for translation writes it to the
// record. A window without a record gets 0 for both frame numbers.
void frmRecordPlay::DrawStatusBar(const QString& message, int language)
{
    const ReplayWindowState* record = Record();
    PaintStatusBar(message, record ? record->CurrentFrame : 0, record ? record->LastFrame : 0, language);
}

void frmRecordPlay::PaintStatusBar(const QString& message, int currentFrame, int lastFrame, int language)
{
    DrawReplayMessageLine(PicMsg->Picture, message, currentFrame, lastFrame, language);
    const QPixmap icon = ReplayToolPicture(ReplayPicture::StatusIcon);
    // The icon is painted after the text line, so the line's drawing can't cover it, and is
    // centred by height.
    QPainter(&PicMsg->Picture).drawPixmap(StatusIconLeft, (PicMsg->Picture.height() - icon.height()) / 2, icon);
    PicMsg->update();
}

void frmRecordPlay::FlatBttn4_Click()
{
    SetColourMode(true);
}

void frmRecordPlay::FlatBttn5_Click()
{
    SetColourMode(false);
}

void frmRecordPlay::SetColourMode(bool colourMode)
{
    ReplayWindowState* record = Record();
    // Pressing the button of the mode already shown ends here, so it does not mark the sheet as
    // modified.
    if (record == nullptr || record->ColorMode == colourMode)
        return;
    SetBackgrounds(colourMode);
    record->ColorMode = colourMode;
    SheetModified = true;
    // SetBackgrounds has just cleared the picture. This call draws the frame or the empty
    // graticule again and reads the new mode from the record, which is why the mode is stored
    // first.
    Form_Resize();
}

void frmRecordPlay::OpenRecordFile()
{
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    // The dialog proposes this window's last choice before the record's own file. The two differ
    // after a failed read, as the choice is remembered before the file is read.
    const QString startPath = lastChosenFile_.isEmpty() ? record->FilePath : lastChosenFile_;
    const QString path = ChooseFileToOpen(this, RecordOpenTitle(Language), RecordOpenFilter(Language), startPath);
    if (path.isEmpty())
        return;
    lastChosenFile_ = path;
    RecordFileRead read = ReadRecordFile(path, static_cast<std::uint8_t>(SampleByteOffset));
    // Each failure returns before the record is touched, so the file loaded earlier stays in place
    // with its frames, caption and slider.
    switch (read.outcome) {
    case RecordFileOutcome::Read:
        break;
    case RecordFileOutcome::CannotRead:
        ShowMessage(MessageIcon::Warning, read.error, AppTitle);
        return;
    case RecordFileOutcome::BadFormat:
        ShowMessage(MessageIcon::None, MessageTexts[MsgBadFileFormat], AppTitle);
        return;
    case RecordFileOutcome::UtilityFail:
        ShowMessage(MessageIcon::None, MessageTexts[MsgFileUtilityFail], AppTitle);
        return;
    case RecordFileOutcome::InvalidChannel:
        ShowMessage(MessageIcon::None, MessageTexts[MsgBadChannelData], AppTitle);
        return;
    }
    RecordContents& contents = read.contents;
    record->Frames = std::move(contents.Frames);
    record->Channel = contents.Channel;
    record->VoltDivText = contents.VoltDivText;
    record->OffsetText = contents.OffsetText;
    record->TimeDivText = contents.TimeDivText;
    record->DelayText = contents.DelayText;
    record->FirstFrame = 1;
    record->LastFrame = contents.LastFrame;
    record->CurrentFrame = 1;
    // The numbering starts at 1, so the last frame's number is also the count. CurrentFrame is set
    // beforehand because moving the slider runs its change handler at once.
    SetSliderForFrames(record->LastFrame, 1);
    record->FileLoaded = true;
    SetPlayButtonsEnabled(true);
    // An absolute path keeps its meaning when the working directory changes, and the record
    // outlives this window.
    record->FilePath = QFileInfo(path).absoluteFilePath();
    setWindowTitle(ReplayCaption(*record));
    // The replay starts after frames, counts and FileLoaded are in place, since Replaying needs a
    // loaded file or an earlier start to count the record as running.
    RecordReplayPlay();
    SheetModified = true;
}

void frmRecordPlay::LoadLanguage(int language)
{
    SetRecordPlayTexts(this, language);
}

void frmRecordPlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmRecordPlay::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the presses of a greyed slider too, which take no click: with no file
    // there is no frame to move to.
    if (watched == SliderFrame && SliderFrame->isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Remembers that the press came while the slider was enabled; a release without such a
            // press runs no handler.
            sliderPressed_ = true;
            SliderFrame_MouseDown();
        } else if (event->type() == QEvent::MouseButtonRelease && sliderPressed_) {
            // The position is final by the release. The click comes before the resume, which
            // may start again from frame 1.
            sliderPressed_ = false;
            SliderFrame_Click();
            SliderFrame_MouseUp();
        }
    }
    // The base class does not consume the event, so the slider still gets the press and moves its
    // handle.
    return QWidget::eventFilter(watched, event);
}

void frmRecordPlay::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmRecordPlay::Form_Unload()
{
    ReleaseReport(ReportRecord);
    // A window closed before its set-up tick would otherwise still get it and mark the slot in use
    // again.
    Timer1.stop();
    TimerSpeed.stop();
    ReplayWindowState* record = Record();
    if (record == nullptr)
        return;
    record->InUse = false;
    // The record stays behind after the close, so a running replay is turned to pause rather than
    // left in the playing state with no window to advance it.
    if (Replaying(*record))
        RecordReplayPause();
    // The slot is free for a new window at once; this one goes when its close is done.
    const int slot = Slot();
    // The slot may already hold a newer window while this one is still going away. Clearing it
    // unconditionally, for example on a second close of this window, would cut the newer one off.
    if (frmReplayWin[static_cast<std::size_t>(slot)] == this)
        frmReplayWin[static_cast<std::size_t>(slot)] = nullptr;
}

frmRecordPlay* LoadReplayWindow(int slot)
{
    return LoadSlotWindow(frmReplayWin, slot);
}

void LoadRecordPlayLanguage(int slot, int language)
{
    // Checked before the window is looked up, because the lookup loads a window when the slot has
    // none; an unknown language must not open one.
    if (!IsInterfaceLanguage(language))
        return;
    if (frmRecordPlay* window = LoadReplayWindow(slot))
        window->LoadLanguage(language);
}

void LoadAllRecordPlayLanguage(int language)
{
    if (!IsInterfaceLanguage(language))
        return;
    const int count = ReplayWinCount;
    for (int slot = 0; slot < count; ++slot) {
        ReplayWindowState& record = ReplayWin[slot];
        // Without this test the lookup below would open windows for slots that are not in use.
        if (!record.InUse)
            continue;
        frmRecordPlay* window = LoadReplayWindow(slot);
        if (window == nullptr)
            continue;
        window->LoadLanguage(language);
        // Translating the stored text, rather than writing the state word, keeps the open prompt a
        // prompt. The new language is passed on to the drawing too, which tells the prompt from a
        // state word by it.
        record.Message = TranslateReplayMessage(record.Message, language);
        window->DrawStatusBar(record.Message, language);
    }
}

void AddNewRecordForm()
{
    // The record must be prepared before the window is created, since CreateNewReplayWindow takes
    // the title from the record's name.
    AddNewSheetWindow(SheetKind::Replay, {[](int slot) { PrepareNewReplayRecord(ReplayWin[slot], slot, Language); },
                                          CreateNewReplayWindow, {}});
}

void PauseReplayForSave(int slot)
{
    if (slot < 0 || slot >= ReplaySlotCount)
        return;
    ReplayWindowState& record = ReplayWin[slot];
    // State 0 alone does not prove a replay: a new record holds it before it has a file. Started
    // tells the two apart, so an untouched record is stored unchanged.
    if (record.Status != ReplayPlaying || !record.Started)
        return;
    // An open window pauses through its own method, which keeps its controls in step with the
    // state; without a window there is just the stored state to change.
    if (frmRecordPlay* window = frmReplayWin[slot])
        window->RecordReplayPause();
    else
        record.Status = ReplayPaused;
}
