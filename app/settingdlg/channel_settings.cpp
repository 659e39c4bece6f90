// Run|Stop and the channel settings. Every branch stores, shows, then sends; Offset first
// works out its limit from the instrument's present scale and probe and holds the value at
// it, Probe reads the scale and offset back that the instrument changes with it.
#include "settingdlg/channel_settings.h"

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/link_state.h"
#include "link/pause.h"
#include "link/setting_token_maps.h"
#include "settingdlg/ctrl_dialog_apply.h"
#include "settingdlg/typed_number.h"
#include "values/leading_number.h"
#include "values/number_format.h"
#include "values/step_ladders.h"

#include <cmath>

std::optional<float> OffsetLimit;

namespace {

using Field = QString CtrlSettingsRecord::*;
using R = CtrlSettingsRecord;

constexpr int ProbePauseMs = 200;
// Rows of a channel's nodes.
constexpr int DisplayItem = 2;
constexpr int VoltDivItem = 3;
constexpr int OffsetItem = 4;
constexpr int CouplingItem = 5;
constexpr int BwLimitItem = 6;
constexpr int ProbeItem = 7;

struct Channel {
    int label;
    int group;
    const char* header;
    Field display, voltDiv, offset, coupling, bwLimit, probe;
};

const Channel Channels[] = {
    {LCh1, GroupCh1, ":CHANNEL1", &R::Ch1Display, &R::Ch1VoltDiv, &R::Ch1Offset, &R::Ch1Coupling, &R::Ch1BwLimit,
     &R::Ch1Probe},
    {LCh2, GroupCh2, ":CHANNEL2", &R::Ch2Display, &R::Ch2VoltDiv, &R::Ch2Offset, &R::Ch2Coupling, &R::Ch2BwLimit,
     &R::Ch2Probe},
};

QString Header(const Channel& channel, const char* item)
{
    return QLatin1String(channel.header) + QLatin1String(item);
}

// Store, show, send: the list forms.
void ApplyWord(const Channel& channel, Field field, int item, int label, const char* command, const QString& value,
               QString (*toCmd)(const QString&))
{
    CtrlSettings.*field = value;
    WriteCtrlValueNode(channel.group, item, label, value);
    SendCommand(Header(channel, command) + toCmd(value));
}

// A reply's number; none for a reply that holds none.
std::optional<double> ReplyNumber(const std::optional<QString>& reply)
{
    if (!reply || LeadingNumberText(*reply).isEmpty())
        return std::nullopt;
    return LeadingNumber(*reply);
}

// Family 1 (the only one the program knows): a probe whose fifth reaches the scale allows
// 0.8 V per probe unit, otherwise 40 V per unit.
void WorkOutOffsetLimit(const Channel& channel)
{
    const std::optional<double> scale = ReplyNumber(ReadBackReply(Header(channel, ":SCALE?")));
    const std::optional<double> probe = ReplyNumber(ReadBackReply(Header(channel, ":PROBE?")));
    if (!scale || !probe || (ScopeFamily != 0 && ScopeFamily != 1))
        return;
    const double ratio = std::round(*probe);
    OffsetLimit = RoundToSingle(ratio * 0.2) >= RoundToSingle(*scale) ? RoundToSingle(ratio * 0.8)
                                                                       : RoundToSingle(ratio * 40);
}

ApplyOutcome ApplyOffset(const Channel& channel, const CtrlDialogInput& input)
{
    const std::optional<double> typed = TypedNumberOrWarn(input.typedText);
    if (!typed)
        return KeepDialogOpen();
    ApplyOutcome outcome;
    double offset = *typed;
    WorkOutOffsetLimit(channel);
    if (OffsetLimit) {
        const float single = RoundToSingle(offset);
        if (single > *OffsetLimit || single < -*OffsetLimit) {
            // The limit is a single-precision value: sent with the digits that precision has
            // ("0.8", not the double expansion 0.800000011920929 of the same bits).
            const float limit = single > *OffsetLimit ? *OffsetLimit : -*OffsetLimit;
            offset = QString::number(limit, 'g', 7).toDouble();
            outcome.clamped = true;
            outcome.clampMessage = MessageTexts[MsgPositionAtLimit];
        }
    }
    const QString number = GeneralNumberText(offset);
    CtrlSettings.*channel.offset = FormatVoltText(number);
    WriteCtrlValueNode(channel.group, OffsetItem, LOffset, CtrlSettings.*channel.offset);
    SendCommand(Header(channel, ":OFFSET ") + number);
    return outcome;
}

void ApplyDisplay(const Channel& channel, const QString& value)
{
    ApplyWord(channel, channel.display, DisplayItem, LDisplay, ":DISPLAY ", value, OnOffToCmd);
    if (value != SettingValueNames[WordOn])
        return;
    // A probe the ladder does not know gives no scale text: nothing to send then.
    const QString scale = GetVoltDivText(CtrlSettings.*channel.voltDiv, CtrlSettings.*channel.probe);
    if (!scale.isEmpty())
        SendCommand(Header(channel, ":SCALE ") + scale.toUpper());
}

void ApplyProbe(const Channel& channel, const QString& value)
{
    // An empty choice has no ratio to send.
    if (value.isEmpty())
        return;
    CtrlSettings.*channel.probe = value;
    WriteCtrlValueNode(channel.group, ProbeItem, LProbe, value);
    SendCommand(Header(channel, ":PROBE ") + value.chopped(1));
    Sleep(ProbePauseMs);
    const auto volts = [](const std::optional<QString>& reply) -> std::optional<QString> {
        if (!reply)
            return std::nullopt;
        return FormatVoltText(*reply);
    };
    StoreAndShow(CtrlSettings.*channel.voltDiv, volts(ReadBackReply(Header(channel, ":SCALE?"))), channel.group,
                 VoltDivItem, LVoltDiv);
    StoreAndShow(CtrlSettings.*channel.offset, volts(ReadBackReply(Header(channel, ":OFFSET?"))), channel.group,
                 OffsetItem, LOffset);
}

} // namespace

void AddChannelBranches(std::vector<CtrlDialogBranch>& branches)
{
    branches.push_back({CtrlTreeLabels[LRunStop], [](const CtrlDialogInput& input) {
                            CtrlSettings.RunState = input.listText;
                            WriteCtrlValueNode(GroupRunning, 2, LRunStop, input.listText);
                            SendCommand(RunStopToCmd(input.listText));
                            return ApplyOutcome{};
                        }});
    for (const Channel& channel : Channels) {
        const QString name = CtrlTreeLabels[channel.label];
        const Channel* c = &channel;
        branches.push_back({name + CtrlTreeLabels[LDisplay], [c](const CtrlDialogInput& input) {
                                ApplyDisplay(*c, input.listText);
                                return ApplyOutcome{};
                            }});
        branches.push_back({name + CtrlTreeLabels[LOffset],
                            [c](const CtrlDialogInput& input) { return ApplyOffset(*c, input); }});
        branches.push_back({name + CtrlTreeLabels[LCoupling], [c](const CtrlDialogInput& input) {
                                ApplyWord(*c, c->coupling, CouplingItem, LCoupling, ":COUPLING ", input.listText,
                                          CouplingToCmd);
                                return ApplyOutcome{};
                            }});
        branches.push_back({name + CtrlTreeLabels[LBwLimit], [c](const CtrlDialogInput& input) {
                                ApplyWord(*c, c->bwLimit, BwLimitItem, LBwLimit, ":BWLIMIT ", input.listText, OnOffToCmd);
                                return ApplyOutcome{};
                            }});
        branches.push_back({name + CtrlTreeLabels[LProbe], [c](const CtrlDialogInput& input) {
                                ApplyProbe(*c, input.listText);
                                return ApplyOutcome{};
                            }});
    }
}
