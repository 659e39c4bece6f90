// The waveform window: its controls and texts, load, first tick and upkeep of the trace
// boxes, zoom and best fit, colour and grid, the layout with its scroll bars, the cursors'
// switches and mouse handling, the picture's output commands, the fetch, the refresh press,
// the refused close and the unload.
#include "waveform/wave_window.h"

#include "controller/ctrl_settings.h"
#include "datasheet/data_sheet_registry.h"
#include "datasheet/sheet_windows.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/program_settings.h"
#include "common/toolbar_icons.h"
#include "common/window_text_apply.h"
#include "common/twips_controls.h"
#include "common/widget_background.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"
#include "values/value_widgets.h"
#include "waveform/cursor_overlay.h"
#include "waveform/flat_button.h"
#include "waveform/refresh_loop.h"
#include "waveform/trace_drawing.h"
#include "waveform/wave_canvas.h"
#include "waveform/wave_screen.h"
#include "waveform/wave_window_texts.h"
#include "waveform/zoom_box.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

std::array<QPointer<frmWave>, WaveSlotCount> frmWaveWin;

namespace {

// The designed layout, in twips.
constexpr int RefreshTop = 30;
constexpr int RefreshWidth = 1080;
constexpr int RefreshHeight = 390;
constexpr int Frame1Top = 470;
constexpr int FrameWidth = 1065;
constexpr int Frame1Height = 1455;
constexpr int TraceBoxLeft = 120;
constexpr int TraceBoxTop = 380;
constexpr int TraceBoxWidth = 900;
constexpr int BoxHeight = 240;
constexpr int TraceGapWithLA = 240;
constexpr int TraceGapWithoutLA = 360;
constexpr int DisplayTop = 1980;
constexpr int DisplayHeight = 2175;
constexpr int ZoomFrameLeft = 60;
constexpr int ZoomFrameTop = 240;
constexpr int ZoomFrameWidth = 945;
constexpr int ZoomFrameHeight = 915;
constexpr int ZoomComboTop = 240;
constexpr int ZoomComboWidth = 825;
constexpr int ZoomComboHeight = 315;
// The zoom frame's least distance from the display frame's sides when the box needs room.
constexpr int ZoomFrameInset = 15;
constexpr int BestFitLeft = 60;
constexpr int BestFitTop = 540;
constexpr int BoxWidth = 825;
constexpr int ColourFrameLeft = 60;
constexpr int ColourFrameTop = 1080;
constexpr int ColourOptionTops[] = {180, 450};
constexpr int GridLeft = 120;
constexpr int GridTop = 1770;
constexpr int CursorFrameTop = 4170;
constexpr int CursorFrameHeight = 945;
constexpr int CursorBoxLeft = 60;
// Designed at 210 and 570: the first box clears the frame's border, the second keeps room
// between the two within the frame's height.
constexpr int CursorBoxTops[] = {FrameFirstRowTop, 630};
// To the frame's right edge: the captions are wider in the fonts at hand than designed.
constexpr int CursorBoxWidth = 990;
constexpr int OutputFrameTop = 5130;
constexpr int OutputFrameHeight = 1305;
constexpr int OutputButtonLeft = 60;
constexpr int OutputButtonTops[] = {240, 570, 900};
constexpr int OutputButtonWidth = 945;
constexpr int OutputButtonHeight = 330;
constexpr int BackPicLeft = 1100;
constexpr int BackPicTop = 100;
constexpr int ScrollBarThickness = 255;
constexpr int ScrollBarInset = 20;
constexpr int ScrollBarFromEdge = 280;
constexpr int ScrollBarCorner = 250;
// The vertical bar ends this far above the bottom of the picture area.
constexpr int VScrollShortening = 45;
// The form holds the whole column of controls, down to the output frame, with the picture
// at zoom 1 to their right.
constexpr int ControlsBottom = OutputFrameTop + OutputFrameHeight;
constexpr int DesignWidth = 7200;
constexpr int DesignHeight = ControlsBottom + 45;
// The least size any arrangement of the child windows may give the window: all controls and
// a strip of the picture beside them.
constexpr int LeastPictureWidth = 1500;
constexpr int LeastHeight = DesignHeight;
constexpr int ProgressWidth = 1800;
constexpr int ProgressHeight = 360;
constexpr int ProgressTextWidth = 1200;
// Room for the bold figure's overhang beyond its advance.
constexpr int ProgressFigureSlack = 3;
constexpr double ControlPointSize = 8;

// The picture at zoom 1, and the graticule inside it.
constexpr double PictureWidth = 350;
constexpr double PictureHeight = 250;
constexpr double GraticuleMargin = 25;
constexpr double GraticuleWidth = 300;
// Print and preview draw the picture at 700 x 500 pixels.
constexpr double PrintZoom = 2.0;
constexpr int LoadZoomItem = 4;
constexpr int UpkeepIntervalMs = 500;
constexpr int ScrollMaximum = 100;

const QColor RefreshTextColour(255, 255, 192);
const QColor RefreshValueColour(0, 255, 255);

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* IndicatorLabel(QWidget* parent, const char* name, double pointSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

const char* const ZoomItems[] = {"50%", "75%", "100%", "125%", "150%", "200%", "250%", "300%", "400%", "500%"};

bool* SelectionFlag(WaveWindowRecord& record, int k)
{
    bool* flags[] = {&record.SelCh1, &record.SelCh2, &record.SelMath, &record.SelLa};
    return flags[k];
}

} // namespace

void ShowCursorPointer(QWidget& picture, CursorPointer pointer)
{
    switch (pointer) {
    case CursorPointer::WestEast:
        picture.setCursor(Qt::SizeHorCursor);
        break;
    case CursorPointer::NorthSouth:
        picture.setCursor(Qt::SizeVerCursor);
        break;
    case CursorPointer::Default:
        picture.unsetCursor();
        break;
    }
}

void WavePictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

frmWave::frmWave(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmWave"));
    setWindowTitle(QStringLiteral("frmWave"));
    resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));
    setMinimumSize(TwipsToPixels(BackPicLeft + LeastPictureWidth), TwipsToPixels(LeastHeight));

    // The controls keep to the small type they were laid out for.
    QFont controlFont = font();
    controlFont.setPointSizeF(ControlPointSize);
    setFont(controlFont);

    cmdRefresh = NewControl<FlatButton>(this, "cmdRefresh", 0, RefreshTop, RefreshWidth, RefreshHeight);
    SetRefreshPictures(cmdRefresh, false);
    connect(cmdRefresh, &QToolButton::clicked, this, [this] { PostRefreshPress(this, [this] { cmdRefresh_Click(); }); });

    Frame1 = NewControl<QGroupBox>(this, "Frame1", 0, Frame1Top, FrameWidth, Frame1Height);
    const char* traceNames[] = {"CH1", "CH2", "Math", "LA"};
    for (std::size_t k = 0; k < ChkCH.size(); ++k) {
        const int top = TraceBoxTop + static_cast<int>(k) * TraceGapWithLA;
        ChkCH[k] = NewControl<QCheckBox>(Frame1, "ChkCH", TraceBoxLeft, top, TraceBoxWidth, BoxHeight);
        ChkCH[k]->setObjectName(QStringLiteral("ChkCH%1").arg(k));
        ChkCH[k]->setText(QLatin1String(traceNames[k]));
        connect(ChkCH[k], &QCheckBox::toggled, this, [this, k] { ChkCH_Click(static_cast<int>(k)); });
    }

    FrameDisplay = NewControl<QGroupBox>(this, "Frame2(0)", 0, DisplayTop, FrameWidth, DisplayHeight);
    Frame6 = NewControl<QGroupBox>(FrameDisplay, "Frame6", ZoomFrameLeft, ZoomFrameTop, ZoomFrameWidth,
                                   ZoomFrameHeight);
    ZoomCombo = NewControl<QComboBox>(Frame6, "ZoomCombo", 0, ZoomComboTop, ZoomComboWidth, ZoomComboHeight);
    SetUpZoomBox(ZoomCombo, this, [this] { ZoomCombo_Change(); });
    ShowLongestZoomText();
    BestFitChk = NewControl<QCheckBox>(Frame6, "BestFitChk", BestFitLeft, BestFitTop, ZoomFrameWidth - BestFitLeft,
                                       BoxHeight);
    connect(BestFitChk, &QCheckBox::toggled, this, &frmWave::BestFitChk_Click);
    auto* colourFrame = NewControl<QWidget>(FrameDisplay, "FrameColor", ColourFrameLeft, ColourFrameTop,
                                            ZoomFrameWidth, ColourOptionTops[1] + BoxHeight);
    for (std::size_t k = 0; k < OptionColor.size(); ++k) {
        OptionColor[k] = NewControl<QRadioButton>(colourFrame, "OptionColor", 0, ColourOptionTops[k], BoxWidth,
                                                  BoxHeight);
        OptionColor[k]->setObjectName(QStringLiteral("OptionColor(%1)").arg(k));
        connect(OptionColor[k], &QRadioButton::toggled, this, [this](bool selected) {
            if (selected)
                OptionColor_Click();
        });
    }
    GridCheck = NewControl<QCheckBox>(FrameDisplay, "GridCheck", GridLeft, GridTop, BoxWidth, BoxHeight);
    connect(GridCheck, &QCheckBox::toggled, this, &frmWave::GridCheck_Click);

    FrameCursor = NewControl<QGroupBox>(this, "Frame2(2)", 0, CursorFrameTop, FrameWidth, CursorFrameHeight);
    ChkCursorX = NewControl<QCheckBox>(FrameCursor, "ChkCursorX", CursorBoxLeft, CursorBoxTops[0], CursorBoxWidth,
                                       BoxHeight);
    ChkCursorY = NewControl<QCheckBox>(FrameCursor, "ChkCursorY", CursorBoxLeft, CursorBoxTops[1], CursorBoxWidth,
                                       BoxHeight);
    ChkCursorX->setText(QStringLiteral("CursorX"));
    ChkCursorY->setText(QStringLiteral("CursorY"));
    connect(ChkCursorX, &QCheckBox::toggled, this, &frmWave::ChkCursorX_Click);
    connect(ChkCursorY, &QCheckBox::toggled, this, &frmWave::ChkCursorY_Click);

    FrameOutput = NewControl<QGroupBox>(this, "Frame2(1)", 0, OutputFrameTop, FrameWidth, OutputFrameHeight);
    const auto outputButton = [this](const char* name, int top) {
        return NewControl<FlatButton>(FrameOutput, name, OutputButtonLeft, top, OutputButtonWidth, OutputButtonHeight);
    };
    cmdExport = outputButton("cmdExport", OutputButtonTops[0]);
    cmdPrint = outputButton("cmdPrint", OutputButtonTops[1]);
    cmdPreview = outputButton("cmdPreview", OutputButtonTops[2]);
    // Only the preview's caption leaves room for a picture before it.
    cmdPreview->setIcon(ToolBarIcon(QStringLiteral("Preview")));
    connect(cmdExport, &QToolButton::clicked, this, &frmWave::cmdExport_Click);
    connect(cmdPrint, &QToolButton::clicked, this, [this] { PrintWave(PrintCommand::Print); });
    connect(cmdPreview, &QToolButton::clicked, this, [this] { PrintWave(PrintCommand::Preview); });

    BackPic = new QWidget(this);
    BackPic->setObjectName(QStringLiteral("BackPic"));
    SetBackground(BackPic, Qt::black);
    WavePic = new WavePictureBox(BackPic);
    WavePic->setObjectName(QStringLiteral("WavePic"));
    SetBackground(WavePic, Qt::black);
    // The size the picture has before the first layout: the zoom-1 picture.
    WavePic->resize(static_cast<int>(PictureWidth), static_cast<int>(PictureHeight));
    // Moves without a button pressed change the pointer over the cursors.
    WavePic->setMouseTracking(true);

    picRefreshProgress = new QWidget(BackPic);
    picRefreshProgress->setObjectName(QStringLiteral("picRefreshProgress"));
    const int textWidth = TwipsToPixels(ProgressTextWidth);
    const int height = TwipsToPixels(ProgressHeight);
    LblRefreshText = IndicatorLabel(picRefreshProgress, "LblRefreshText", 9.75);
    LblRefreshText->setGeometry(0, 0, textWidth, height);
    LblRefreshValue = IndicatorLabel(picRefreshProgress, "LblRefreshValue", 14.25);
    // The designed room cuts the widest figure, "100%", in this face: the figure gets what it
    // needs, and the box grows to the left (it is placed by its right end).
    const int valueWidth = std::max(TwipsToPixels(ProgressWidth) - textWidth,
                                    LblRefreshValue->fontMetrics().horizontalAdvance(WaveProgressText(100))
                                        + 2 * LblRefreshValue->margin() + ProgressFigureSlack);
    LblRefreshValue->setGeometry(textWidth, 0, valueWidth, height);
    picRefreshProgress->resize(textWidth + valueWidth, height);
    ShowRefreshColours(true);

    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    for (QScrollBar* bar : {HScroll, VScroll}) {
        bar->setRange(0, ScrollMaximum);
        bar->hide();
    }
    connect(HScroll, &QScrollBar::valueChanged, this, &frmWave::HScroll_Scroll);
    connect(VScroll, &QScrollBar::valueChanged, this, &frmWave::VScroll_Scroll);
    for (QScrollBar* bar : {HScroll, VScroll})
        connect(bar, &QScrollBar::sliderReleased, this, &frmWave::PlaceRefreshProgress);

    connect(&Timer1, &QTimer::timeout, this, &frmWave::Timer1_Timer);
    ConnectRefreshTimer(Timer2);

    // The form sees the keys before its controls.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

int frmWave::Slot() const
{
    bool ok = false;
    const int slot = Tag.toInt(&ok);
    return ok && slot >= 0 && slot < WaveSlotCount ? slot : -1;
}

WaveWindowRecord* frmWave::Record()
{
    const int slot = Slot();
    return slot < 0 ? nullptr : &WaveWin[slot];
}

void frmWave::Form_Load()
{
    WaveLoading = false;
    FirstTickPending = true;
    Timer1.start(1);
    ZoomFactor = 1.0;
    ZoomCombo->clear();
    for (const char* item : ZoomItems)
        ZoomCombo->addItem(QLatin1String(item));
    ZoomCombo->setCurrentIndex(LoadZoomItem);
    ZoomCombo_Change();
    LoadCursorPositions(Cursors);
    picRefreshProgress->hide();
    PreviousPictureWidth = WavePic->width();
    PreviousPictureHeight = WavePic->height();
}

void frmWave::Timer1_Timer()
{
    WaveWindowRecord* record = Record();
    if (FirstTickPending) {
        Timer1.setInterval(UpkeepIntervalMs);
        FirstTickPending = false;
        if (record != nullptr)
            FirstTick(*record);
    }
    // The boxes keep their state while a transfer runs (this tick may come from inside the
    // job's event pauses): a snapshot reads the traces selected when it was requested, and
    // the upkeep acts at the first tick after the job.
    if (record != nullptr && !TransferBusy)
        KeepTraceBoxesAvailable(*record);
}

void frmWave::FirstTick(WaveWindowRecord& record)
{
    // Ticking the controls from the record runs their handlers, which mark the sheet
    // modified; a window that merely opens leaves the sheet as it was.
    const bool modified = SheetModified;
    record.InUse = true;
    for (int k = 0; k < static_cast<int>(ChkCH.size()); ++k) {
        if (*SelectionFlag(record, k)) {
            ChkCH[k]->setEnabled(true);
            ChkCH[k]->setChecked(true);
        }
    }
    BestFitChk->setChecked(record.BestFit);
    ZoomCombo->setEnabled(!record.BestFit);
    GridCheck->setChecked(record.GridOn);
    OptionColor[record.ColorMode ? 0 : 1]->setChecked(true);
    ChkCursorX->setChecked(Cursors.CursorXOn);
    ChkCursorY->setChecked(Cursors.CursorYOn);
    Form_Resize();
    SheetModified = modified;
}

void frmWave::KeepTraceBoxesAvailable(WaveWindowRecord& record)
{
    const QString words[] = {CtrlSettings.Ch1Display, CtrlSettings.Ch2Display, CtrlSettings.MathDisplay,
                             CtrlSettings.LaDisplay};
    for (int k = 0; k < static_cast<int>(ChkCH.size()); ++k) {
        if (words[k] == SettingValueNames[WordOn]) {
            ChkCH[k]->setEnabled(true);
        } else {
            ChkCH[k]->setEnabled(false);
            ChkCH[k]->setChecked(false);
            *SelectionFlag(record, k) = false;
        }
    }
    const bool anyTicked = std::any_of(ChkCH.begin(), ChkCH.end(), [](const QCheckBox* box) { return box->isChecked(); });
    if (!anyTicked) {
        for (int k = 0; k < static_cast<int>(ChkCH.size()); ++k) {
            if (ChkCH[k]->isEnabled()) {
                ChkCH[k]->setChecked(true);
                *SelectionFlag(record, k) = true;
                break;
            }
        }
    }
    // An X-Y refresh selects both channels: the boxes follow.
    for (const int k : {1, 0}) {
        if (*SelectionFlag(record, k) && ChkCH[k]->isEnabled() && !ChkCH[k]->isChecked())
            ChkCH[k]->setChecked(true);
    }
}

void frmWave::ChkCH_Click(int k)
{
    WaveWindowRecord* record = Record();
    if (record == nullptr)
        return;
    bool& flag = *SelectionFlag(*record, k);
    // The selection cannot change during a transfer.
    if (TransferBusy)
        ChkCH[k]->setChecked(flag);
    else
        flag = ChkCH[k]->isEnabled() && ChkCH[k]->isChecked();
}

void frmWave::BestFitChk_Click()
{
    WaveWindowRecord* record = Record();
    if (record == nullptr)
        return;
    record->BestFit = BestFitChk->isChecked();
    ZoomCombo->setEnabled(!record->BestFit);
    // Turning best fit off keeps the zoom it last computed: nothing to redraw.
    if (record->BestFit)
        Form_Resize();
    SheetModified = true;
}

void frmWave::ZoomCombo_Change()
{
    ZoomFactor = TakeZoomText(ZoomCombo, ZoomFactor);
    Form_Resize();
}

void frmWave::ShowLongestZoomText()
{
    // The designed box is too narrow for "1000%" in this face: it grows to what the style
    // needs for that text, and its frames make room, as far as the display frame allows.
    const int needed = ZoomBoxWidthNeeded(ZoomCombo);
    if (needed <= ZoomCombo->width())
        return;
    const int room = FrameDisplay->width() - 2 * TwipsToPixels(ZoomFrameInset);
    Frame6->setGeometry(TwipsToPixels(ZoomFrameInset), Frame6->y(), std::max(Frame6->width(), std::min(needed, room)),
                        Frame6->height());
    ZoomCombo->resize(std::min(needed, Frame6->width()), ZoomCombo->height());
}

void frmWave::OptionColor_Click()
{
    WaveWindowRecord* record = Record();
    if (record == nullptr)
        return;
    const bool colour = OptionColor[0]->isChecked();
    if (record->ColorMode != colour) {
        record->ColorMode = colour;
        ShowRefreshColours(colour);
    }
    SheetModified = true;
    Form_Resize();
}

void frmWave::GridCheck_Click()
{
    WaveWindowRecord* record = Record();
    if (record == nullptr)
        return;
    record->GridOn = GridCheck->isChecked();
    SheetModified = true;
    Form_Resize();
}

void frmWave::Form_Resize()
{
    WavePic->move(0, 0);
    // The form's lengths are designed in twips.
    const int backLeft = BackPicLeft;
    const int backTop = BackPicTop;
    const int backWidth = std::max(width() * TwipsPerPixel - BackPicLeft, TwipsPerPixel);
    const int backHeight = std::max(height() * TwipsPerPixel - BackPicTop, TwipsPerPixel);
    BackPic->setGeometry(TwipsToPixels(backLeft), TwipsToPixels(backTop), TwipsToPixels(backWidth),
                         TwipsToPixels(backHeight));

    QImage picture;
    WaveWindowRecord* record = Record();
    if (!FirstTickPending && record != nullptr) {
        const QSize inner = BackPic->size();
        if (record->BestFit) {
            HScroll->hide();
            VScroll->hide();
            ZoomFactor = LimitedZoom(std::min(inner.width() / PictureWidth, inner.height() / PictureHeight));
            ZoomCombo->setEnabled(false);
            ShowZoomText(ZoomCombo, ZoomFactor);
            picture = NewWavePicture(ZoomFactor);
            WavePic->resize(picture.size());
        } else {
            picture = NewWavePicture(ZoomFactor);
            WavePic->resize(picture.size());
            const bool wide = picture.width() > inner.width();
            const bool tall = picture.height() > inner.height();
            const int corner = wide && tall ? ScrollBarCorner : 0;
            HScroll->setGeometry(TwipsToPixels(backLeft + ScrollBarInset),
                                 TwipsToPixels(backTop + backHeight - ScrollBarFromEdge),
                                 TwipsToPixels(backWidth - 2 * ScrollBarInset - corner),
                                 TwipsToPixels(ScrollBarThickness));
            VScroll->setGeometry(TwipsToPixels(backLeft + backWidth - ScrollBarFromEdge),
                                 TwipsToPixels(backTop + ScrollBarInset), TwipsToPixels(ScrollBarThickness),
                                 TwipsToPixels(backHeight - VScrollShortening - corner));
            HScroll->setVisible(wide);
            VScroll->setVisible(tall);
            if (wide) {
                HScrollRange = picture.width() - inner.width();
                HScroll->setPageStep(RoundHalfEven(100.0 * inner.width() / picture.width()));
                HScroll->setSingleStep(1);
                HScroll->raise();
            }
            if (tall) {
                VScrollRange = picture.height() - inner.height();
                VScroll->setPageStep(RoundHalfEven(100.0 * inner.height() / picture.height()));
                VScroll->setSingleStep(1);
                VScroll->raise();
            }
        }
    }
    PlaceRefreshProgress();
    RescaleCursorsToPicture();
    if (!picture.isNull()) {
        WavePic->Picture = DrawWavePicture(*record, ZoomFactor, Cursors);
        WavePic->update();
    }
}

void frmWave::RescaleCursorsToPicture()
{
    RescaleCursors(Cursors, PreviousPictureWidth, PreviousPictureHeight, WavePic->width(), WavePic->height());
    PreviousPictureWidth = WavePic->width();
    PreviousPictureHeight = WavePic->height();
}

QImage frmWave::DrawWavePicture(WaveWindowRecord& record, double zoom, WaveCursorState& cursors) const
{
    QImage picture = NewWavePicture(zoom);
    WaveCanvas canvas(picture);
    DrawScrGrid(canvas, record, zoom);
    DrawOSC(canvas, record, zoom);
    DrawCursorOverlay(picture, cursors, record, zoom);
    return picture;
}

void frmWave::ChkCursorX_Click()
{
    Cursors.CursorXOn = ChkCursorX->isChecked();
    Form_Resize();
}

void frmWave::ChkCursorY_Click()
{
    Cursors.CursorYOn = ChkCursorY->isChecked();
    Form_Resize();
}

void frmWave::WavePic_MouseDown(QPointF position)
{
    const WaveWindowRecord* record = Record();
    GrabCursors(Cursors, record != nullptr && record->SplitScreen, ZoomFactor, position.x(), position.y());
}

void frmWave::WavePic_MouseMove(QPointF position)
{
    WaveWindowRecord* record = Record();
    const CursorMove move =
        MoveCursors(Cursors, record != nullptr && record->SplitScreen, ZoomFactor, position.x(), position.y());
    if (move.Moved && !FirstTickPending && record != nullptr) {
        WavePic->Picture = DrawWavePicture(*record, ZoomFactor, Cursors);
        WavePic->update();
    }
    // The pointer belongs to the picture: it goes with it and leaves a fetch's hourglass alone.
    ShowCursorPointer(*WavePic, move.Pointer);
}

void frmWave::WavePic_MouseUp()
{
    ReleaseCursors(Cursors);
}

void frmWave::cmdExport_Click()
{
    ExportPicture(this, WavePic->Picture);
}

void frmWave::PrintWave(PrintCommand command)
{
    // The printed picture is the zoom-2 one with the cursors where a resize to zoom 2 would
    // put them, so its read-outs equal the window's; the window's own picture, zoom and
    // cursors stay as they are.
    WaveWindowRecord* record = Record();
    QImage picture = WavePic->Picture;
    if (!FirstTickPending && record != nullptr) {
        WaveCursorState printed = Cursors;
        const QImage sized = NewWavePicture(PrintZoom);
        RescaleCursors(printed, PreviousPictureWidth, PreviousPictureHeight, sized.width(), sized.height());
        picture = DrawWavePicture(*record, PrintZoom, printed);
    }
    const QPointer<frmWave> alive(this);
    PrintPicture(this, picture, ReportWave, command);
    if (alive)
        Form_Resize();
}

void frmWave::PlaceRefreshProgress()
{
    // Just above the graticule's top edge, ending 7 pixels right of its right edge.
    const int left = RoundHalfEven(WavePic->x() + GraticuleMargin + ZoomFactor * GraticuleWidth
                                   - picRefreshProgress->width() + 7);
    const int top = WavePic->y() + static_cast<int>(GraticuleMargin) - picRefreshProgress->height() - 1;
    picRefreshProgress->move(left, top);
    picRefreshProgress->raise();
    picRefreshProgress->update();
}

void frmWave::HScroll_Scroll()
{
    WavePic->move(RoundHalfEven(-HScroll->value() * HScrollRange / ScrollMaximum), WavePic->y());
    if (!HScroll->isSliderDown())
        PlaceRefreshProgress();
}

void frmWave::VScroll_Scroll()
{
    WavePic->move(WavePic->x(), RoundHalfEven(-VScroll->value() * static_cast<double>(VScrollRange) / ScrollMaximum));
    if (!VScroll->isSliderDown())
        PlaceRefreshProgress();
}

void frmWave::LoadData()
{
    const int slot = Slot();
    if (slot < 0)
        return;
    const QPointer<frmWave> alive(this);
    if (!RequestWaveform(slot))
        return;
    WaveWin[slot].HasData = true;
    SheetModified = true;
    if (alive)
        Form_Resize();
}

void frmWave::cmdRefresh_Click()
{
    const int slot = Slot();
    if (slot < 0)
        return;
    RefreshPressed({RefreshKind::Waveform, slot, this, cmdRefresh, &Timer2, &WaveWin[slot].AutoRefreshOn,
                    [this] { LoadData(); }});
}

void frmWave::LoadLanguage(int language)
{
    ApplyWindowTexts(this, WaveWindowTexts, language);
}

void frmWave::LayOutTraceBoxes(bool hasLA)
{
    const int gap = TwipsToPixels(hasLA ? TraceGapWithLA : TraceGapWithoutLA);
    const int top = ChkCH[0]->y();
    ChkCH[1]->move(ChkCH[1]->x(), top + gap);
    ChkCH[2]->move(ChkCH[2]->x(), top + 2 * gap);
    ChkCH[3]->setVisible(hasLA);
    if (!hasLA)
        ChkCH[3]->setEnabled(false);
}

void frmWave::ShowRefreshColours(bool colour)
{
    SetBackground(picRefreshProgress, colour ? Qt::black : Qt::white);
    SetTextColour(LblRefreshText, colour ? RefreshTextColour : Qt::black);
    SetTextColour(LblRefreshValue, colour ? RefreshValueColour : Qt::black);
    picRefreshProgress->repaint();
}

void frmWave::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmWave::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == WavePic) {
        // Any button grabs and releases.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            WavePic_MouseDown(static_cast<QMouseEvent*>(event)->position());
            break;
        case QEvent::MouseMove:
            WavePic_MouseMove(static_cast<QMouseEvent*>(event)->position());
            break;
        case QEvent::MouseButtonRelease:
            WavePic_MouseUp();
            break;
        default:
            break;
        }
    }
    return PostRefreshOnF5(this, *event, [this] { cmdRefresh_Click(); }) || QWidget::eventFilter(watched, event);
}

void frmWave::closeEvent(QCloseEvent* event)
{
    if (RefreshRefusesClose(RefreshKind::Waveform)) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmWave::Form_Unload()
{
    ReleaseReport(ReportWave);
    FreeCursorDC();
    UnloadRefreshWindow(*this, RefreshKind::Waveform, WaveRefreshSlot, frmWaveWin, WaveWin);
}

frmWave* LoadWaveWindow(int slot)
{
    return LoadSlotWindow(frmWaveWin, slot);
}

void LoadWaveLanguage(int slot, int language)
{
    if (frmWave* window = LoadWaveWindow(slot))
        window->LoadLanguage(language);
}

void LoadAllWaveLanguage(int language)
{
    if (!IsInterfaceLanguage(language))
        return;
    const int count = WaveWinCount;
    for (int slot = 0; slot < count; ++slot) {
        if (!WaveWin[slot].InUse)
            continue;
        if (frmWave* window = LoadWaveWindow(slot)) {
            window->LoadLanguage(language);
            if (language == 0)
                window->LblRefreshText->setText(AllWindowsRefreshingChinese);
        }
    }
}
