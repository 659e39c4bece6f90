// Trigger items. Each row names the item's field and node position under each method that
// shows it, so the one apply path serves all six methods. Levels are chosen in divisions and
// sent in volts of the source the instrument reports; a time's read-back without a reply
// keeps the value the item had.
#include "settingdlg/trigger_settings.h"

#include <initializer_list>
#include <optional>

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_trigger_pattern.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/pause.h"
#include "link/setting_token_maps.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"

namespace {

using R = CtrlSettingsRecord;
using Field = QString R::*;
using WordMap = QString (*)(const QString&);

// Entries of CtrlTreeLabels of the trigger items.
enum : int {
    LabelCoupling = 10,
    LabelHoldoff = 21,
    LabelSource = 26,
    LabelSlope = 27,
    LabelMode = 28,
    LabelPolarity = 29,
    LabelSync = 30,
    LabelLineNumber = 31,
    LabelVideoStandard = 32,
    LabelPulseMode = 33,
    LabelPulseWidth = 34,
    LabelSlopeMode = 35,
    LabelSlopeTime = 36,
    LabelCodeD0 = 60,
    LabelQualifier = 64,
    LabelDurationTime = 65,
    LabelLevel = 66,
    LabelLevelA = 67,
    LabelLevelB = 68,
    LabelSensitivity = 69,
};

struct Place {
    int method;
    Field field;
    int item;
};

enum class Value { Word, AsIs, Source, Sync, Level, SlopeLevel, Time };

struct TriggerItem {
    int label;
    const char* header;  // after the method prefix, or whole where `ownPrefix`
    bool ownPrefix;
    Value value;
    WordMap toCmd;
    std::initializer_list<Place> places;
    int pauseMs = 0;  // before a time's read-back
};

const TriggerItem Items[] = {
    {LabelSource, ":SOURCE", false, Value::Source, nullptr,
     {{WordEdge, &R::EdgeSource, 3}, {WordPulse, &R::PulseSource, 3}, {WordVideo, &R::VideoSource, 3},
      {WordSlope, &R::SlopeSource, 3}}},
    {LabelSlope, ":TRIGGER:EDGE:SLOPE", true, Value::Word, EdgeSlopeToCmd, {{WordEdge, &R::EdgeSlope, 4}}},
    {LabelMode, ":SWEEP", false, Value::Word, SweepToCmd,
     {{WordEdge, &R::EdgeSweep, 5}, {WordPulse, &R::PulseSweep, 7}, {WordSlope, &R::SlopeSweep, 8},
      {WordPattern, &R::PatternSweep, 22}, {WordDuration, &R::DurationSweep, 24}}},
    {LabelCoupling, ":COUPLING", false, Value::Word, CouplingToCmd,
     {{WordEdge, &R::EdgeCoupling, 6}, {WordPulse, &R::PulseCoupling, 6}, {WordSlope, &R::SlopeCoupling, 7}}},
    {LabelPolarity, ":TRIGGER:VIDEO:POLARITY", true, Value::Word, PolarityToCmd, {{WordVideo, &R::VideoPolarity, 4}}},
    {LabelSync, ":TRIGGER:VIDEO:MODE", true, Value::Sync, nullptr, {{WordVideo, &R::VideoSync, 5}}},
    {LabelLineNumber, ":TRIGGER:VIDEO:LINE", true, Value::AsIs, nullptr, {{WordVideo, &R::VideoLine, 6}}},
    {LabelVideoStandard, ":TRIGGER:VIDEO:STANDARD", true, Value::Word, VideoStandardToCmd,
     {{WordVideo, &R::VideoStandard, 7}}},
    {LabelLevel, ":LEVEL", false, Value::Level, nullptr,
     {{WordEdge, &R::EdgeLevel, 7}, {WordPulse, &R::PulseLevel, 8}, {WordVideo, &R::VideoLevel, 8}}},
    {LabelLevelA, ":TRIGGER:SLOPE:LEVELA", true, Value::SlopeLevel, nullptr, {{WordSlope, &R::SlopeLevelA, 9}}},
    {LabelLevelB, ":TRIGGER:SLOPE:LEVELB", true, Value::SlopeLevel, nullptr, {{WordSlope, &R::SlopeLevelB, 10}}},
    {LabelSensitivity, ":SENSITIVITY", false, Value::AsIs, nullptr,
     {{WordEdge, &R::EdgeSensitivity, 8}, {WordPulse, &R::PulseSensitivity, 9}, {WordVideo, &R::VideoSensitivity, 9},
      {WordSlope, &R::SlopeSensitivity, 11}}},
    {LabelPulseMode, ":TRIGGER:PULSE:MODE", true, Value::Word, PulseModeToCmd, {{WordPulse, &R::PulseMode, 4}}},
    {LabelSlopeMode, ":TRIGGER:SLOPE:MODE", true, Value::Word, SlopeModeToCmd, {{WordSlope, &R::SlopeMode, 4}}},
    {LabelQualifier, ":TRIGGER:DURATION:QUALIFIER", true, Value::Word, DurationCondToCmd,
     {{WordDuration, &R::DurationQualifier, 22}}},
    // The holdoff is one setting for every method; its node stands where each method puts it.
    {LabelHoldoff, ":TRIGGER:HOLDOFF", true, Value::Time, nullptr,
     {{WordEdge, &R::Holdoff, 9}, {WordPulse, &R::Holdoff, 10}, {WordVideo, &R::Holdoff, 10},
      {WordSlope, &R::Holdoff, 12}, {WordPattern, &R::Holdoff, 23}, {WordDuration, &R::Holdoff, 25}},
     100},
    {LabelPulseWidth, ":TRIGGER:PULSE:WIDTH", true, Value::Time, nullptr, {{WordPulse, &R::PulseWidth, 5}}},
    {LabelSlopeTime, ":TRIGGER:SLOPE:TIME", true, Value::Time, nullptr, {{WordSlope, &R::SlopeTime, 5}}},
    {LabelDurationTime, ":TRIGGER:DURATION:TIME", true, Value::Time, nullptr, {{WordDuration, &R::DurationTime, 23}},
     100},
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
        if (CtrlSettings.TriggerMethod == SettingValueNames[method.word])
            return QString::fromLatin1(method.prefix);
    }
    return QString();
}

const TriggerItem* ItemOf(int label)
{
    for (const TriggerItem& item : Items) {
        if (item.label == label)
            return &item;
    }
    return nullptr;
}

// The item's field and node under the current method; none where the method does not show it.
const Place* PlaceOf(const TriggerItem& item)
{
    for (const Place& place : item.places) {
        if (CtrlSettings.TriggerMethod == SettingValueNames[place.method])
            return &place;
    }
    return nullptr;
}

QString Header(const TriggerItem& item)
{
    return item.ownPrefix ? QString::fromLatin1(item.header) : MethodPrefix() + QString::fromLatin1(item.header);
}

void StoreAndShow(int label, const Place& place, const QString& value)
{
    CtrlSettings.*place.field = value;
    WriteCtrlNodeText(GroupTrigger, place.item, CtrlValueText(CtrlTreeLabels[label], value));
}

// The division text in volts of the source the instrument now triggers on.
QString LevelVolts(const QString& header, const QString& level)
{
    const QString source = CutAtLineFeed(QueryCommand(header + QStringLiteral(":SOURCE?")));
    return DivisionsToSourceVolts(level, source);
}

}  // namespace

void ApplyTriggerListItem(int label, const QString& text)
{
    const TriggerItem* item = ItemOf(label);
    const Place* place = item ? PlaceOf(*item) : nullptr;
    if (!place || item->value == Value::Time)
        return;
    const QString header = Header(*item);
    if (item->value == Value::SlopeLevel) {
        // The instrument takes the level before the record and the node change.
        SendCommand(header + QLatin1Char(' ') + LevelVolts(QStringLiteral(":TRIGGER:SLOPE"), text));
        StoreAndShow(label, *place, text);
        return;
    }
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
        SendCommand(header + QLatin1Char(' ') + LevelVolts(MethodPrefix(), text));
        break;
    case Value::SlopeLevel:
    case Value::Time:
        break;
    }
}

void ApplyTriggerTime(int label, double seconds)
{
    const TriggerItem* item = ItemOf(label);
    const Place* place = item ? PlaceOf(*item) : nullptr;
    if (!place || item->value != Value::Time)
        return;
    const QString header = Header(*item);
    SendCommand(header + QLatin1Char(' ') + TimeToCmdText(seconds).toUpper());
    if (item->pauseMs > 0)
        Sleep(item->pauseMs);
    const QString reply = CutAtLineFeed(QueryCommand(header + QLatin1Char('?')));
    StoreAndShow(label, *place, reply.isEmpty() ? CtrlSettings.*place->field : FormatTimeText(reply));
}

void ApplyTriggerCode(std::uint8_t line, const QString& code)
{
    constexpr int Lines = 16;
    if (line >= Lines)
        return;
    const bool pattern = CtrlSettings.TriggerMethod == SettingValueNames[WordPattern];
    CtrlArray& codes = pattern ? CtrlSettings.PatternCode : CtrlSettings.DurationCode;
    codes[Lines - line] = code;
    // D15 to D0 stand at items 5 to 20 of the Code row.
    WriteCtrlNodeText(RowTriggerCode, 20 - line, CtrlValueText(CtrlTreeLabels[LabelCodeD0 - line], code));
    SendTriggerPattern(line);
}
