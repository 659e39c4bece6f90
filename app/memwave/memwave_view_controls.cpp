// The memory-waveform window's scale, time-base and view controls: the ten step buttons with
// their repeat while held, the zoom box, the grid and colour switches and the scroll bars.
#include "memwave/memwave_window.h"

#include "common/frame_hooks.h"
#include "values/number_format.h"
#include "values/step_ladders.h"
#include "waveform/wave_canvas.h"
#include "waveform/zoom_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The quantities the step buttons change, as HeldStepKind counts them.
enum StepKind : std::uint8_t { Ch1VoltDiv = 0, Ch2VoltDiv = 1, MainTimeDiv = 2, Ch1TimeDiv = 3, Ch2TimeDiv = 4 };

constexpr int StepRepeatMs = 200;
// Below this the rescaling ratio truncates to 0 mV: such a channel is not stepped.
constexpr float LeastVoltDiv = 0.001f;

bool IsVoltDivKind(std::uint8_t kind)
{
    return kind == Ch1VoltDiv || kind == Ch2VoltDiv;
}

// The traces a step of `kind` rebuilds: the channel of a volts/div or of a per-channel
// time/div, every trace for the main time/div.
std::uint8_t BuildSelector(std::uint8_t kind)
{
    switch (kind) {
    case Ch1VoltDiv:
    case Ch1TimeDiv:
        return 0;
    case Ch2VoltDiv:
    case Ch2TimeDiv:
        return 1;
    default:
        return 3;
    }
}

double* TimeDivOf(MemWaveRecord& record, std::uint8_t kind)
{
    switch (kind) {
    case MainTimeDiv:
        return &record.TimeDiv;
    case Ch1TimeDiv:
        return &record.AltCh1TimeDiv;
    default:
        return &record.AltCh2TimeDiv;
    }
}

// The step buttons in the order of their kinds, the decrease button first.
struct StepButtonFamily {
    QToolButton* frmOpenWaveform::*decrease;
    QToolButton* frmOpenWaveform::*increase;
    QLineEdit* frmOpenWaveform::*valueBox;
};
constexpr StepButtonFamily StepFamilies[] = {
    {&frmOpenWaveform::abtnCH1DivDec, &frmOpenWaveform::abtnCH1DivInc, &frmOpenWaveform::txtCH1Div},
    {&frmOpenWaveform::abtnCH2DivDec, &frmOpenWaveform::abtnCH2DivInc, &frmOpenWaveform::txtCH2Div},
    {&frmOpenWaveform::abtnTimeDivDec, &frmOpenWaveform::abtnTimeDivInc, &frmOpenWaveform::txtTimeDiv},
    {&frmOpenWaveform::abtnCH1TimeDivDec, &frmOpenWaveform::abtnCH1TimeDivInc, &frmOpenWaveform::txtCH1TimeDiv},
    {&frmOpenWaveform::abtnCH2TimeDivDec, &frmOpenWaveform::abtnCH2TimeDivInc, &frmOpenWaveform::txtCH2TimeDiv},
};

} // namespace

void frmOpenWaveform::StepButton_Press(QToolButton* button)
{
    MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    for (std::uint8_t kind = 0; kind < std::size(StepFamilies); ++kind) {
        const StepButtonFamily& family = StepFamilies[kind];
        const bool decrease = button == this->*family.decrease;
        if (!decrease && button != this->*family.increase)
            continue;
        if (IsVoltDivKind(kind)) {
            const float voltDiv = kind == Ch1VoltDiv ? record->Ch1VoltDiv : record->Ch2VoltDiv;
            // The offset is divided by the volts/div, which a damaged file may carry as 0.
            if (!(voltDiv >= LeastVoltDiv))
                return;
        }
        SheetModified = true;
        HeldStepKind = kind;
        StepDirection = decrease ? -1 : 1;
        StepHeldValue(true);
        Timer2.setInterval(StepRepeatMs);
        Timer2.start();
        return;
    }
}

void frmOpenWaveform::StepHeldValue(bool press)
{
    MemWaveRecord* record = Record();
    if (record == nullptr || HeldStepKind >= std::size(StepFamilies))
        return;
    QLineEdit* box = this->*StepFamilies[HeldStepKind].valueBox;
    if (IsVoltDivKind(HeldStepKind)) {
        const bool ch1 = HeldStepKind == Ch1VoltDiv;
        float& voltDiv = ch1 ? record->Ch1VoltDiv : record->Ch2VoltDiv;
        float& offset = ch1 ? record->Ch1OffsetVolts : record->Ch2OffsetVolts;
        // The press keeps the trace's place in divisions, a repeat its offset in volts.
        const float ratio = offset / voltDiv;
        voltDiv = AdjustVoltDivCoarse(voltDiv, StepDirection);
        if (press)
            offset = ratio * voltDiv;
        box->setText(FormatVoltText(GeneralNumberText(voltDiv)));
        return;
    }
    double& timeDiv = *TimeDivOf(*record, HeldStepKind);
    timeDiv = AdjustTimeDiv(timeDiv, StepDirection);
    box->setText(FormatTimeText4(GeneralNumberText(timeDiv)));
}

void frmOpenWaveform::StepButton_Release(QToolButton*)
{
    if (IsVoltDivKind(HeldStepKind))
        StepDirection = 0;
    Timer2.stop();
    BuildScreenPoints(BuildSelector(HeldStepKind));
    RedrawMemoryView();
}

void frmOpenWaveform::Timer2_Timer()
{
    // One step a tick, however long the button is held.
    StepHeldValue(false);
    BuildScreenPoints(BuildSelector(HeldStepKind));
    RedrawMemoryView();
}

void frmOpenWaveform::ZoomCombo_Change()
{
    ZoomFactor = TakeZoomText(ZoomCombo, ZoomFactor);
    Form_Resize();
}

void frmOpenWaveform::GridCheck_Click()
{
    if (MemWaveRecord* record = Record())
        record->GridOn = GridCheck->isChecked();
    SheetModified = true;
    RedrawMemoryView();
}

void frmOpenWaveform::OptionColor_Click(int)
{
    // A click that leaves the selection as it was still marks the sheet and redraws.
    if (MemWaveRecord* record = Record())
        record->ColorMode = OptionColor[0]->isChecked();
    SheetModified = true;
    RedrawMemoryView();
}

void frmOpenWaveform::HScroll_Change()
{
    MemoryWavePic->move(-RoundHalfEven(HScroll->value() * ScrollSpanX / 100), MemoryWavePic->y());
}

void frmOpenWaveform::VScroll_Change()
{
    MemoryWavePic->move(MemoryWavePic->x(), -RoundHalfEven(VScroll->value() * ScrollSpanY / 100));
}
