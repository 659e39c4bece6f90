// The adjust dialog's window. The options are wired to `toggled`, so that the node action's
// preselection writes the opened channel's mode as a click on the option would.
#include "settingdlg/ctrl_dialog_adjust.h"

#include "common/interface_texts.h"
#include "common/twips_controls.h"
#include "settingdlg/ctrl_dialog.h"
#include "settingdlg/adjust_dialog_texts.h"
#include "settingdlg/volt_div_adjust.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Lets the user step a volts/div text by holding an arrow button. A press sets stepCount, steps
// once and starts Timer1, whose ticks repeat Step until the release stops it. The text box itself
// holds the current value: Step reads it, passes it with the direction to StepVoltDivText and
// writes the result back. OK hands that text to ApplyAdjustedVoltDiv before closing.
constexpr int DesignWidth = 3180;
constexpr int DesignHeight = 1350;
constexpr int StepIntervalMs = 200;

} // namespace

CtrlDialogAdjust::CtrlDialogAdjust(QWidget* parent)
    : QDialog(parent, SettingDialogFlags)
{
    setObjectName(QStringLiteral("CtrlDialogAdjust"));
    setFixedSize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));
    FrameAdjust = NewControl<QGroupBox>(this, "FrameAdjust", 60, 30, 3075, 1245);
    OptVoltDiv[0] = NewControl<QRadioButton>(FrameAdjust, "OptVoltDiv(0)", 180, 300, 900, 255);
    OptVoltDiv[0]->setText(QStringLiteral("Coarse"));
    OptVoltDiv[1] = NewControl<QRadioButton>(FrameAdjust, "OptVoltDiv(1)", 1140, 300, 900, 255);
    OptVoltDiv[1]->setText(QStringLiteral("Fine"));
    for (int i = 0; i < 2; ++i) {
        // Changing the choice emits toggled from both options, one of them with false; the test
        // lets only the newly chosen one set the mode, 0 for coarse and 1 for fine.
        connect(OptVoltDiv[i], &QRadioButton::toggled, this, [i](bool checked) {
            if (checked)
                SetAdjustMode(i);
        });
    }
    txtDispValue = NewControl<QLineEdit>(FrameAdjust, "txtDispValue", 210, 690, 1245, 315);
    txtDispValue->setReadOnly(true);
    DotAddRainBtn = NewControl<QToolButton>(FrameAdjust, "DotAddRainBtn", 1500, 690, 285, 165);
    DotAddRainBtn->setArrowType(Qt::UpArrow);
    DotSubRainBtn = NewControl<QToolButton>(FrameAdjust, "DotSubRainBtn", 1500, 870, 285, 165);
    DotSubRainBtn->setArrowType(Qt::DownArrow);
    cmdAdjustOK = NewControl<QPushButton>(FrameAdjust, "cmdAdjustOK", 2070, 330, 825, 315);
    cmdAdjustOK->setText(QStringLiteral("OK"));
    cmdCancelAdjust = NewControl<QPushButton>(FrameAdjust, "cmdCancelAdjust", 2070, 780, 825, 315);
    cmdCancelAdjust->setText(QStringLiteral("Cancel"));
    for (QPushButton* button : {cmdAdjustOK, cmdCancelAdjust}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // Uses pressed and released instead of clicked, since clicked comes only at the release and
    // could not drive repetition.
    connect(DotAddRainBtn, &QToolButton::pressed, this, [this] { StartStepping(1); });
    connect(DotSubRainBtn, &QToolButton::pressed, this, [this] { StartStepping(-1); });
    connect(DotAddRainBtn, &QToolButton::released, this, &CtrlDialogAdjust::StopStepping);
    connect(DotSubRainBtn, &QToolButton::released, this, &CtrlDialogAdjust::StopStepping);
    connect(&Timer1, &QTimer::timeout, this, &CtrlDialogAdjust::Step);
    connect(cmdAdjustOK, &QPushButton::clicked, this, [this] {
        ApplyAdjustedVoltDiv(txtDispValue->text());
        accept();
    });
    connect(cmdCancelAdjust, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because the controls that receive the texts must exist first.
    Form_Load();
}

void CtrlDialogAdjust::Form_Load()
{
    LoadAdjustDialogLanguage(this, Language);
}

void CtrlDialogAdjust::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

void CtrlDialogAdjust::Step()
{
    txtDispValue->setText(StepVoltDivText(txtDispValue->text(), stepCount));
}

void CtrlDialogAdjust::StartStepping(std::int16_t direction)
{
    // Has to be set before Step, which reads it as the direction.
    stepCount = direction;
    Step();
    // The first repeat comes one interval after the immediate step, so holding for 500 ms gives
    // three steps: at 0, 200 and 400 ms.
    Timer1.start(StepIntervalMs);
}

void CtrlDialogAdjust::StopStepping()
{
    stepCount = 0;
    Timer1.stop();
}
