// The waveform window's frame: slot, load, first tick, unload, trace boxes, refresh indicator.
#include "waveform/wave_window.h"

#include "datasheet/sheet_windows.h"
#include "shell/frame_hooks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

std::array<QPointer<frmWave>, WaveSlotCount> frmWaveWin;

namespace {

// The designed layout, in twips.
constexpr int Frame1Top = 470;
constexpr int Frame1Width = 1065;
constexpr int Frame1Height = 1455;
constexpr int TraceBoxLeft = 120;
constexpr int TraceBoxTop = 380;
constexpr int TraceBoxWidth = 900;
constexpr int TraceBoxHeight = 240;
constexpr int TraceGapWithLA = 240;
constexpr int TraceGapWithoutLA = 360;
constexpr int DesignWidth = 7200;
constexpr int DesignHeight = 5400;
constexpr int ProgressWidth = 1800;
constexpr int ProgressHeight = 360;
constexpr int ProgressTextWidth = 1200;

const QColor RefreshTextColour(255, 255, 192);
const QColor RefreshValueColour(0, 255, 255);

void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* IndicatorLabel(QWidget* parent, double pointSize)
{
    auto* label = new QLabel(parent);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

frmWave::frmWave(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmWave"));
    setWindowTitle(QStringLiteral("frmWave"));
    resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, TwipsToPixels(Frame1Top), TwipsToPixels(Frame1Width), TwipsToPixels(Frame1Height));
    const char* traceNames[] = {"CH1", "CH2", "Math", "LA"};
    for (std::size_t k = 0; k < ChkCH.size(); ++k) {
        ChkCH[k] = new QCheckBox(QLatin1String(traceNames[k]), Frame1);
        ChkCH[k]->setObjectName(QStringLiteral("ChkCH%1").arg(k));
        const int top = TraceBoxTop + static_cast<int>(k) * TraceGapWithLA;
        ChkCH[k]->setGeometry(TwipsToPixels(TraceBoxLeft), TwipsToPixels(top), TwipsToPixels(TraceBoxWidth),
                              TwipsToPixels(TraceBoxHeight));
    }

    picRefreshProgress = new QWidget(this);
    picRefreshProgress->setObjectName(QStringLiteral("picRefreshProgress"));
    picRefreshProgress->setGeometry(TwipsToPixels(DesignWidth - ProgressWidth), 0, TwipsToPixels(ProgressWidth),
                                    TwipsToPixels(ProgressHeight));
    const int textWidth = TwipsToPixels(ProgressTextWidth);
    const int height = TwipsToPixels(ProgressHeight);
    LblRefreshText = IndicatorLabel(picRefreshProgress, 9.75);
    LblRefreshText->setObjectName(QStringLiteral("LblRefreshText"));
    LblRefreshText->setGeometry(0, 0, textWidth, height);
    LblRefreshValue = IndicatorLabel(picRefreshProgress, 14.25);
    LblRefreshValue->setObjectName(QStringLiteral("LblRefreshValue"));
    LblRefreshValue->setGeometry(textWidth, 0, TwipsToPixels(ProgressWidth) - textWidth, height);
    ShowRefreshColours(true);

    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &frmWave::Timer1_Timer);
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
    FirstTickPending = true;
    Timer1.start(1);
    picRefreshProgress->hide();
}

void frmWave::Timer1_Timer()
{
    if (!FirstTickPending)
        return;
    FirstTickPending = false;
    WaveWindowRecord* record = Record();
    if (record == nullptr)
        return;
    // Ticking the boxes from the record is no change of the sheet.
    const bool modified = SheetModified;
    record->InUse = true;
    const bool selected[] = {record->SelCh1, record->SelCh2, record->SelMath, record->SelLa};
    for (std::size_t k = 0; k < ChkCH.size(); ++k) {
        if (selected[k]) {
            ChkCH[k]->setEnabled(true);
            ChkCH[k]->setChecked(true);
        }
    }
    SheetModified = modified;
}

void frmWave::LoadLanguage(int language)
{
    if (language == 0) {
        Frame1->setTitle(QStringLiteral("更新"));
        LblRefreshText->setText(QStringLiteral("     更新"));
    } else if (language == 1) {
        Frame1->setTitle(QStringLiteral("Refresh"));
        LblRefreshText->setText(QStringLiteral("Refreshing"));
    }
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
}

void frmWave::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmWave::Form_Unload()
{
    // The record stays with its slot; only the open mark goes.
    if (WaveWindowRecord* record = Record())
        record->InUse = false;
    Timer1.stop();
    // The closed window is deleted soon; the slot's next use loads a fresh one.
    const int slot = Slot();
    if (slot >= 0 && frmWaveWin[slot] == this)
        frmWaveWin[slot] = nullptr;
}

frmWave* LoadWaveWindow(int slot)
{
    if (slot < 0 || slot >= WaveSlotCount)
        return nullptr;
    if (frmWaveWin[slot])
        return frmWaveWin[slot];
    auto* window = new frmWave;
    window->Tag = QString::number(slot);
    window->Form_Load();
    if (!ShowSheetWindow(window))
        return nullptr;
    frmWaveWin[slot] = window;
    return window;
}

void LoadWaveLanguage(int slot, int language)
{
    if (frmWave* window = LoadWaveWindow(slot))
        window->LoadLanguage(language);
}
