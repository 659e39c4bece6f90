// The time-base branches. Each sends, then shows what the instrument reports, never the typed
// text. "Roll" is the program's word for the instrument's "SCANNING" format. Before every
// alternate time-base command the channel is chosen with the alternation source.
#include "settingdlg/time_base_settings.h"

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/pause.h"
#include "link/setting_token_maps.h"
#include "settingdlg/ctrl_dialog_apply.h"
#include "settingdlg/typed_number.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"

namespace {

// Registers one branch per time-base setting and carries it out on OK. A branch sends its command,
// in most cases pauses, queries the value back, and passes the formatted reply to StoreAndShow,
// which updates CtrlSettings and the tree node. A missing reply travels through as an empty
// optional, so the old field survives. The main settings share GetTimeBaseParameter for reading
// back, while the alternate ones use a table row that names the channel's source and fields.
constexpr int TimeDivItem = 15;
constexpr int DelayItem = 16;
constexpr int FormatItem = 18;
constexpr int DisplayTypeItem = 2;
constexpr int SettlePauseMs = 100;
constexpr int AlternatePauseMs = 50;

// Carries an empty reply past the formatter, which would otherwise have to make a value out of
// nothing.
std::optional<QString> Formatted(const std::optional<QString>& reply, QString (*format)(QStringView))
{
    if (!reply)
        return std::nullopt;
    return format(*reply);
}

ApplyOutcome ApplyTimeDiv(const CtrlDialogInput& input)
{
    // Commands go out in upper case, so a choice such as "5ms" is sent as "5MS".
    SendCommand(QStringLiteral(":TIMEBASE:SCALE ") + input.listText.toUpper());
    StoreAndShow(CtrlSettings.TimeDiv, Formatted(ReadBackWholeReply(QStringLiteral(":TIMEBASE:SCALE?")), FormatTimeText4),
                 GroupTimeBase, TimeDivItem, LTimeDiv);
    // Also refreshes the delay, so its node shows what the instrument holds under the new scale.
    GetTimeBaseParameter();
    const std::optional<QString> type = ReadBackReply(QStringLiteral(":DISPLAY:TYPE?"));
    StoreAndShow(CtrlSettings.DisplayType, type ? std::optional<QString>(DisplayTypeReplyToText(*type)) : std::nullopt,
                 GroupDisplay, DisplayTypeItem, LDisplayType);
    return {};
}

ApplyOutcome ApplyDelay(const CtrlDialogInput& input)
{
    // Checked before anything is sent, so a text that is no number leaves the instrument
    // untouched.
    const std::optional<double> delay = TypedNumberOrWarn(input.typedText);
    if (!delay)
        return KeepDialogOpen();
    // The reply is dropped; no later step uses it.
    QueryCommand(QStringLiteral(":TIMEBASE:SCALE?"));
    SendCommand(QStringLiteral(":TIMEBASE:OFFSET ") + TimeToCmdTextPoint(*delay).toUpper());
    // Gives the instrument time to take the offset before it is read back.
    Sleep(SettlePauseMs);
    GetTimeBaseParameter();
    return {};
}

ApplyOutcome ApplyFormat(const CtrlDialogInput& input)
{
    QString chosen = input.listText;
    SendCommand(QStringLiteral(":TIMEBASE:FORMAT ") + TimeBaseFormatToCmd(chosen));
    Sleep(SettlePauseMs);
    std::optional<QString> format = ReadBackReply(QStringLiteral(":TIMEBASE:FORMAT?"));
    // The trimmed text is used only for the comparison; another format is stored as it was
    // received.
    if (format && TrimBlanks(*format) == QLatin1String("SCANNING"))
        format = QStringLiteral("Roll");
    StoreAndShow(CtrlSettings.TimebaseFormat, format, GroupTimeBase, FormatItem, LFormat);
    GetTimeBaseParameter();
    return {};
}

// Holds what differs between the two channels. The member pointers let one function fill either
// channel's fields in CtrlSettings.
struct AlternateChannel {
    int label;
    int row;
    const char* source;
    QString CtrlSettingsRecord::*timeDiv;
    QString CtrlSettingsRecord::*delay;
};

const AlternateChannel AlternateChannels[] = {
    {LCh1, RowTimeBaseCh1, "CHANNEL1", &CtrlSettingsRecord::AltCh1TimeDiv, &CtrlSettingsRecord::AltCh1Delay},
    {LCh2, RowTimeBaseCh2, "CHANNEL2", &CtrlSettingsRecord::AltCh2TimeDiv, &CtrlSettingsRecord::AltCh2Delay},
};

// The alternation commands name no channel, so they act on the source chosen here; it must run
// before each of them.
void SelectAlternateSource(const AlternateChannel& channel)
{
    SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:SOURCE ") + QLatin1String(channel.source));
    Sleep(AlternatePauseMs);
}

ApplyOutcome ApplyAlternateTimeDiv(const AlternateChannel& channel, const CtrlDialogInput& input)
{
    SelectAlternateSource(channel);
    SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:TIMESCALE ") + input.listText.toUpper());
    Sleep(AlternatePauseMs);
    // The member pointer picks the channel's own field, for example AltCh1TimeDiv for the first
    // row.
    StoreAndShow(CtrlSettings.*channel.timeDiv,
                 Formatted(ReadBackWholeReply(QStringLiteral(":TRIGGER:ALTERNATION:TIMESCALE?")), FormatTimeText4),
                 channel.row, TimeDivItem, LTimeDiv);
    return {};
}

ApplyOutcome ApplyAlternateDelay(const AlternateChannel& channel, const CtrlDialogInput& input)
{
    SelectAlternateSource(channel);
    const std::optional<double> delay = TypedNumberOrWarn(input.typedText);
    if (!delay)
        return KeepDialogOpen();
    // Only the offset reply further down is stored; this one is dropped.
    QueryCommand(QStringLiteral(":TRIGGER:ALTERNATION:TIMESCALE?"));
    SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:TIMEOFFSET ") + TimeToCmdTextPoint(*delay).toUpper());
    Sleep(AlternatePauseMs);
    StoreAndShow(CtrlSettings.*channel.delay,
                 Formatted(ReadBackWholeReply(QStringLiteral(":TRIGGER:ALTERNATION:TIMEOFFSET?")), FormatTimeText5),
                 channel.row, DelayItem, LDelay);
    return {};
}

} // namespace

// The two values are read independently, so a missing reply to one query does not stop the other
// from being updated.
void GetTimeBaseParameter()
{
    StoreAndShow(CtrlSettings.Delay, Formatted(ReadBackWholeReply(QStringLiteral(":TIMEBASE:OFFSET?")), FormatTimeText5),
                 GroupTimeBase, DelayItem, LDelay);
    StoreAndShow(CtrlSettings.TimeDiv, Formatted(ReadBackReply(QStringLiteral(":TIMEBASE:SCALE?")), FormatTimeText4),
                 GroupTimeBase, TimeDivItem, LTimeDiv);
}

void AddTimeBaseBranches(std::vector<CtrlDialogBranch>& branches)
{
    const QString timeBase = CtrlTreeLabels[LTimeBase];
    branches.push_back({timeBase + CtrlTreeLabels[LTimeDiv], ApplyTimeDiv});
    branches.push_back({timeBase + CtrlTreeLabels[LDelay], ApplyDelay});
    branches.push_back({timeBase + CtrlTreeLabels[LFormat], ApplyFormat});
    for (const AlternateChannel& channel : AlternateChannels) {
        // The branch is called after this loop has ended. The pointer remains valid because it
        // refers to an element of a table with static storage.
        const AlternateChannel* c = &channel;
        // The channel label in the middle keeps these keys apart from the main ones, which join
        // only the time-base and setting labels.
        const QString prefix = timeBase + CtrlTreeLabels[channel.label];
        branches.push_back({prefix + CtrlTreeLabels[LTimeDiv],
                            [c](const CtrlDialogInput& input) { return ApplyAlternateTimeDiv(*c, input); }});
        branches.push_back({prefix + CtrlTreeLabels[LDelay],
                            [c](const CtrlDialogInput& input) { return ApplyAlternateDelay(*c, input); }});
    }
}
