// The memory-waveform window's scale, time-base and view controls. Minimal form until those
// controls are built: the zoom list sets the zoom, grid and colour set the record's flags.
#include "memwave/memwave_window.h"

#include "common/frame_hooks.h"

#include <QCheckBox>
#include <QComboBox>

void frmOpenWaveform::StepButton_Press(QToolButton*)
{
}

void frmOpenWaveform::StepButton_Release(QToolButton*)
{
}

void frmOpenWaveform::Timer2_Timer()
{
}

void frmOpenWaveform::ZoomCombo_Change()
{
    ZoomCombo_Click();
}

void frmOpenWaveform::ZoomCombo_Click()
{
    if (const auto zoom = ParseZoomText(ZoomCombo->currentText()))
        ZoomFactor = *zoom;
    Form_Resize();
}

void frmOpenWaveform::GridCheck_Click()
{
    if (MemWaveRecord* record = Record())
        record->GridOn = GridCheck->isChecked();
    SheetModified = true;
    RedrawMemoryView();
}

void frmOpenWaveform::OptionColor_Click(int index)
{
    if (MemWaveRecord* record = Record())
        record->ColorMode = index == 0;
    SheetModified = true;
    RedrawMemoryView();
}

void frmOpenWaveform::HScroll_Change()
{
}

void frmOpenWaveform::VScroll_Change()
{
}
