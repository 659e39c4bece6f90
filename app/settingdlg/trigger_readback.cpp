// Trigger read-back. Levels come back in volts and are kept in divisions of their source's
// volts per division; a digital source's level is the analyser's threshold. A query that got
// no reply (the link lost or the instrument silent) keeps the field it would have filled, as
// does a level whose source has no scale and a threshold reply that names no family: storing
// their conversions would turn good settings into zeros that a later save writes to the file.
#include "settingdlg/trigger_readback.h"

#include <optional>
#include <span>

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/setting_token_maps.h"
#include "link/trigger_pattern.h"
#include "settingdlg/ctrl_dialog_apply.h"
#include "values/format_mask.h"
#include "values/leading_number.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"

namespace {

using R = CtrlSettingsRecord;
using Field = QString R::*;
using WordMap = QString (*)(const QString&);

// Refreshes the trigger fields of CtrlSettings by walking tables whose rows name a query, a
// conversion and the field to fill. ChangeTriggerMethod sends and stores the new mode, then reads
// back either both channels of the alternate trigger or the one chosen method. A main method's
// source is read before its items, because it decides how a level is scaled. Converted turns each
// reply into text, and Store writes only when there is some, so an empty optional means "keep the
// old value" all the way through.
constexpr int MethodItem = 2;

std::optional<QString> Reply(const char* query)
{
    return ReadBackReply(QString::fromLatin1(query));
}

// Compares with the interface word of that index, so the text must be in the form the settings
// keep, not the instrument's own.
bool Is(const QString& text, int word)
{
    return text == SettingValueNames[word];
}

// Word needs the row's own mapping function and Level needs a LevelSource; the other kinds work
// from the reply alone.
enum class Conversion { AsIs, Word, Level, Time, Sensitivity };

struct ReadItem {
    const char* query;
    Conversion conversion;
    // Called only for Conversion::Word, so rows of another kind may leave it null.
    WordMap word;
    // A member pointer lets the constant tables name a field without needing the settings object.
    Field field;
};

// What a level is read against: the source's volts per division, whether the source is an
// analyser line (its level is the threshold) and whether no level is read at all (the AC line).
struct LevelSource {
    // Empty for a source without a scale; a level read against it keeps its old text.
    QString scale;
    bool digital = false;
    bool noLevel = false;
};

// Leaves the tree alone, unlike StoreAndShow; ChangeTriggerMethod rebuilds the tree once all
// fields are read.
void Store(QString& field, const std::optional<QString>& text)
{
    if (text)
        field = *text;
}

// Empty either when no reply came or when the reply could not be turned into a threshold text.
std::optional<QString> ThresholdLevel()
{
    const std::optional<QString> reply = Reply(":LA:THRESHOLD?");
    return reply ? ThresholdReplyToText(*reply) : std::nullopt;
}

std::optional<QString> Converted(const ReadItem& item, const LevelSource& source)
{
    // Decided before the row's query is sent: a digital source asks for the threshold instead, and
    // a source without a level asks for nothing.
    if (item.conversion == Conversion::Level) {
        if (source.digital)
            return ThresholdLevel();
        if (source.noLevel)
            return std::nullopt;
    }
    const std::optional<QString> reply = Reply(item.query);
    if (!reply)
        return std::nullopt;
    switch (item.conversion) {
    case Conversion::AsIs:
        return reply;
    case Conversion::Word:
        return item.word(*reply);
    case Conversion::Level:
        // Volts become divisions of the source: a level of 1 V at 0.5 V per division is 2
        // divisions.
        return FormatDivisionRatio(*reply, source.scale);
    case Conversion::Time:
        return FormatTimeText(*reply);
    case Conversion::Sensitivity:
        // The mask gives two decimals and the unit, so 0.3 becomes "0.30div".
        return FormatMasked(LeadingNumber(*reply), u"#0.00div");
    }
    // Each conversion returns inside the switch; this line covers a value outside the enumeration.
    return std::nullopt;
}

// Sends the queries in table order. Each row stands alone, so one missing reply leaves only its
// own field unchanged.
void ReadItems(std::span<const ReadItem> items, const LevelSource& source)
{
    for (const ReadItem& item : items)
        Store(CtrlSettings.*item.field, Converted(item, source));
}

bool HasFixedScale(const QString& source)
{
    return source == u"CH1" || source == u"CH2" || source == u"EXT" || source == u"EXT5";
}

// How the other sources count differs by method: the edge trigger has the AC line, the edge
// and pulse triggers take any other source for an analyser line, video and slope have none.
enum class OtherSources { Digital, Unscaled };

// Sorts a source into one of three cases: an input with a scale, the AC line with no level, or
// another source that is read as `others` says.
LevelSource LevelSourceOf(const QString& source, bool acLine, OtherSources others)
{
    if (HasFixedScale(source)) {
        LevelSource scaled{SourceScaleText(source)};
        // For the edge trigger a scale of "0" counts as having no level, so Converted returns
        // before the level query and the old level stays.
        scaled.noLevel = acLine && scaled.scale == u"0";
        return scaled;
    }
    if (acLine && Is(source, WordAcLine))
        return {QStringLiteral("0"), false, true};
    // With Digital, a source such as "D3" takes the threshold as its level; with Unscaled the
    // empty scale leaves the level field as it was.
    return {QString(), others == OtherSources::Digital};
}

// Ties a method's word to its source query, its source field and the rows to read once the source
// is known.
struct MethodReadBack {
    int word;
    const char* sourceQuery;
    Field source;
    // Set when the method can trigger on the AC line; it also makes GetTriggerMethod map the
    // source reply to the interface's word.
    bool acLine;
    OtherSources others;
    // Refers to a constant array of this file without copying it, so the arrays must have static
    // storage.
    std::span<const ReadItem> items;
};

constexpr ReadItem EdgeItems[] = {
    {":TRIGGER:EDGE:SLOPE?", Conversion::Word, EdgeSlopeReplyToText, &R::EdgeSlope},
    {":TRIGGER:EDGE:SWEEP?", Conversion::Word, SweepReplyToText, &R::EdgeSweep},
    {":TRIGGER:EDGE:COUPLING?", Conversion::Word, CouplingReplyToText, &R::EdgeCoupling},
    {":TRIGGER:EDGE:LEVEL?", Conversion::Level, nullptr, &R::EdgeLevel},
    {":TRIGGER:EDGE:SENSITIVITY?", Conversion::Sensitivity, nullptr, &R::EdgeSensitivity},
};
constexpr ReadItem PulseItems[] = {
    {":TRIGGER:PULSE:MODE?", Conversion::Word, PulseModeReplyToText, &R::PulseMode},
    {":TRIGGER:PULSE:WIDTH?", Conversion::Time, nullptr, &R::PulseWidth},
    {":TRIGGER:PULSE:SWEEP?", Conversion::Word, SweepReplyToText, &R::PulseSweep},
    {":TRIGGER:PULSE:COUPLING?", Conversion::Word, CouplingReplyToText, &R::PulseCoupling},
    {":TRIGGER:PULSE:LEVEL?", Conversion::Level, nullptr, &R::PulseLevel},
    {":TRIGGER:PULSE:SENSITIVITY?", Conversion::Sensitivity, nullptr, &R::PulseSensitivity},
};
constexpr ReadItem VideoItems[] = {
    {":TRIGGER:VIDEO:POLARITY?", Conversion::Word, PolarityReplyToText, &R::VideoPolarity},
    {":TRIGGER:VIDEO:MODE?", Conversion::Word, VideoSyncReplyToText, &R::VideoSync},
    {":TRIGGER:VIDEO:LINE?", Conversion::AsIs, nullptr, &R::VideoLine},
    {":TRIGGER:VIDEO:STANDARD?", Conversion::AsIs, nullptr, &R::VideoStandard},
    {":TRIGGER:VIDEO:LEVEL?", Conversion::Level, nullptr, &R::VideoLevel},
    {":TRIGGER:VIDEO:SENSITIVITY?", Conversion::Sensitivity, nullptr, &R::VideoSensitivity},
};
// Both slope levels are converted with the scale of the one slope source.
constexpr ReadItem SlopeItems[] = {
    {":TRIGGER:SLOPE:COUPLING?", Conversion::Word, CouplingReplyToText, &R::SlopeCoupling},
    {":TRIGGER:SLOPE:SWEEP?", Conversion::Word, SweepReplyToText, &R::SlopeSweep},
    {":TRIGGER:SLOPE:MODE?", Conversion::Word, SlopeModeReplyToText, &R::SlopeMode},
    {":TRIGGER:SLOPE:TIME?", Conversion::Time, nullptr, &R::SlopeTime},
    {":TRIGGER:SLOPE:LEVELA?", Conversion::Level, nullptr, &R::SlopeLevelA},
    {":TRIGGER:SLOPE:LEVELB?", Conversion::Level, nullptr, &R::SlopeLevelB},
    {":TRIGGER:SLOPE:SENSITIVITY?", Conversion::Sensitivity, nullptr, &R::SlopeSensitivity},
};
// Neither this table nor the duration one holds a Level row, which is why both can be read with an
// empty LevelSource.
constexpr ReadItem PatternItems[] = {
    {":TRIGGER:PATTERN:SWEEP?", Conversion::Word, SweepReplyToText, &R::PatternSweep},
};
constexpr ReadItem DurationItems[] = {
    {":TRIGGER:DURATION:QUALIFIER?", Conversion::Word, DurationCondReplyToText, &R::DurationQualifier},
    {":TRIGGER:DURATION:TIME?", Conversion::Time, nullptr, &R::DurationTime},
    {":TRIGGER:DURATION:SWEEP?", Conversion::Word, SweepReplyToText, &R::DurationSweep},
};

// Pattern and duration are missing here because they have no single source; GetTriggerMethod
// handles them apart.
const MethodReadBack SourcedMethods[] = {
    {WordEdge, ":TRIGGER:EDGE:SOURCE?", &R::EdgeSource, true, OtherSources::Digital, EdgeItems},
    {WordPulse, ":TRIGGER:PULSE:SOURCE?", &R::PulseSource, false, OtherSources::Digital, PulseItems},
    {WordVideo, ":TRIGGER:VIDEO:SOURCE?", &R::VideoSource, false, OtherSources::Unscaled, VideoItems},
    {WordSlope, ":TRIGGER:SLOPE:SOURCE?", &R::SlopeSource, false, OtherSources::Unscaled, SlopeItems},
};

// Without a reply the codes keep their previous contents.
void ReadCodes(const char* query, CtrlArray& codes)
{
    if (std::optional<QString> reply = Reply(query))
        ParsePatternReply(*reply, codes);
}

// Channel 1 has a whole row and channel 2 only its field, since query and conversion are the same
// for both.
struct AlternateItem {
    int type;
    ReadItem ch1;
    Field ch2;
};

// The queries name no channel; the instrument answers for the alternation source selected
// beforehand. Only rows whose type matches the channel's trigger type are used, so a row with the
// wrong type word would fill a field of another trigger.
constexpr AlternateItem AlternateItems[] = {
    {WordEdge, {":TRIGGER:ALTERNATION:EDGE:SLOPE?", Conversion::Word, EdgeSlopeReplyToText, &R::AltCh1EdgeSlope}, &R::AltCh2EdgeSlope},
    {WordEdge, {":TRIGGER:ALTERNATION:EDGE:COUPLING?", Conversion::Word, CouplingReplyToText, &R::AltCh1EdgeCoupling}, &R::AltCh2EdgeCoupling},
    {WordEdge, {":TRIGGER:ALTERNATION:EDGE:LEVEL?", Conversion::Level, nullptr, &R::AltCh1EdgeLevel}, &R::AltCh2EdgeLevel},
    {WordEdge, {":TRIGGER:ALTERNATION:EDGE:HOLDOFF?", Conversion::Time, nullptr, &R::AltCh1EdgeHoldoff}, &R::AltCh2EdgeHoldoff},
    {WordEdge, {":TRIGGER:ALTERNATION:EDGE:SENSITIVITY?", Conversion::Sensitivity, nullptr, &R::AltCh1EdgeSensitivity}, &R::AltCh2EdgeSensitivity},
    {WordPulse, {":TRIGGER:ALTERNATION:PULSE:MODE?", Conversion::Word, PulseModeReplyToText, &R::AltCh1PulseMode}, &R::AltCh2PulseMode},
    {WordPulse, {":TRIGGER:ALTERNATION:PULSE:TIME?", Conversion::Time, nullptr, &R::AltCh1PulseWidth}, &R::AltCh2PulseWidth},
    {WordPulse, {":TRIGGER:ALTERNATION:PULSE:COUPLING?", Conversion::Word, CouplingReplyToText, &R::AltCh1PulseCoupling}, &R::AltCh2PulseCoupling},
    {WordPulse, {":TRIGGER:ALTERNATION:PULSE:LEVEL?", Conversion::Level, nullptr, &R::AltCh1PulseLevel}, &R::AltCh2PulseLevel},
    {WordPulse, {":TRIGGER:ALTERNATION:PULSE:HOLDOFF?", Conversion::Time, nullptr, &R::AltCh1PulseHoldoff}, &R::AltCh2PulseHoldoff},
    {WordPulse, {":TRIGGER:ALTERNATION:PULSE:SENSITIVITY?", Conversion::Sensitivity, nullptr, &R::AltCh1PulseSensitivity}, &R::AltCh2PulseSensitivity},
    {WordVideo, {":TRIGGER:ALTERNATION:VIDEO:POLARITY?", Conversion::Word, PolarityReplyToText, &R::AltCh1VideoPolarity}, &R::AltCh2VideoPolarity},
    {WordVideo, {":TRIGGER:ALTERNATION:VIDEO:MODE?", Conversion::Word, VideoSyncReplyToText, &R::AltCh1VideoSync}, &R::AltCh2VideoSync},
    {WordVideo, {":TRIGGER:ALTERNATION:VIDEO:LINE?", Conversion::AsIs, nullptr, &R::AltCh1VideoLine}, &R::AltCh2VideoLine},
    {WordVideo, {":TRIGGER:ALTERNATION:VIDEO:STANDARD?", Conversion::AsIs, nullptr, &R::AltCh1VideoStandard}, &R::AltCh2VideoStandard},
    {WordVideo, {":TRIGGER:ALTERNATION:VIDEO:LEVEL?", Conversion::Level, nullptr, &R::AltCh1VideoLevel}, &R::AltCh2VideoLevel},
    {WordVideo, {":TRIGGER:ALTERNATION:VIDEO:SENSITIVITY?", Conversion::Sensitivity, nullptr, &R::AltCh1VideoSensitivity}, &R::AltCh2VideoSensitivity},
    {WordVideo, {":TRIGGER:ALTERNATION:VIDEO:HOLDOFF?", Conversion::Time, nullptr, &R::AltCh1VideoHoldoff}, &R::AltCh2VideoHoldoff},
    {WordSlope, {":TRIGGER:ALTERNATION:SLOPE:COUPLING?", Conversion::Word, CouplingReplyToText, &R::AltCh1SlopeCoupling}, &R::AltCh2SlopeCoupling},
    {WordSlope, {":TRIGGER:ALTERNATION:SLOPE:MODE?", Conversion::Word, SlopeModeReplyToText, &R::AltCh1SlopeMode}, &R::AltCh2SlopeMode},
    {WordSlope, {":TRIGGER:ALTERNATION:SLOPE:TIME?", Conversion::Time, nullptr, &R::AltCh1SlopeTime}, &R::AltCh2SlopeTime},
    {WordSlope, {":TRIGGER:ALTERNATION:SLOPE:LEVELA?", Conversion::Level, nullptr, &R::AltCh1SlopeLevelA}, &R::AltCh2SlopeLevelA},
    {WordSlope, {":TRIGGER:ALTERNATION:SLOPE:LEVELB?", Conversion::Level, nullptr, &R::AltCh1SlopeLevelB}, &R::AltCh2SlopeLevelB},
    {WordSlope, {":TRIGGER:ALTERNATION:SLOPE:SENSITIVITY?", Conversion::Sensitivity, nullptr, &R::AltCh1SlopeSensitivity}, &R::AltCh2SlopeSensitivity},
    {WordSlope, {":TRIGGER:ALTERNATION:SLOPE:HOLDOFF?", Conversion::Time, nullptr, &R::AltCh1SlopeHoldoff}, &R::AltCh2SlopeHoldoff},
};

}  // namespace

void GetTriggerMethod()
{
    const QString& method = CtrlSettings.TriggerMethod;
    for (const MethodReadBack& sourced : SourcedMethods) {
        if (!Is(method, sourced.word))
            continue;
        // A reference into the settings, so the Store below changes what LevelSourceOf then reads.
        QString& source = CtrlSettings.*sourced.source;
        std::optional<QString> reply = Reply(sourced.sourceQuery);
        // Only the edge source is mapped, because LevelSourceOf compares it with the interface's
        // word for the AC line.
        if (reply && sourced.acLine)
            reply = SourceReplyToText(*reply);
        // Must come before the items: levels are scaled by the new source, or by the stored one
        // when no reply came.
        Store(source, reply);
        ReadItems(sourced.items, LevelSourceOf(source, sourced.acLine, sourced.others));
    }
    if (Is(method, WordPattern)) {
        ReadCodes(":TRIGGER:PATTERN:PATTERN?", CtrlSettings.PatternCode);
        ReadItems(PatternItems, {});
    } else if (Is(method, WordDuration)) {
        ReadCodes(":TRIGGER:DURATION:PATTERN?", CtrlSettings.DurationCode);
        ReadItems(DurationItems, {});
    }
    // Read for whichever method is set, through a row made on the spot, since the main holdoff
    // belongs to no method table.
    Store(CtrlSettings.Holdoff, Converted({":TRIGGER:HOLDOFF?", Conversion::Time, nullptr, &R::Holdoff}, {}));
}

// Any channel number other than 1 is treated as channel 2. The trigger type is taken from the
// settings, not asked of the instrument.
void GetTriggerAltTrigType(std::uint8_t& channel)
{
    const bool ch1 = channel == 1;
    LevelSource source;
    // The alternate trigger's levels are scaled by the channel itself, so no source query is
    // needed and the digital and no-level flags stay false.
    source.scale = CutAtLineFeed(QueryCommand(ch1 ? QStringLiteral(":CHANNEL1:SCALE?") : QStringLiteral(":CHANNEL2:SCALE?")));
    const QString& type = ch1 ? CtrlSettings.AltCh1TrigType : CtrlSettings.AltCh2TrigType;
    // Has to precede the loop, or the replies would describe the channel selected earlier and land
    // in the wrong fields.
    SendCommand(ch1 ? QStringLiteral(":TRIGGER:ALTERNATION:SOURCE CHANNEL1")
                    : QStringLiteral(":TRIGGER:ALTERNATION:SOURCE CHANNEL2"));
    for (const AlternateItem& item : AlternateItems) {
        if (!Is(type, item.type))
            continue;
        // A copy, so that the field can be redirected to channel 2 while the constant table stays
        // as it is.
        ReadItem own = item.ch1;
        if (!ch1)
            own.field = item.ch2;
        Store(CtrlSettings.*own.field, Converted(own, source));
    }
}

void ChangeTriggerMethod(const QString& chosen)
{
    SendCommand(QStringLiteral(":TRIGGER:MODE ") + TriggerModeToCmd(chosen));
    // Stored before the read-back, because GetTriggerMethod chooses its tables by this field.
    CtrlSettings.TriggerMethod = chosen;
    if (Is(CtrlSettings.TriggerMethod, WordAlternative)) {
        // The loop variable is a modifiable copy, as the callee's reference parameter requires.
        // Channel 2 comes last, so it remains the instrument's selected alternation source
        // afterwards.
        for (std::uint8_t channel : {std::uint8_t{1}, std::uint8_t{2}})
            GetTriggerAltTrigType(channel);
    } else {
        GetTriggerMethod();
    }
    // Runs after the read-back so that the rebuilt tree can show the refreshed fields; the
    // method's node is then written into the new tree.
    RebuildCtrlTreeKeepingExpanded();
    WriteCtrlValueNode(GroupTrigger, MethodItem, LMethod, CtrlSettings.TriggerMethod);
}
