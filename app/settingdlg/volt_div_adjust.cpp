// The volts/div steps of the adjust dialog. The shown text includes the probe, the ladders
// work at the input: a step divides by the probe factor, moves, and multiplies back. The scale
// goes out as the instrument's own volts/div text for the probe, the same as the Display
// branch and the upload send, so one shown value always sets one scale.
#include "settingdlg/volt_div_adjust.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"
#include "values/step_ladders.h"

#include <cmath>

std::uint8_t AdjustKind = 0;
std::optional<int> Ch1VoltDivFine;
std::uint8_t Ch2VoltDivFine = 0;

namespace {

constexpr int VoltDivItem = 3;

bool AdjustingCh1()
{
    return AdjustKind == 0;
}

const QString& ChannelProbe()
{
    return AdjustingCh1() ? CtrlSettings.Ch1Probe : CtrlSettings.Ch2Probe;
}

// A probe the dialog does not know steps as 1X rather than dividing by 0.
int StepProbeFactor()
{
    const int factor = GetCHProbeNum(ChannelProbe());
    return factor == 0 ? 1 : factor;
}

// The volts/div at the input for a shown text. A fine value is no step of the probe's
// table, which would give its "10.0V": such a value is divided out instead.
QString InputVoltDivText(const QString& shown, const QString& probe)
{
    const int factor = GetCHProbeNum(probe);
    if (factor == 0)
        return shown;
    const QString step = GetVoltDivText(shown, probe);
    const double shownVolts = ParseVoltReply(shown);
    if (std::abs(ParseVoltReply(step) * factor - shownVolts) <= 1e-6 * std::abs(shownVolts))
        return step;
    return FormatVoltText(GeneralNumberText(shownVolts / factor));
}

} // namespace

int GetCHProbeNum(const QString& probe)
{
    for (const int factor : {1, 2, 5, 10, 50, 100, 500, 1000}) {
        if (probe == QString::number(factor) + QLatin1Char('X'))
            return factor;
    }
    return 0;
}

bool AdjustStepsFine()
{
    if (AdjustingCh1())
        return Ch1VoltDivFine.value_or(0) != 0;
    return Ch2VoltDivFine != 0;
}

void SetAdjustMode(int option)
{
    if (AdjustingCh1())
        Ch1VoltDivFine = option;
    else
        Ch2VoltDivFine = static_cast<std::uint8_t>(option);
}

QString StepVoltDivText(const QString& shown, std::int16_t steps)
{
    const int probe = StepProbeFactor();
    const auto atInput = static_cast<float>(ParseVoltReply(shown) / probe);
    const float stepped = AdjustStepsFine() ? AdjustVoltDivFine(atInput, steps) : AdjustVoltDivCoarse(atInput, steps);
    return FormatVoltText(GeneralNumberText(static_cast<double>(probe) * stepped));
}

void ApplyAdjustedVoltDiv(const QString& shown)
{
    const bool ch1 = AdjustingCh1();
    (ch1 ? CtrlSettings.Ch1VoltDiv : CtrlSettings.Ch2VoltDiv) = shown;
    WriteCtrlValueNode(ch1 ? GroupCh1 : GroupCh2, VoltDivItem, LVoltDiv, shown);
    const QString channel = ch1 ? QStringLiteral(":CHANNEL1") : QStringLiteral(":CHANNEL2");
    // An empty probe has no ratio to send; a probe outside the eight goes as 1X for the scale.
    const QString& probe = ChannelProbe();
    if (!probe.isEmpty())
        SendCommand(channel + QStringLiteral(":PROBE ") + probe.chopped(1));
    SendCommand(channel + QStringLiteral(":SCALE ") + InputVoltDivText(shown, probe).toUpper());
    CtrlFileModified = true;
}
