// The read-back of Set Trig to 50%. Levels are stored in divisions of their source's volts
// per division; a source without a scale (the AC line, an empty scale reply) leaves the level
// as it was, a digital source takes the analyser's threshold. A query that got no reply keeps
// the field it would have filled, so a lost link never turns good settings into zeros.
#include "controller/trigger_half_readback.h"

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/setting_token_maps.h"
#include "settingdlg/ctrl_dialog_apply.h"
#include "values/number_format.h"

namespace {

using Field = QString CtrlSettingsRecord::*;
using R = CtrlSettingsRecord;

// The source node has the same item number for all four methods; the level nodes do not, so each
// table row carries its own.
constexpr int SourceItem = 3;

// One trigger level: the query that reads it, the record field that stores it, and the item and
// label of its node. An entry left as {} has a null query and a null field pointer, so a loop over
// levels has to test query before it touches field.
struct Level {
    const char* query;
    Field field;
    int item;
    int label;
};

// One row for each trigger method that has a single source. The levels array has room for two
// because the slope trigger has levels A and B; the other methods leave the second entry empty.
struct Method {
    int word;
    const char* sourceQuery;
    Field source;
    Level levels[2];
};

const Method Methods[] = {
    {WordEdge, ":TRIGGER:EDGE:SOURCE?", &R::EdgeSource, {{":TRIGGER:EDGE:LEVEL?", &R::EdgeLevel, 7, LLevel}, {}}},
    {WordPulse, ":TRIGGER:PULSE:SOURCE?", &R::PulseSource, {{":TRIGGER:PULSE:LEVEL?", &R::PulseLevel, 8, LLevel}, {}}},
    {WordVideo, ":TRIGGER:VIDEO:SOURCE?", &R::VideoSource, {{":TRIGGER:VIDEO:LEVEL?", &R::VideoLevel, 8, LLevel}, {}}},
    {WordSlope,
     ":TRIGGER:SLOPE:SOURCE?",
     &R::SlopeSource,
     {{":TRIGGER:SLOPE:LEVELA?", &R::SlopeLevelA, 9, LLevelA}, {":TRIGGER:SLOPE:LEVELB?", &R::SlopeLevelB, 10, LLevelB}}},
};

// The same pairing of a type word with its levels, without a source query: under alternation the
// source is the channel itself.
struct AlternateType {
    int word;
    Level levels[2];
};

// Per channel; the fields of CH1 first, CH2's twins second.
struct AlternateChannel {
    const char* source;
    const char* scaleQuery;
    int row;
    // Points at the field that holds this channel's trigger type. The type is taken from the
    // settings as stored and is not queried here.
    Field type;
    AlternateType types[4];
};

// Both channels use identical level queries and differ in their fields and rows, so the replies
// can only be told apart by the source command sent before them.
const AlternateChannel AlternateChannels[] = {
    {"CHANNEL1",
     ":CHANNEL1:SCALE?",
     RowTriggerCh1,
     &R::AltCh1TrigType,
     {{WordEdge, {{":TRIGGER:ALTERNATION:EDGE:LEVEL?", &R::AltCh1EdgeLevel, 17, LLevel}, {}}},
      {WordPulse, {{":TRIGGER:ALTERNATION:PULSE:LEVEL?", &R::AltCh1PulseLevel, 17, LLevel}, {}}},
      {WordVideo, {{":TRIGGER:ALTERNATION:VIDEO:LEVEL?", &R::AltCh1VideoLevel, 17, LLevel}, {}}},
      {WordSlope,
       {{":TRIGGER:ALTERNATION:SLOPE:LEVELA?", &R::AltCh1SlopeLevelA, 18, LLevelA},
        {":TRIGGER:ALTERNATION:SLOPE:LEVELB?", &R::AltCh1SlopeLevelB, 19, LLevelB}}}}},
    {"CHANNEL2",
     ":CHANNEL2:SCALE?",
     RowTriggerCh2,
     &R::AltCh2TrigType,
     {{WordEdge, {{":TRIGGER:ALTERNATION:EDGE:LEVEL?", &R::AltCh2EdgeLevel, 17, LLevel}, {}}},
      {WordPulse, {{":TRIGGER:ALTERNATION:PULSE:LEVEL?", &R::AltCh2PulseLevel, 17, LLevel}, {}}},
      {WordVideo, {{":TRIGGER:ALTERNATION:VIDEO:LEVEL?", &R::AltCh2VideoLevel, 17, LLevel}, {}}},
      {WordSlope,
       {{":TRIGGER:ALTERNATION:SLOPE:LEVELA?", &R::AltCh2SlopeLevelA, 18, LLevelA},
        {":TRIGGER:ALTERNATION:SLOPE:LEVELB?", &R::AltCh2SlopeLevelB, 19, LLevelB}}}}},
};

// The level query's reply over `scale` in divisions; nothing (the field kept) without a
// reply or a usable scale.
void ReadLevel(const Level& level, const QString& scale)
{
    if (const std::optional<QString> reply = ReadBackReply(QLatin1String(level.query))) {
        // With a scale of 0.2, for example, a reply of 0.4 is 2 divisions.
        if (const std::optional<QString> divisions = FormatDivisionRatio(*reply, scale))
            CtrlSettings.*level.field = *divisions;
    }
}

// Writes the nodes from the record, not from the replies, so a level that could not be read shows
// its kept value.
void ShowLevels(const Level (&levels)[2], int row)
{
    for (const Level& level : levels) {
        if (level.query != nullptr)
            WriteCtrlValueNode(row, level.item, level.label, CtrlSettings.*level.field);
    }
}

void ReadBackMethod(const Method& method)
{
    const bool edge = method.word == WordEdge;
    // Only the edge trigger's reply is translated into the stored text; the other methods store
    // the reply as it comes. Without a reply the source stored earlier decides the scale below.
    if (const std::optional<QString> reply = ReadBackReply(QLatin1String(method.sourceQuery)))
        CtrlSettings.*method.source = edge ? SourceReplyToText(*reply) : *reply;
    const QString& source = CtrlSettings.*method.source;

    QString scale;
    bool digital = false;
    if (source == QLatin1String("CH1"))
        scale = ReadBackReply(QStringLiteral(":CHANNEL1:SCALE?")).value_or(QString());
    else if (source == QLatin1String("CH2"))
        scale = ReadBackReply(QStringLiteral(":CHANNEL2:SCALE?")).value_or(QString());
    else if (source == QLatin1String("EXT"))
        scale = QStringLiteral("0.2");
    else if (source == QLatin1String("EXT5"))
        scale = QStringLiteral("1");
    else if (edge && source == SettingValueNames[WordAcLine])
        scale = QStringLiteral("0");
    else
        digital = edge || method.word == WordPulse;

    // Reached only for edge and pulse with a source that matched none of the names above. Both
    // have a single level, hence index 0. Video and slope with such a source go the other way with
    // an empty scale and keep their levels.
    if (digital) {
        if (const std::optional<QString> reply = ReadBackReply(QStringLiteral(":LA:THRESHOLD?"))) {
            if (const std::optional<QString> threshold = ThresholdReplyToText(*reply))
                CtrlSettings.*method.levels[0].field = *threshold;
        }
    } else {
        for (const Level& level : method.levels) {
            if (level.query != nullptr)
                ReadLevel(level, scale);
        }
    }
    ShowLevels(method.levels, GroupTrigger);
    WriteCtrlValueNode(GroupTrigger, SourceItem, LSource, source);
}

// The alternation source ends at channel 2, as the instrument is left.
void ReadBackAlternate()
{
    for (const AlternateChannel& channel : AlternateChannels) {
        // Must come before the level queries, which do not name a channel: the selected source
        // decides whose level is returned.
        SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:SOURCE ") + QLatin1String(channel.source));
        const QString scale = ReadBackReply(QLatin1String(channel.scaleQuery)).value_or(QString());
        for (const AlternateType& type : channel.types) {
            // At most the levels of the type in use are read; if the stored type matches none of
            // the four, the channel's fields and nodes stay untouched.
            if (CtrlSettings.*channel.type != SettingValueNames[type.word])
                continue;
            for (const Level& level : type.levels) {
                if (level.query == nullptr)
                    continue;
                ReadLevel(level, scale);
                WriteCtrlValueNode(channel.row, level.item, level.label, CtrlSettings.*level.field);
            }
        }
    }
}

} // namespace

// Finds the active method by comparing the stored word with the word table, so both have to be in
// the same language. The four single-source methods are tried first, then alternation; with any
// other method nothing is queried or changed.
void ReadBackTriggerAtHalf()
{
    for (const Method& method : Methods) {
        if (CtrlSettings.TriggerMethod == SettingValueNames[method.word]) {
            ReadBackMethod(method);
            return;
        }
    }
    if (CtrlSettings.TriggerMethod == SettingValueNames[WordAlternative])
        ReadBackAlternate();
}
