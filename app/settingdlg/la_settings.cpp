// The logic analyser's branches of the value dialog: the display of the byte groups and the
// lines, with the analyser's own display kept on while any line is on; the line positions;
// the threshold, a family word or a user level read back from the instrument and copied into
// the trigger level of an edge or pulse trigger on a digital line.
#include "common/interface_texts.h"
#include "controller/controller_state.h"
#include "controller/ctrl_path.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/pause.h"
#include "link/setting_token_maps.h"
#include "settingdlg/ctrl_dialog_apply.h"
#include "settingdlg/threshold_presets.h"
#include "settingdlg/typed_number.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"

#include <algorithm>

namespace {

constexpr int Lines = 16;
constexpr int HighByteItem = 2;
constexpr int LowByteItem = 3;
constexpr int ThresholdItem = 11;
constexpr int EdgeLevelItem = 7;
constexpr int PulseLevelItem = 8;
constexpr int ThresholdPauseMs = 100;
// A user threshold reply starts with "User " before its volts.
constexpr int ThresholdPrefixLength = 5;

// Line Dn is item 16 - n of the line arrays and stands at item 20 - n of its row.
constexpr int ArrayItem(int line)
{
    return Lines - line;
}
constexpr int NodeItem(int line)
{
    return 20 - line;
}

// The line number of a label "Dn", none for anything else.
std::optional<int> LineOfLabel(const QString& label)
{
    bool ok = false;
    const int line = label.mid(1).trimmed().toInt(&ok);
    if (!label.startsWith(QLatin1Char('D')) || !ok || line < 0 || line >= Lines)
        return std::nullopt;
    return line;
}

void ShowLine(int row, int line, const QString& value)
{
    WriteCtrlNodeText(row, NodeItem(line), CtrlValueText(QLatin1Char('D') + QString::number(line), value));
}

// The label of the node being edited, from the path of the node that opened the dialog.
QString EditedLabel()
{
    return SplitCtrlPath(CtrlSelectedPath).subItem;
}

void ApplyGroupDisplay(const QString& value, QString& field, int item, int label, int highestLine, const char* command)
{
    field = value;
    WriteCtrlValueNode(RowLaDisplay, item, label, value);
    for (int line = highestLine; line > highestLine - 8; --line) {
        CtrlSettings.LaChannelDisplay[ArrayItem(line)] = value;
        ShowLine(RowLaDisplay, line, value);
    }
    SendCommand(QLatin1String(command) + OnOffToCmd(value));
}

ApplyOutcome ApplyDisplay(const CtrlDialogInput& input)
{
    const QString& value = input.listText;
    const QString& on = SettingValueNames[WordOn];
    CtrlSettings.LaDisplay = SettingValueNames[WordOff];
    const QString name = EditedLabel();
    if (name == CtrlTreeLabels[LHighByte]) {
        ApplyGroupDisplay(value, CtrlSettings.LaHighByteDisplay, HighByteItem, LHighByte, 15, ":LA:GROUP2 ");
    } else if (name == CtrlTreeLabels[LLowByte]) {
        ApplyGroupDisplay(value, CtrlSettings.LaLowByteDisplay, LowByteItem, LLowByte, 7, ":LA:GROUP1 ");
    } else if (const std::optional<int> line = LineOfLabel(name)) {
        CtrlSettings.LaChannelDisplay[ArrayItem(*line)] = value;
        ShowLine(RowLaDisplay, *line, value);
        SendCommand(QStringLiteral(":DIGITAL%1:TURN ").arg(*line) + OnOffToCmd(value));
    }
    const auto first = CtrlSettings.LaChannelDisplay.begin() + CtrlArrayFirst;
    if (std::find(first, first + Lines, on) != first + Lines)
        CtrlSettings.LaDisplay = on;
    SendCommand(QStringLiteral(":LA:DISPLAY ") + OnOffToCmd(CtrlSettings.LaDisplay));
    return {};
}

ApplyOutcome ApplyPosition(const CtrlDialogInput& input)
{
    if (const std::optional<int> line = LineOfLabel(EditedLabel())) {
        CtrlSettings.LaChannelPosition[ArrayItem(*line)] = input.listText;
        ShowLine(RowLaPosition, *line, input.listText);
        SendCommand(QStringLiteral(":DIGITAL%1:POSITION ").arg(*line) + input.listText);
    }
    return {};
}

// An edge or pulse trigger on a digital line triggers at the threshold.
void CopyThresholdIntoTriggerLevel()
{
    const bool edge = CtrlSettings.TriggerMethod == SettingValueNames[WordEdge];
    const bool pulse = CtrlSettings.TriggerMethod == SettingValueNames[WordPulse];
    const bool digital = (pulse && CtrlSettings.PulseSource.startsWith(QLatin1Char('D')))
                         || (edge && CtrlSettings.EdgeSource.startsWith(QLatin1Char('D')));
    if (!digital)
        return;
    QString& level = edge ? CtrlSettings.EdgeLevel : CtrlSettings.PulseLevel;
    level = CtrlSettings.LaThreshold;
    WriteCtrlValueNode(GroupTrigger, edge ? EdgeLevelItem : PulseLevelItem, LLevel, level);
}

ApplyOutcome ApplyThreshold(const CtrlDialogInput& input)
{
    if (ThresholdFamilyNumber(input.listText)) {
        CtrlSettings.LaThreshold = input.listText;
        SendCommand(QStringLiteral(":LA:THRESHOLD ") + input.listText);
    } else {
        const std::optional<double> volts = TypedNumberOrWarn(input.typedText);
        if (!volts)
            return KeepDialogOpen();
        SendCommand(QStringLiteral(":LA:THRESHOLD ") + VoltToCmdText(*volts).toUpper());
        Sleep(ThresholdPauseMs);
        // Only the instrument's answer is stored; a reply too short to hold one keeps the old.
        const QString reply = CutAtLineFeed(QueryCommand(QStringLiteral(":LA:THRESHOLD?")));
        if (reply.size() >= ThresholdPrefixLength)
            CtrlSettings.LaThreshold = FormatVoltText(reply.mid(ThresholdPrefixLength));
    }
    WriteCtrlValueNode(GroupLa, ThresholdItem, LThreshold, CtrlSettings.LaThreshold);
    CopyThresholdIntoTriggerLevel();
    return {};
}

} // namespace

void AddLogicAnalyserBranches(std::vector<CtrlDialogBranch>& branches)
{
    const QString la = CtrlTreeLabels[LLa];
    branches.push_back({la + CtrlTreeLabels[LDisplay], ApplyDisplay});
    branches.push_back({la + CtrlTreeLabels[LPosition], ApplyPosition});
    branches.push_back({la + CtrlTreeLabels[LThreshold], ApplyThreshold});
}
