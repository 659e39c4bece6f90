// Trigger items. The tree says where an item's node stands under the current method and which
// field it shows, so the one apply path serves all six methods. Levels are chosen in divisions and
// sent in volts of the source the instrument reports; a time's read-back without a reply
// keeps the value the item had.
#include "settingdlg/trigger_settings.h"

#include <optional>

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_trigger_pattern.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/pause.h"
#include "link/setting_token_maps.h"
#include "settingdlg/ctrl_dialog_apply.h"
#include "settingdlg/trigger_readback.h"
#include "settingdlg/typed_number.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"

namespace {

using WordMap = QString (*)(const QString&);

// The kind decides how an item's text becomes a command argument and which apply function takes
// it: Time goes through ApplyTriggerTime, the rest through ApplyTriggerListItem. SlopeLevel stands
// apart from Level because it is sent before it is stored and asks the slope trigger for its
// source, whatever the current method.
enum class Value { Word, AsIs, Source, Sync, Level, SlopeLevel, Time };

struct TriggerItem {
    int label;
    const char* header;  // after the method prefix, or whole where `ownPrefix`
    bool ownPrefix;
    Value value;
    // Called directly for a Word item, so each Word row needs a map; rows of the other kinds leave
    // it null.
    WordMap toCmd;
    int pauseMs = 0;  // before a time's read-back
};

// AddTriggerBranches makes one dialog branch per row, so a new row is reachable from the dialog at
// once. A label for which TriggerItemPlace gives a place needs a row here, since the apply
// functions read the row once a place is found.
const TriggerItem Items[] = {
    {LSource, ":SOURCE", false, Value::Source, nullptr},
    {LSlope, ":TRIGGER:EDGE:SLOPE", true, Value::Word, EdgeSlopeToCmd},
    {LMode, ":SWEEP", false, Value::Word, SweepToCmd},
    {LCoupling, ":COUPLING", false, Value::Word, CouplingToCmd},
    {LPolarity, ":TRIGGER:VIDEO:POLARITY", true, Value::Word, PolarityToCmd},
    {LSync, ":TRIGGER:VIDEO:MODE", true, Value::Sync, nullptr},
    {LLineNumber, ":TRIGGER:VIDEO:LINE", true, Value::AsIs, nullptr},
    {LVideoStandard, ":TRIGGER:VIDEO:STANDARD", true, Value::Word, VideoStandardToCmd},
    {LLevel, ":LEVEL", false, Value::Level, nullptr},
    {LLevelA, ":TRIGGER:SLOPE:LEVELA", true, Value::SlopeLevel, nullptr},
    {LLevelB, ":TRIGGER:SLOPE:LEVELB", true, Value::SlopeLevel, nullptr},
    {LSensitivity, ":SENSITIVITY", false, Value::AsIs, nullptr},
    {LPulseMode, ":TRIGGER:PULSE:MODE", true, Value::Word, PulseModeToCmd},
    {LSlopeMode, ":TRIGGER:SLOPE:MODE", true, Value::Word, SlopeModeToCmd},
    {LQualifier, ":TRIGGER:DURATION:QUALIFIER", true, Value::Word, DurationCondToCmd},
    // The holdoff is one setting for every method.
    {LHoldoff, ":TRIGGER:HOLDOFF", true, Value::Time, nullptr, 100},
    {LPulseWidth, ":TRIGGER:PULSE:WIDTH", true, Value::Time, nullptr},
    {LSlopeTime, ":TRIGGER:SLOPE:TIME", true, Value::Time, nullptr},
    {LDurationTime, ":TRIGGER:DURATION:TIME", true, Value::Time, nullptr, 100},
};

// The method's command token, which is the same in both languages.
const struct {
    int word;
    const char* prefix;
} MethodPrefixes[] = {
    {WordEdge, ":TRIGGER:EDGE"}, {WordPulse, ":TRIGGER:PULSE"},     {WordVideo, ":TRIGGER:VIDEO"},
    {WordSlope, ":TRIGGER:SLOPE"}, {WordPattern, ":TRIGGER:PATTERN"}, {WordDuration, ":TRIGGER:DURATION"},
};

QString MethodPrefix()
{
    for (const auto& method : MethodPrefixes) {
        // The stored method is display text, so it is compared with the names in
        // SettingValueNames. Text that matches none of the six gives an empty prefix.
        if (CtrlSettings.TriggerMethod == SettingValueNames[method.word])
            return QString::fromLatin1(method.prefix);
    }
    return QString();
}

// The pointer leads into the constant table and stays valid; a label without a row gives null.
const TriggerItem* ItemOf(int label)
{
    for (const TriggerItem& item : Items) {
        if (item.label == label)
            return &item;
    }
    return nullptr;
}

// Under the edge method the Mode item gives ":TRIGGER:EDGE" + ":SWEEP", while Holdoff gives
// ":TRIGGER:HOLDOFF" under every method.
QString Header(const TriggerItem& item)
{
    return item.ownPrefix ? QString::fromLatin1(item.header) : MethodPrefix() + QString::fromLatin1(item.header);
}

void StoreAndShow(int label, const TriggerPlace& place, const std::optional<QString>& value)
{
    // The place's member pointer picks the field of CtrlSettings, so one call serves every item.
    // With five arguments it reaches the shared overload, not this one.
    StoreAndShow(CtrlSettings.*place.field, value, GroupTrigger, place.item, label);
}

// The division text in volts of the source the instrument now triggers on.
QString LevelVolts(const QString& header, const QString& level)
{
    // `header` is a method prefix, not an item's header: ":TRIGGER:SLOPE" asks
    // ":TRIGGER:SLOPE:SOURCE?". The query goes out for each level, so a source changed on the
    // instrument itself is respected.
    const QString source = CutAtLineFeed(QueryCommand(header + QStringLiteral(":SOURCE?")));
    return DivisionsToSourceVolts(level, source);
}

}  // namespace

void ApplyTriggerListItem(int label, const QString& text)
{
    const TriggerItem* item = ItemOf(label);
    const std::optional<TriggerPlace> place = TriggerItemPlace(label);
    // The place is tested first because the item is null for a label without a row. Time items are
    // turned away here since they take seconds, not a chosen text.
    if (!place || item->value == Value::Time)
        return;
    const QString header = Header(*item);
    if (item->value == Value::SlopeLevel) {
        // The instrument takes the level before the record and the node change.
        SendCommand(header + QLatin1Char(' ') + LevelVolts(QStringLiteral(":TRIGGER:SLOPE"), text));
        // The record and the node keep the text in divisions; only the command carries the
        // converted value.
        StoreAndShow(label, *place, text);
        return;
    }
    // The remaining kinds are stored before anything is sent, so the choice is kept even where no
    // command follows.
    StoreAndShow(label, *place, text);
    switch (item->value) {
    case Value::Word:
        SendCommand(header + QLatin1Char(' ') + item->toCmd(text));
        break;
    case Value::AsIs:
        SendCommand(header + QLatin1Char(' ') + text);
        break;
    case Value::Sync:
        SendCommand(header + QLatin1Char(' ') + VideoSyncTextToCmd(text).toUpper());
        break;
    case Value::Source:
        // An empty choice has no source token: it is kept but nothing is sent.
        if (const std::optional<QString> token = SourceToCmd(text))
            SendCommand(header + QLatin1Char(' ') + *token);
        break;
    case Value::Level:
        // The source is asked under the current method: with the pulse trigger,
        // ":TRIGGER:PULSE:SOURCE?" goes out before ":TRIGGER:PULSE:LEVEL".
        SendCommand(header + QLatin1Char(' ') + LevelVolts(MethodPrefix(), text));
        break;
    // Both kinds have returned above; the labels only keep the switch complete.
    case Value::SlopeLevel:
    case Value::Time:
        break;
    }
}

void ApplyTriggerTime(int label, double seconds)
{
    const TriggerItem* item = ItemOf(label);
    const std::optional<TriggerPlace> place = TriggerItemPlace(label);
    if (!place || item->value != Value::Time)
        return;
    const QString header = Header(*item);
    SendCommand(header + QLatin1Char(' ') + TimeToCmdText(seconds).toUpper());
    // Holdoff and duration time wait 100 ms between the command and the query; pulse width and
    // slope time have no pause and are queried at once.
    if (item->pauseMs > 0)
        Sleep(item->pauseMs);
    const std::optional<QString> reply = ReadBackReply(header + QLatin1Char('?'));
    // The typed seconds are never stored. The field and the node get the instrument's own reply,
    // so they show the time it reports rather than the one asked for.
    StoreAndShow(label, *place, reply ? std::optional<QString>(FormatTimeText(*reply)) : std::nullopt);
}

void ApplyTriggerCode(std::uint8_t line, const QString& code)
{
    constexpr int Lines = 16;
    if (line >= Lines)
        return;
    // Any method other than the pattern trigger writes to the duration codes.
    const bool pattern = CtrlSettings.TriggerMethod == SettingValueNames[WordPattern];
    CtrlArray& codes = pattern ? CtrlSettings.PatternCode : CtrlSettings.DurationCode;
    // The slots run against the line numbers: D15 is at 1 and D0 at 16.
    codes[Lines - line] = code;
    // D15 to D0 stand at items 5 to 20 of the Code row.
    WriteCtrlValueNode(RowTriggerCode, 20 - line, LCodeD0 - line, code);
    // Only the line is passed, not its code, so this call has to follow the store above.
    SendTriggerPattern(line);
}

void AddTriggerBranches(std::vector<CtrlDialogBranch>& branches)
{
    const QString trigger = CtrlTreeLabels[LTrigger];
    // The method has no row in Items because changing it also reads back settings and rebuilds the
    // tree, which the item path does not do.
    branches.push_back({trigger + CtrlTreeLabels[LMethod], [](const CtrlDialogInput& input) {
                            ChangeTriggerMethod(input.listText);
                            return ApplyOutcome{};
                        }});
    for (const TriggerItem& item : Items) {
        const int label = item.label;
        if (item.value == Value::Time) {
            // The label is captured by value, as the lambda runs long after the loop variable is
            // gone.
            branches.push_back({trigger + CtrlTreeLabels[label], [label](const CtrlDialogInput& input) {
                                    const std::optional<double> seconds = TypedNumberOrWarn(input.typedText);
                                    // Text that is no number brings up the warning and leaves the
                                    // dialog open, with nothing sent or stored.
                                    if (!seconds)
                                        return KeepDialogOpen();
                                    ApplyTriggerTime(label, *seconds);
                                    return ApplyOutcome{};
                                }});
        } else {
            branches.push_back({trigger + CtrlTreeLabels[label], [label](const CtrlDialogInput& input) {
                                    ApplyTriggerListItem(label, input.listText);
                                    return ApplyOutcome{};
                                }});
        }
    }
    constexpr std::uint8_t Lines = 16;
    for (std::uint8_t line = 0; line < Lines; ++line) {
        // The key has three parts, Trigger, Code and the line's label. The labels run from D15 up
        // to D0, hence the subtraction.
        branches.push_back({trigger + CtrlTreeLabels[LCode] + CtrlTreeLabels[LCodeD0 - line],
                            [line](const CtrlDialogInput& input) {
                                ApplyTriggerCode(line, input.listText);
                                return ApplyOutcome{};
                            }});
    }
}
