// The memory-waveform window: its controls, the load with the view's start state, the
// deferred set-up, Reset, the unload, the File button and the window kind's slot procedures.
#include "memwave/memwave_window.h"

#include "common/file_dialog.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/program_settings.h"
#include "common/regular_file.h"
#include "common/toolbar_icons.h"
#include "common/twips_controls.h"
#include "common/widget_background.h"
#include "common/window_texts.h"
#include "datasheet/sheet_windows.h"
#include "memwave/memwave_window_texts.h"
#include "memwave/waveform_file.h"
#include "waveform/cursor_overlay.h"
#include "waveform/picture_output.h"
#include "waveform/zoom_box.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

// A QPointer becomes null by itself when its window is destroyed, so an entry cannot dangle.
// Form_Unload clears the entry earlier, at the close, because a closed window object may outlive
// its use.
std::array<QPointer<frmOpenWaveform>, MemWaveSlotCount> frmMemWave;

namespace {

// The form as designed, in twips: the column of frames at the left, the value bar at the
// top and the picture area below it, wide enough for the picture at 200%.
constexpr int DesignWidth = 12240;
constexpr int DesignHeight = 8880;
constexpr double ControlPointSize = 8;
constexpr int ValueBoxTop = 150;
constexpr int ValueBoxHeight = 285;
constexpr int ValueLabelTop = 180;
constexpr int ValueLabelHeight = 255;
constexpr int StepButtonWidth = 285;
constexpr int BoxHeight = 240;
constexpr int ScrollMaximum = 100;
// The least room between the zoom box and its frame's sides: the border and a pixel.
constexpr int ZoomBoxLeastInset = 30;

constexpr Bilingual OpenDialogTitle{u"Open Waveform Files", u"打开波形文件"};
constexpr Bilingual OpenDialogFilter{u"Waveform Files (*.wfm)|*.wfm", u"波形文件 (*.wfm)|*.wfm"};
constexpr Bilingual NotRegularFileText{u"This is not a regular file.", u"这不是一个普通文件。"};

const char* const ZoomItems[] = {"100%", "200%", "300%"};
// An index into ZoomItems, not a factor: item 1 is "200%", which Form_Load selects for every fresh
// view.
constexpr int LoadZoomItem = 1;

// The cursor start positions: the grid lines with small shifts.
constexpr double StartCursorX1 = 25 + 300 / 12;
// In picture pixels, like the other start positions: 25 + 275 - 5 = 295. The upper X1 line above
// starts at 25 + 25 = 50.
constexpr double StartCursorX2 = 25 + 11 * 300 / 12 - 5;
constexpr double StartCursorY1 = 25 + 200 / 8 + 5;
constexpr double StartCursorY2 = 25 + 7 * 200 / 8 + 39;
constexpr double StartLowerCursorX1 = 25 + 2 * 300 / 12 - 1;
constexpr double StartLowerCursorX2 = 25 + 10 * 300 / 12 - 5;
// The divisor 16.0 keeps the half pixel: 11 * 200 / 16.0 is 137.5, so the line starts at 162.5,
// where whole-number division would give 162.
constexpr double StartLowerCursorY1 = 25 + 11 * 200 / 16.0;
// A 16-bit whole number like the LowerCursorY2 field it is copied to: 25 + 225 + 4 = 254.
constexpr std::int16_t StartLowerCursorY2 = 25 + 18 * 200 / 16 + 4;

QToolButton* StepButton(QWidget* parent, const char* name, int left, int top, Qt::ArrowType arrow)
{
    auto* button = NewControl<QToolButton>(parent, name, left, top, StepButtonWidth, ValueBoxHeight);
    button->setArrowType(arrow);
    return button;
}

// `locked` only stops typing; the step buttons still write their values with setText. Every box
// but txtTimeDiv is built locked.
QLineEdit* ValueBox(QWidget* parent, const char* name, int left, int width, bool locked)
{
    auto* box = NewControl<QLineEdit>(parent, name, left, ValueBoxTop, width, ValueBoxHeight);
    box->setReadOnly(locked);
    box->setText(QStringLiteral("Text1"));
    return box;
}

QLabel* ValueLabel(QWidget* parent, const char* name, int left, int width, const char* caption)
{
    auto* label = NewControl<QLabel>(parent, name, left, ValueLabelTop, width, ValueLabelHeight);
    label->setText(QLatin1String(caption));
    return label;
}

// The designed box is too narrow for "1000%" in this face: it grows to what the style needs
// for that text about its own middle, keeping clear of its frame's border.
void ShowLongestZoomText(QComboBox* box)
{
    const int needed = ZoomBoxWidthNeeded(box);
    // A box that is already wide enough keeps its designed place; this function never narrows it.
    if (needed <= box->width())
        return;
    const int frameWidth = box->parentWidget()->width();
    // The frame sets the limit even if the text needs more. At 15 twips to a pixel, Frame6 is 75
    // pixels wide and the inset 2 on each side, so the box gets at most 71.
    const int width = std::min(needed, frameWidth - 2 * TwipsToPixels(ZoomBoxLeastInset));
    // Centring in the frame keeps the designed middle, since the box was designed at 120 + 885 / 2
    // = 562.5 twips, half of the frame's 1125.
    box->setGeometry((frameWidth - width) / 2, box->y(), width, box->height());
}

} // namespace

// Builds and connects the controls only. No slot is known yet, so nothing here reads a record; the
// window needs its Tag and then Form_Load before it can show one. Where a handler would mark the
// sheet as modified, the initial state is set so that the handler does not run.
frmOpenWaveform::frmOpenWaveform(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOpenWaveform"));
    setWindowTitle(QStringLiteral("Memory Wave"));
    resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));
    QFont controlFont = font();
    // Set before the children are made: they inherit this font, and ShowLongestZoomText below
    // measures the zoom box with it.
    controlFont.setPointSizeF(ControlPointSize);
    setFont(controlFont);

    Frame1 = NewControl<QGroupBox>(this, "Frame1", 30, 90, 1245, 855);
    Image1 = NewControl<QLabel>(Frame1, "Image1", 90, 300, 360, 360);
    Image1->setPixmap(ToolBarIcon(QStringLiteral("Open")).pixmap(TwipsToPixels(360), TwipsToPixels(360)));
    FlatBttn1 = NewControl<FlatButton>(Frame1, "FlatBttn1", 460, 360, 610, 270);
    connect(FlatBttn1, &QToolButton::clicked, this, &frmOpenWaveform::LoadWaveformFile);

    Frame2[0] = NewControl<QGroupBox>(this, "Frame2(0)", 30, 960, 1245, 2145);
    Frame6 = NewControl<QGroupBox>(Frame2[0], "Frame6", 60, 270, 1125, 675);
    ZoomCombo = NewControl<QComboBox>(Frame6, "ZoomCombo", 120, 270, 885, 315);
    SetUpZoomBox(ZoomCombo, this, [this] { ZoomCombo_Change(); });
    ShowLongestZoomText(ZoomCombo);
    // The two colour buttons get a parent of their own because Qt makes radio buttons with the
    // same parent exclude one another.
    Frame3 = NewControl<QWidget>(Frame2[0], "Frame3", 60, 930, 1125, 765);
    for (int k = 0; k < 2; ++k) {
        OptionColor[k] = NewControl<QRadioButton>(Frame3, "OptionColor", 90, 180 + k * 270, 990, BoxHeight);
        OptionColor[k]->setObjectName(QStringLiteral("OptionColor(%1)").arg(k));
        // A click counts also when it leaves the selection as it was.
        connect(OptionColor[k], &QRadioButton::clicked, this, [this, k] { OptionColor_Click(k); });
    }
    // Setting a radio button from code emits toggled but not clicked, so OptionColor_Click does
    // not run here. Timer1_Timer has to call it by hand for the same reason.
    OptionColor[0]->setChecked(true);
    GridCheck = NewControl<QCheckBox>(Frame2[0], "GridCheck", 150, 1710, 1000, BoxHeight);
    // Checked before the connection is made. The toggled signal also fires for changes from code,
    // and GridCheck_Click would mark the sheet as modified.
    GridCheck->setChecked(true);
    connect(GridCheck, &QCheckBox::toggled, this, &frmOpenWaveform::GridCheck_Click);

    Frame2[2] = NewControl<QGroupBox>(this, "Frame2(2)", 30, 3120, 1245, 885);
    // Designed at 270 and 540: the first box clears the frame's border, the second keeps room
    // between the two within the frame's height.
    ChkCursorX = NewControl<QCheckBox>(Frame2[2], "ChkCursorX", 150, FrameFirstRowTop, 1050, BoxHeight);
    ChkCursorY = NewControl<QCheckBox>(Frame2[2], "ChkCursorY", 150, 585, 1050, BoxHeight);
    connect(ChkCursorX, &QCheckBox::toggled, this, &frmOpenWaveform::ChkCursorX_Click);
    connect(ChkCursorY, &QCheckBox::toggled, this, &frmOpenWaveform::ChkCursorY_Click);

    Frame2[1] = NewControl<QGroupBox>(this, "Frame2(1)", 30, 4080, 1245, 1695);
    // Needs Frame2[1], created just above, as the parent. The tops passed in are 330 twips apart,
    // which is also the button height, so the four buttons stack without gaps from 270 to 1590 in
    // a frame 1695 high.
    const auto outputButton = [this](const char* name, int top) {
        return NewControl<FlatButton>(Frame2[1], name, 90, top, 1065, 330);
    };
    FlatBttn3 = outputButton("FlatBttn3", 270);
    FlatBttn3->setText(QStringLiteral("       CSV"));
    FlatBttn4 = outputButton("FlatBttn4", 600);
    cmdPrint = outputButton("cmdPrint", 930);
    cmdPreview = outputButton("cmdPreview", 1260);
    connect(FlatBttn3, &QToolButton::clicked, this, &frmOpenWaveform::FlatBttn3_Click);
    connect(FlatBttn4, &QToolButton::clicked, this, &frmOpenWaveform::FlatBttn4_Click);
    connect(cmdPrint, &QToolButton::clicked, this, &frmOpenWaveform::cmdPrint_Click);
    connect(cmdPreview, &QToolButton::clicked, this, &frmOpenWaveform::cmdPreview_Click);

    framRefresh = NewControl<QGroupBox>(this, "framRefresh", 1290, 90, 10815, 795);
    framVoltDiv = NewControl<QGroupBox>(framRefresh, "framVoltDiv", 90, 120, 4785, 555);
    lblCH1 = ValueLabel(framVoltDiv, "lblCH1", 140, 705, "CH1");
    txtCH1Div = ValueBox(framVoltDiv, "txtCH1Div", 590, 1035, true);
    abtnCH1DivDec = StepButton(framVoltDiv, "abtnCH1DivDec", 1685, ValueBoxTop, Qt::LeftArrow);
    abtnCH1DivInc = StepButton(framVoltDiv, "abtnCH1DivInc", 2010, ValueBoxTop, Qt::RightArrow);
    lblCH2 = ValueLabel(framVoltDiv, "lblCH2", 2625, 705, "CH2");
    txtCH2Div = ValueBox(framVoltDiv, "txtCH2Div", 3075, 1035, true);
    abtnCH2DivDec = StepButton(framVoltDiv, "abtnCH2DivDec", 4170, ValueBoxTop, Qt::LeftArrow);
    abtnCH2DivInc = StepButton(framVoltDiv, "abtnCH2DivInc", 4495, ValueBoxTop, Qt::RightArrow);
    framTimeDiv = NewControl<QGroupBox>(framRefresh, "framTimeDiv", 4920, 120, 2895, 555);
    Label4 = ValueLabel(framTimeDiv, "Label4", 60, 705, "Time/Div");
    txtTimeDiv = ValueBox(framTimeDiv, "txtTimeDiv", 780, 1125, false);
    abtnTimeDivDec = StepButton(framTimeDiv, "abtnTimeDivDec", 1965, ValueBoxTop, Qt::LeftArrow);
    abtnTimeDivInc = StepButton(framTimeDiv, "abtnTimeDivInc", 2290, ValueBoxTop, Qt::RightArrow);
    Reset = NewControl<QPushButton>(framRefresh, "Reset", 9780, 240, 675, 375);
    connect(Reset, &QPushButton::clicked, this, &frmOpenWaveform::Reset_Click);

    // A child of the window, not of framRefresh, yet it covers framTimeDiv's place: 1290 + 4920 =
    // 6210 across and 90 + 120 = 210 down. LayoutValueBar arranges the groups for the trigger
    // mode.
    framAltTimeDiv = NewControl<QGroupBox>(this, "framAltTimeDiv", 6210, 210, 4815, 555);
    Label5 = ValueLabel(framAltTimeDiv, "Label5", 60, 405, "CH1");
    txtCH1TimeDiv = ValueBox(framAltTimeDiv, "txtCH1TimeDiv", 510, 1125, true);
    abtnCH1TimeDivDec = StepButton(framAltTimeDiv, "abtnCH1TimeDivDec", 1695, ValueBoxTop, Qt::LeftArrow);
    abtnCH1TimeDivInc = StepButton(framAltTimeDiv, "abtnCH1TimeDivInc", 2010, ValueBoxTop, Qt::RightArrow);
    Label3 = ValueLabel(framAltTimeDiv, "Label3", 2400, 405, "CH2");
    txtCH2TimeDiv = ValueBox(framAltTimeDiv, "txtCH2TimeDiv", 2850, 1125, true);
    abtnCH2TimeDivDec = StepButton(framAltTimeDiv, "abtnCH2TimeDivDec", 4035, ValueBoxTop, Qt::LeftArrow);
    abtnCH2TimeDivInc = StepButton(framAltTimeDiv, "abtnCH2TimeDivInc", 4350, ValueBoxTop, Qt::RightArrow);
    // Press and release are connected separately instead of clicked: the press makes one step and
    // starts the Timer2 repeat, the release stops it, rebuilds the points and redraws.
    // StepButton_Press recognises a button by looking it up in StepFamilies, so a new step button
    // must be added both here and there.
    for (QToolButton* button : {abtnCH1DivDec, abtnCH1DivInc, abtnCH2DivDec, abtnCH2DivInc, abtnTimeDivDec,
                                abtnTimeDivInc, abtnCH1TimeDivDec, abtnCH1TimeDivInc, abtnCH2TimeDivDec,
                                abtnCH2TimeDivInc}) {
        connect(button, &QToolButton::pressed, this, [this, button] { StepButton_Press(button); });
        connect(button, &QToolButton::released, this, [this, button] { StepButton_Release(button); });
    }

    BackPic = NewControl<QWidget>(this, "BackPic", 1320, 900, 6975, 6375);
    SetBackground(BackPic, Qt::black);
    // A child of BackPic, which clips it. The scroll bars work by moving this picture to negative
    // positions inside that area.
    MemoryWavePic = NewControl<WavePictureBox>(BackPic, "MemoryWavePic", 450, 270, 5145, 4575);
    SetBackground(MemoryWavePic, Qt::black);
    // Without tracking, Qt reports moves only while a button is held, and the hover test needs
    // them at other times too.
    MemoryWavePic->setMouseTracking(true);
    MemoryWavePic->installEventFilter(this);

    HScroll = NewControl<QScrollBar>(this, "HScroll", 1440, 6900, 6165, 255);
    HScroll->setOrientation(Qt::Horizontal);
    VScroll = NewControl<QScrollBar>(this, "VScroll", 8010, 960, 255, 5505);
    VScroll->setOrientation(Qt::Vertical);
    for (QScrollBar* bar : {HScroll, VScroll}) {
        // The bars count percent of the hidden part, not pixels. With a ScrollSpanX of 350, a
        // value of 40 moves the picture to x = -140. The range therefore stays fixed when the zoom
        // changes.
        bar->setRange(0, ScrollMaximum);
        bar->hide();
    }
    connect(HScroll, &QScrollBar::valueChanged, this, &frmOpenWaveform::HScroll_Change);
    connect(VScroll, &QScrollBar::valueChanged, this, &frmOpenWaveform::VScroll_Change);

    connect(&Timer1, &QTimer::timeout, this, &frmOpenWaveform::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &frmOpenWaveform::Timer2_Timer);
}

int frmOpenWaveform::Slot() const
{
    // Worked out from Tag at each call and not cached, so a window moved to another slot follows
    // as soon as its Tag changes.
    return SlotFromTag(Tag, MemWaveSlotCount);
}

MemWaveRecord* frmOpenWaveform::Record()
{
    const int slot = Slot();
    // Points into the shared MemWave array, so the window does not own the record. Callers must
    // check for null before using it.
    return slot < 0 ? nullptr : &MemWave[slot];
}

void frmOpenWaveform::Form_Load()
{
    // Must be set before ZoomCombo_Change below, which runs Form_Resize: while this flag is set,
    // that draws only the cursors and not a record that is not yet prepared.
    SetupPending = true;
    // The set-up runs once control is back in the event loop. The timer would repeat, so
    // Timer1_Timer stops it at its first tick.
    Timer1.start(1);
    ZoomFactor = 1.0;
    // Form_Load may run again on the same window, and the list would otherwise hold its items
    // twice.
    ZoomCombo->clear();
    for (const char* item : ZoomItems)
        ZoomCombo->addItem(QLatin1String(item));
    ZoomCombo->setCurrentIndex(LoadZoomItem);
    ZoomCombo_Change();
    // The cursors are set after the zoom was applied, because Form_Resize rescales them and would
    // shift the start positions.
    CursorX1 = StartCursorX1;
    CursorX2 = StartCursorX2;
    CursorY1 = StartCursorY1;
    CursorY2 = StartCursorY2;
    LowerCursorX1 = StartLowerCursorX1;
    LowerCursorX2 = StartLowerCursorX2;
    LowerCursorY1 = StartLowerCursorY1;
    LowerCursorY2 = StartLowerCursorY2;
    // Recorded after the layout for the starting zoom, as the size from which the next Form_Resize
    // rescales the cursors.
    LastPicWidth = MemoryWavePic->width();
    LastPicHeight = static_cast<std::int16_t>(MemoryWavePic->height());
    DraggingCh1 = false;
    DraggingCh2 = false;
}

void frmOpenWaveform::Timer1_Timer()
{
    if (SetupPending) {
        // Cleared before the work below, since RedrawMemoryView draws nothing while the set-up is
        // pending.
        SetupPending = false;
        // Setting the controls from the record runs their handlers, which mark the sheet
        // modified; a window that merely opens leaves the sheet as it was.
        const bool modified = SheetModified;
        if (MemWaveRecord* record = Record()) {
            // Form_Unload sets this back to false when the window closes.
            record->InUse = true;
            // A window without a file, new or reopened, shows no value group.
            LayoutValueBar();
            if (record->HasData)
                BuildScreenPoints(3);
            ZoomCombo->setEnabled(true);
            // Runs GridCheck_Click only if the state really changes; the handler then writes the
            // same value back into the record.
            GridCheck->setChecked(record->GridOn);
            // Button 0 stands for ColorMode true. For a record with ColorMode false, button 1 is
            // checked and the handler, finding button 0 unchecked, stores false again.
            const int option = record->ColorMode ? 0 : 1;
            if (!OptionColor[option]->isChecked()) {
                OptionColor[option]->setChecked(true);
                OptionColor_Click(option);
            }
            // These two states come from the window, not the record, so they survive a reload for
            // another slot.
            ChkCursorX->setChecked(CursorXOn);
            ChkCursorY->setChecked(CursorYOn);
        }
        // Outside the record check, so the picture area is laid out even when the tag names no
        // slot.
        Form_Resize();
        SheetModified = modified;
    }
    Timer1.stop();
}

void frmOpenWaveform::Reset_Click()
{
    MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    SheetModified = true;
    // Returns to the values SaveDisplayBackup kept when the file was taken in. The value bar and
    // the screen points are both derived from the record, so they are refreshed afterwards, and
    // the redraw comes last because it uses the points.
    RestoreDisplayBackup(*record);
    LayoutValueBar();
    BuildScreenPoints(3);
    RedrawMemoryView();
}

void frmOpenWaveform::Form_Unload()
{
    ReleaseReport(ReportMemWave);
    // Read once for both the record's flag and the window table. The table entry is cleared only
    // if it still points to this window, so a slot that meanwhile has another window keeps it.
    const int slot = Slot();
    if (slot >= 0)
        MemWave[slot].InUse = false;
    FreeCursorDC();
    // A tick after the close would undo it: a pending Timer1_Timer would mark the record as in use
    // again, and Timer2 would go on stepping its values.
    Timer1.stop();
    Timer2.stop();
    // The slot has no window from now on: the next one it needs is a new one.
    if (slot >= 0 && frmMemWave[slot] == this)
        frmMemWave[slot] = nullptr;
}

void frmOpenWaveform::LoadWaveformFile()
{
    MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    const std::optional<QString> title = Pick(OpenDialogTitle, Language);
    const std::optional<QString> filter = Pick(OpenDialogFilter, Language);
    // A cancelled dialog changes nothing: the record keeps its samples for the next save.
    const QString path = ChooseFileToOpen(this, title.value_or(QString()), filter.value_or(QString()));
    if (path.isEmpty())
        return;
    const BinaryFileHead head = ReadBinaryFileHead(path, WaveformFileReadBytes);
    // A file that cannot be opened ends here, with the record untouched. A file that opens but
    // cannot be parsed is reported separately below, with the bad-format message.
    if (head.outcome != RegularFileOpen::Opened) {
        const QString reason = head.outcome == RegularFileOpen::NotRegular
                                   ? Pick(NotRegularFileText, Language).value_or(QString())
                                   : head.error;
        ShowMessage(MessageIcon::Warning, reason, AppTitle);
        return;
    }
    if (!TakeWaveformFile(*record, head.bytes, path))
        ShowMessage(MessageIcon::None, MessageTexts[MsgBadFileFormat], AppTitle);
}

bool frmOpenWaveform::TakeWaveformFile(MemWaveRecord& record, const QByteArray& bytes, const QString& path)
{
    // The file goes into a copy, which replaces the record only when the whole file read:
    // a refused file leaves record, caption and picture as they were.
    MemWaveRecord read = record;
    if (!ReadWaveformFile(bytes, read))
        return false;
    // Has to run before the move below: it compares the new Alternation with the old one, and
    // afterwards the record holds only the new one.
    ScaleCursorYForSplit(read.Alternation, record.Alternation);
    // Assigns into the existing record, so its address in MemWave stays the same and pointers from
    // Record() remain valid.
    record = std::move(read);
    // A file that reads correctly but brings no data leaves the path and the caption as they were.
    if (record.HasData) {
        record.FilePath = path;
        setWindowTitle(MemoryWaveCaption(record, record.Name));
    }
    SheetModified = true;
    // Taken before the user can step any value, so Reset_Click returns to the file's own settings.
    SaveDisplayBackup(record);
    LayoutValueBar();
    BuildScreenPoints(3);
    // Takes the place of a plain redraw: it lays out the picture, rescales the cursors and then
    // redraws, so the points must be built before it.
    Form_Resize();
    return true;
}

void frmOpenWaveform::closeEvent(QCloseEvent* event)
{
    // The window never refuses to close.
    Form_Unload();
    event->accept();
}

void frmOpenWaveform::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Installed on MemoryWavePic by the constructor. Returning true ends the event here, so the
// picture box does not handle it itself; other event types go on to the base class.
bool frmOpenWaveform::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemoryWavePic) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            MemoryWavePic_MouseDown(static_cast<QMouseEvent*>(event)->position());
            return true;
        case QEvent::MouseMove:
            // The position is relative to the picture. Qt keeps sending moves to it while a button
            // is held, so during a drag the coordinates may be negative or beyond the picture's
            // size.
            MemoryWavePic_MouseMove(static_cast<QMouseEvent*>(event)->position());
            return true;
        case QEvent::MouseButtonRelease:
            MemoryWavePic_MouseUp(static_cast<QMouseEvent*>(event)->position());
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

frmOpenWaveform* LoadMemoryWaveWindow(int slot)
{
    return LoadSlotWindow(frmMemWave, slot);
}

void LoadMemoryWaveLanguage(int slot, int language)
{
    // Asking for the window creates it if the slot has none, so a mere language change can open
    // one. A null result leaves nothing to set.
    if (frmOpenWaveform* window = LoadMemoryWaveWindow(slot))
        SetMemoryWaveTexts(window, language);
}
