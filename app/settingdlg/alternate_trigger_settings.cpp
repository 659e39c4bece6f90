// Alternate-trigger items. The instrument keeps each channel's alternate settings apart and
// applies an item to the channel last selected as the alternation source, so every item
// command follows that selection and its pause. Where the item's node stands, and which
// field it shows, the tree's own table of the channel's type says.
#include "settingdlg/alternate_trigger_settings.h"

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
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

// Turns a choice for one channel's alternate trigger into instrument commands and keeps the
// settings record and the tree in step. The dialog branches pass a channel number and a label;
// these are resolved to the channel's side, the item's row in a table, and its place in the tree
// for the channel's present trigger type. List items are stored and shown first and then sent,
// whereas typed times are sent first and the instrument's answer is what gets stored. A change of
// type takes its own path, because it alters which items the channel has.
constexpr int ListPauseMs = 100;
// Used twice for a typed time: after the source selection and again between the command and its
// read-back.
constexpr int TypedPauseMs = 50;
constexpr int TrigTypeItem = 5;

// How an item's text becomes the command's argument. Time marks the items that only
// ApplyAltTriggerTime handles; the others go through ApplyAltTriggerListItem.
enum class Value { Word, AsIs, Sync, Level, Time };

struct AltItem {
    int label;
    const char* header;
    Value value;
    // Must be set for Value::Word, where it is called without a check; the other kinds leave it
    // null.
    WordMap toCmd;
};

// Several rows share a header, such as ":MODE" for pulse mode, slope mode and sync; the type token
// placed before it tells them apart. Labels must stay unique, since ItemOf returns the first
// match.
const AltItem Items[] = {
    {LSlope, ":SLOPE", Value::Word, EdgeSlopeToCmd},
    {LCoupling, ":COUPLING", Value::Word, CouplingToCmd},
    {LLevel, ":LEVEL", Value::Level, nullptr},
    {LSensitivity, ":SENSITIVITY", Value::AsIs, nullptr},
    {LHoldoff, ":HOLDOFF", Value::Time, nullptr},
    {LPulseMode, ":MODE", Value::Word, PulseModeToCmd},
    {LPulseWidth, ":TIME", Value::Time, nullptr},
    {LSlopeMode, ":MODE", Value::Word, SlopeModeToCmd},
    {LSlopeTime, ":TIME", Value::Time, nullptr},
    {LLevelA, ":LEVELA", Value::Level, nullptr},
    {LLevelB, ":LEVELB", Value::Level, nullptr},
    {LPolarity, ":POLARITY", Value::Word, PolarityToCmd},
    {LSync, ":MODE", Value::Sync, nullptr},
    {LLineNumber, ":LINE", Value::AsIs, nullptr},
    {LVideoStandard, ":STANDARD", Value::Word, VideoStandardToCmd},
};

// The channel's side of everything an item touches.
struct Channel {
    bool first;
    const char* source;  // the alternation source and the level's source
    const char* scaleSource;
    int row;
    // A reference into CtrlSettings, not a copy, so a Channel made before the type is changed
    // shows the new type afterwards.
    const QString& type;
};

Channel ChannelOf(std::uint8_t channel)
{
    if (channel == 1)
        return {true, "CHANNEL1", "CH1", RowTriggerCh1, CtrlSettings.AltCh1TrigType};
    return {false, "CHANNEL2", "CH2", RowTriggerCh2, CtrlSettings.AltCh2TrigType};
}

const AltItem* ItemOf(int label)
{
    for (const AltItem& item : Items) {
        if (item.label == label)
            return &item;
    }
    return nullptr;
}

// The type token of the command, fixed English whatever the language.
QString TypeToken(const QString& type)
{
    for (const auto& [word, token] : {std::pair{WordEdge, "EDGE"}, std::pair{WordPulse, "PULSE"},
                                      std::pair{WordVideo, "VIDEO"}, std::pair{WordSlope, "SLOPE"}}) {
        // The stored type is a display word, so it is matched against the display names and not
        // against the tokens.
        if (type == SettingValueNames[word])
            return QString::fromLatin1(token);
    }
    return QString();
}

// The result has no trailing space because callers add either a space and a value or a question
// mark. With the pulse type, LPulseWidth gives ":TRIGGER:ALTERNATION:PULSE:TIME".
QString Header(const Channel& channel, const AltItem& item)
{
    return QStringLiteral(":TRIGGER:ALTERNATION:") + TypeToken(channel.type) + QString::fromLatin1(item.header);
}

void SelectSource(const Channel& channel, int pauseMs)
{
    SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:SOURCE ") + QLatin1String(channel.source));
    Sleep(pauseMs);
}

}  // namespace

void ApplyAltTriggerListItem(std::uint8_t number, int label, const QString& text)
{
    const Channel channel = ChannelOf(number);
    const AltItem* item = ItemOf(label);
    const std::optional<AltTriggerPlace> place = AltTriggerItemPlace(channel.type, label);
    // An item the present type has no place for is dropped before anything is stored or sent, as
    // is a time, which belongs to the other function.
    if (!item || !place || item->value == Value::Time)
        return;
    CtrlSettings.*(channel.first ? place->ch1Field : place->ch2Field) = text;
    WriteCtrlValueNode(channel.row, place->item, label, text);
    SelectSource(channel, ListPauseMs);
    QString value;
    switch (item->value) {
    case Value::Word:
        value = item->toCmd(text);
        break;
    case Value::AsIs:
        value = text;
        break;
    case Value::Sync:
        value = VideoSyncTextToCmd(text).toUpper();
        break;
    case Value::Level:
        // Only the command carries the converted level; the field and the node keep the text as it
        // was chosen.
        value = DivisionsToSourceVolts(text, QLatin1String(channel.scaleSource));
        break;
    // Already turned away above; the case is listed so that the switch names each kind.
    case Value::Time:
        break;
    }
    SendCommand(Header(channel, *item) + QLatin1Char(' ') + value);
}

bool ApplyAltTriggerTime(std::uint8_t number, int label, const std::function<std::optional<double>()>& seconds)
{
    const Channel channel = ChannelOf(number);
    const AltItem* item = ItemOf(label);
    const std::optional<AltTriggerPlace> place = AltTriggerItemPlace(channel.type, label);
    // An item that does not apply counts as done: false would make the branch keep the dialog
    // open.
    if (!item || !place || item->value != Value::Time)
        return true;
    SelectSource(channel, TypedPauseMs);
    // Called only now, so any warning about the typed text comes after the source has been
    // selected; on false that selection stays in force.
    const std::optional<double> typed = seconds();
    if (!typed)
        return false;
    const QString header = Header(channel, *item);
    SendCommand(header + QLatin1Char(' ') + TimeToCmdText(*typed).toUpper());
    Sleep(TypedPauseMs);
    const std::optional<QString> reply = ReadBackReply(header + QLatin1Char('?'));
    // What is kept is the time the instrument reports, which may differ from the typed one.
    // Without a reply an empty optional is passed, so no text is made up from a missing answer.
    StoreAndShow(CtrlSettings.*(channel.first ? place->ch1Field : place->ch2Field),
                 reply ? std::optional<QString>(FormatTimeText(*reply)) : std::nullopt, channel.row, place->item, label);
    return true;
}

void ApplyAltTrigType(std::uint8_t number, const QString& type)
{
    const Channel channel = ChannelOf(number);
    // Channel exposes the type as const, so the writable field is picked again here.
    QString& field = channel.first ? CtrlSettings.AltCh1TrigType : CtrlSettings.AltCh2TrigType;
    field = type;
    WriteCtrlValueNode(channel.row, TrigTypeItem, LTrigType, type);
    // The channel's items are read for the new type before the instrument is told of it.
    std::uint8_t reread = channel.first ? 1 : 2;
    GetTriggerAltTrigType(reread);
    SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:TYPE ") + TriggerModeToCmd(type));
    // Comes last because the channel's item nodes depend on its type, and the rebuild must see the
    // newly stored values.
    RebuildCtrlTreeKeepingExpanded();
}

void AddAlternateTriggerBranches(std::vector<CtrlDialogBranch>& branches)
{
    for (const std::uint8_t number : {std::uint8_t{1}, std::uint8_t{2}}) {
        const QString prefix = CtrlTreeLabels[LTrigger] + CtrlTreeLabels[number == 1 ? LCh1 : LCh2];
        branches.push_back({prefix + CtrlTreeLabels[LTrigType], [number](const CtrlDialogInput& input) {
                                ApplyAltTrigType(number, input.listText);
                                return ApplyOutcome{};
                            }});
        // Branches are added for each item whatever the present type, giving 16 per channel with
        // the type's own; whether an item applies is decided when its branch runs.
        for (const AltItem& item : Items) {
            // Copied so that the stored lambdas hold the label by value.
            const int label = item.label;
            if (item.value == Value::Time) {
                branches.push_back({prefix + CtrlTreeLabels[label], [number, label](const CtrlDialogInput& input) {
                                        const QString typed = input.typedText;
                                        // The inner lambda may capture `typed` by reference
                                        // because it is called before ApplyAltTriggerTime returns.
                                        const bool applied = ApplyAltTriggerTime(
                                            number, label, [&typed] { return TypedNumberOrWarn(typed); });
                                        return applied ? ApplyOutcome{} : KeepDialogOpen();
                                    }});
            } else {
                branches.push_back({prefix + CtrlTreeLabels[label], [number, label](const CtrlDialogInput& input) {
                                        ApplyAltTriggerListItem(number, label, input.listText);
                                        return ApplyOutcome{};
                                    }});
            }
        }
    }
}
