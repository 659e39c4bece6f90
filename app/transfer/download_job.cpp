// The settings download: the query tables of its groups in their order, the conversion of
// each reply into a display text, the level scale of the trigger families, the logic
// analyser's packed line states and positions, and the progress step.
#include "transfer/download_job.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/link_state.h"
#include "link/setting_token_maps.h"
#include "link/trigger_pattern.h"
#include "transfer/progress_pump.h"
#include "values/format_mask.h"
#include "values/leading_number.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"

double DownloadStepSize = 0;
float DownloadProgress = 0;

namespace {

using Field = QString CtrlSettingsRecord::*;
using WordMap = QString (*)(const QString&);

// How a row turns the cut reply into its field's text.
enum class Conversion {
    Command,       // the row's text is a set command: no reply, no field
    Map,           // the row's word map
    Time4,         // seconds, 4 significant digits
    Time,          // seconds, 3 significant digits
    Volt,          // volts, 3 significant digits
    Replied,       // the reply as it stands
    Probe,         // the probe ratio word ("10X")
    Sensitivity,   // divisions, "#0.00div"
    Level,         // volts over the level scale, in divisions
    TriggerLevel,  // a level, or the logic analyser's threshold for a source without a scale
    Threshold,     // the logic analyser's threshold ("TTL" or a user level in volts)
    Scale,         // the reply becomes the level scale; no field
    SourceTest,    // no query: the family's source field sets the level scale
};

enum class Family { None, Edge, Pulse, Video, Slope };

struct Row {
    const char* text;
    Field field = nullptr;
    Conversion conversion = Conversion::Replied;
    WordMap map = nullptr;
    bool step = true;
    Family family = Family::None;
};

// The job's state of the trigger groups; nothing of it outlives the job.
struct JobState {
    // The volts/div the next level is divided by, as the instrument reported it.
    QString LevelScaleText;
    // The edge or pulse source has no volts/div: its level row reads the threshold.
    bool LevelFromThreshold = false;
    // The link went down during the job: no later row stores anything.
    bool linkLost = false;
};

constexpr int StepsForLa = 76;
constexpr int StepsForNoLa = 67;
constexpr int LaLines = 16;
constexpr int LinesPerLocationWord = 8;
constexpr int PositionBits = 4;
constexpr std::uint32_t PositionMask = 0xF;

Row Ask(const char* query, Field field, Conversion conversion, bool step = true)
{
    return {query, field, conversion, nullptr, step};
}

Row Mapped(const char* query, Field field, WordMap map, bool step = true)
{
    return {query, field, Conversion::Map, map, step};
}

Row Command(const char* command)
{
    return {command, nullptr, Conversion::Command, nullptr, false};
}

Row SourceTest(Field source, Family family)
{
    return {"", source, Conversion::SourceTest, nullptr, false, family};
}

// Only an exact "STOP" is the stopped state; every other reply, an empty one too, is running.
QString RunStateReplyToText(const QString& reply)
{
    return RunStopReplyToText(reply == QLatin1String("STOP") ? QStringLiteral("STOP") : QStringLiteral("RUN"));
}

using R = CtrlSettingsRecord;
using C = Conversion;

// The run state, the alternate time bases, the time base and both channels. The alternate
// queries name no channel: the source command before them picks it.
const Row SettingRows[] = {
    Mapped(":TRIGGER:STATUS?", &R::RunState, RunStateReplyToText),
    Command(":TRIGGER:ALTERNATION:SOURCE CHANNEL1"),
    Ask(":TRIGGER:ALTERNATION:TIMESCALE?", &R::AltCh1TimeDiv, C::Time4),
    Ask(":TRIGGER:ALTERNATION:TIMEOFFSET?", &R::AltCh1Delay, C::Time4),
    Command(":TRIGGER:ALTERNATION:SOURCE CHANNEL2"),
    Ask(":TRIGGER:ALTERNATION:TIMESCALE?", &R::AltCh2TimeDiv, C::Time4),
    Ask(":TRIGGER:ALTERNATION:TIMEOFFSET?", &R::AltCh2Delay, C::Time4),
    Mapped(":TIMEBASE:FORMAT?", &R::TimebaseFormat, ScanReplyToText),
    Ask(":TIMEBASE:SCALE?", &R::TimeDiv, C::Time4),
    Ask(":TIMEBASE:OFFSET?", &R::Delay, C::Time4),
    Ask(":CHANNEL1:PROBE?", &R::Ch1Probe, C::Probe),
    Ask(":CHANNEL1:SCALE?", &R::Ch1VoltDiv, C::Volt),
    Mapped(":CHANNEL1:COUPLING?", &R::Ch1Coupling, CouplingReplyToText),
    Mapped(":CHANNEL1:BWLIMIT?", &R::Ch1BwLimit, OnOffReplyToText),
    Mapped(":CHANNEL1:DISPLAY?", &R::Ch1Display, OnOffReplyToText),
    Ask(":CHANNEL1:OFFSET?", &R::Ch1Offset, C::Volt),
    Ask(":CHANNEL2:PROBE?", &R::Ch2Probe, C::Probe),
    Ask(":CHANNEL2:SCALE?", &R::Ch2VoltDiv, C::Volt),
    Mapped(":CHANNEL2:COUPLING?", &R::Ch2Coupling, CouplingReplyToText),
    Mapped(":CHANNEL2:BWLIMIT?", &R::Ch2BwLimit, OnOffReplyToText),
    Mapped(":CHANNEL2:DISPLAY?", &R::Ch2Display, OnOffReplyToText),
    Ask(":CHANNEL2:OFFSET?", &R::Ch2Offset, C::Volt),
};

// The trigger method, the holdoff and every family, whatever method is in use. Only the edge
// source goes through the source map; the others are kept as replied.
const Row TriggerRows[] = {
    Mapped(":TRIGGER:MODE?", &R::TriggerMethod, TriggerModeReplyToText),
    Ask(":TRIGGER:HOLDOFF?", &R::Holdoff, C::Time),
    Mapped(":TRIGGER:EDGE:SOURCE?", &R::EdgeSource, SourceReplyToText),
    SourceTest(&R::EdgeSource, Family::Edge),
    Mapped(":TRIGGER:EDGE:SLOPE?", &R::EdgeSlope, EdgeSlopeReplyToText),
    Mapped(":TRIGGER:EDGE:SWEEP?", &R::EdgeSweep, SweepReplyToText),
    Mapped(":TRIGGER:EDGE:COUPLING?", &R::EdgeCoupling, CouplingReplyToText),
    Ask(":TRIGGER:EDGE:LEVEL?", &R::EdgeLevel, C::TriggerLevel),
    Ask(":TRIGGER:EDGE:SENSITIVITY?", &R::EdgeSensitivity, C::Sensitivity),
    Ask(":TRIGGER:PULSE:SOURCE?", &R::PulseSource, C::Replied),
    SourceTest(&R::PulseSource, Family::Pulse),
    Mapped(":TRIGGER:PULSE:MODE?", &R::PulseMode, PulseModeReplyToText),
    Ask(":TRIGGER:PULSE:WIDTH?", &R::PulseWidth, C::Time),
    Mapped(":TRIGGER:PULSE:SWEEP?", &R::PulseSweep, SweepReplyToText),
    Mapped(":TRIGGER:PULSE:COUPLING?", &R::PulseCoupling, CouplingReplyToText),
    Ask(":TRIGGER:PULSE:LEVEL?", &R::PulseLevel, C::TriggerLevel),
    Ask(":TRIGGER:PULSE:SENSITIVITY?", &R::PulseSensitivity, C::Sensitivity),
    Ask(":TRIGGER:VIDEO:SOURCE?", &R::VideoSource, C::Replied),
    SourceTest(&R::VideoSource, Family::Video),
    Mapped(":TRIGGER:VIDEO:POLARITY?", &R::VideoPolarity, PolarityReplyToText),
    Mapped(":TRIGGER:VIDEO:MODE?", &R::VideoSync, VideoSyncReplyToText),
    Ask(":TRIGGER:VIDEO:LINE?", &R::VideoLine, C::Replied),
    Ask(":TRIGGER:VIDEO:STANDARD?", &R::VideoStandard, C::Replied),
    Ask(":TRIGGER:VIDEO:LEVEL?", &R::VideoLevel, C::Level),
    Ask(":TRIGGER:VIDEO:SENSITIVITY?", &R::VideoSensitivity, C::Sensitivity),
    Ask(":TRIGGER:SLOPE:SOURCE?", &R::SlopeSource, C::Replied),
    SourceTest(&R::SlopeSource, Family::Slope),
    Mapped(":TRIGGER:SLOPE:COUPLING?", &R::SlopeCoupling, CouplingReplyToText),
    Mapped(":TRIGGER:SLOPE:SWEEP?", &R::SlopeSweep, SweepReplyToText),
    Mapped(":TRIGGER:SLOPE:MODE?", &R::SlopeMode, SlopeModeReplyToText),
    Ask(":TRIGGER:SLOPE:TIME?", &R::SlopeTime, C::Time),
    Ask(":TRIGGER:SLOPE:LEVELA?", &R::SlopeLevelA, C::Level),
    Ask(":TRIGGER:SLOPE:LEVELB?", &R::SlopeLevelB, C::Level),
    Ask(":TRIGGER:SLOPE:SENSITIVITY?", &R::SlopeSensitivity, C::Sensitivity),
};

// The pattern and duration triggers besides their code arrays.
const Row PatternSweepRow = Mapped(":TRIGGER:PATTERN:SWEEP?", &R::PatternSweep, SweepReplyToText);
const Row DurationRows[] = {
    Mapped(":TRIGGER:DURATION:QUALIFIER?", &R::DurationQualifier, DurationCondReplyToText),
    Ask(":TRIGGER:DURATION:TIME?", &R::DurationTime, C::Time),
    Mapped(":TRIGGER:DURATION:SWEEP?", &R::DurationSweep, SweepReplyToText),
};

const Row AcquireDisplayRows[] = {
    Mapped(":ACQUIRE:MODE?", &R::AcquireMode, SampleModeReplyToText),
    Mapped(":ACQUIRE:TYPE?", &R::AcquireType, AcquireTypeReplyToText),
    Ask(":ACQUIRE:AVERAGES?", &R::AcquireAverages, C::Replied),
    Mapped(":DISPLAY:TYPE?", &R::DisplayType, DisplayTypeReplyToText),
    Mapped(":DISPLAY:PERSIST?", &R::DisplayPersist, OnOffReplyToText),
    Mapped(":DISPLAY:GRID?", &R::DisplayGrid, GridReplyToText),
};

// One row of an alternate-trigger block, with the channel-1 and the channel-2 field.
struct AlternateRow {
    const char* query;
    Field ch1;
    Field ch2;
    Conversion conversion;
    WordMap map = nullptr;
    bool step = false;
};

// Every level of a block is divided by the block's own channel scale, whatever the types.
const AlternateRow AlternateRows[] = {
    {":TRIGGER:ALTERNATION:TYPE?", &R::AltCh1TrigType, &R::AltCh2TrigType, C::Map, TriggerModeReplyToText},
    {":TRIGGER:ALTERNATION:EDGE:SLOPE?", &R::AltCh1EdgeSlope, &R::AltCh2EdgeSlope, C::Map, EdgeSlopeReplyToText},
    {":TRIGGER:ALTERNATION:EDGE:COUPLING?", &R::AltCh1EdgeCoupling, &R::AltCh2EdgeCoupling, C::Map,
     CouplingReplyToText},
    {":TRIGGER:ALTERNATION:EDGE:LEVEL?", &R::AltCh1EdgeLevel, &R::AltCh2EdgeLevel, C::Level},
    {":TRIGGER:ALTERNATION:EDGE:HOLDOFF?", &R::AltCh1EdgeHoldoff, &R::AltCh2EdgeHoldoff, C::Time},
    {":TRIGGER:ALTERNATION:EDGE:SENSITIVITY?", &R::AltCh1EdgeSensitivity, &R::AltCh2EdgeSensitivity,
     C::Sensitivity, nullptr, true},
    {":TRIGGER:ALTERNATION:PULSE:MODE?", &R::AltCh1PulseMode, &R::AltCh2PulseMode, C::Map, PulseModeReplyToText},
    {":TRIGGER:ALTERNATION:PULSE:TIME?", &R::AltCh1PulseWidth, &R::AltCh2PulseWidth, C::Time},
    {":TRIGGER:ALTERNATION:PULSE:COUPLING?", &R::AltCh1PulseCoupling, &R::AltCh2PulseCoupling, C::Map,
     CouplingReplyToText},
    {":TRIGGER:ALTERNATION:PULSE:LEVEL?", &R::AltCh1PulseLevel, &R::AltCh2PulseLevel, C::Level},
    {":TRIGGER:ALTERNATION:PULSE:HOLDOFF?", &R::AltCh1PulseHoldoff, &R::AltCh2PulseHoldoff, C::Time},
    {":TRIGGER:ALTERNATION:PULSE:SENSITIVITY?", &R::AltCh1PulseSensitivity, &R::AltCh2PulseSensitivity,
     C::Sensitivity, nullptr, true},
    {":TRIGGER:ALTERNATION:VIDEO:POLARITY?", &R::AltCh1VideoPolarity, &R::AltCh2VideoPolarity, C::Map,
     PolarityReplyToText},
    {":TRIGGER:ALTERNATION:VIDEO:MODE?", &R::AltCh1VideoSync, &R::AltCh2VideoSync, C::Map, VideoSyncReplyToText},
    {":TRIGGER:ALTERNATION:VIDEO:LINE?", &R::AltCh1VideoLine, &R::AltCh2VideoLine, C::Replied},
    {":TRIGGER:ALTERNATION:VIDEO:STANDARD?", &R::AltCh1VideoStandard, &R::AltCh2VideoStandard, C::Replied},
    {":TRIGGER:ALTERNATION:VIDEO:LEVEL?", &R::AltCh1VideoLevel, &R::AltCh2VideoLevel, C::Level},
    {":TRIGGER:ALTERNATION:VIDEO:SENSITIVITY?", &R::AltCh1VideoSensitivity, &R::AltCh2VideoSensitivity,
     C::Sensitivity, nullptr, true},
    {":TRIGGER:ALTERNATION:SLOPE:COUPLING?", &R::AltCh1SlopeCoupling, &R::AltCh2SlopeCoupling, C::Map,
     CouplingReplyToText},
    {":TRIGGER:ALTERNATION:SLOPE:MODE?", &R::AltCh1SlopeMode, &R::AltCh2SlopeMode, C::Map, SlopeModeReplyToText},
    {":TRIGGER:ALTERNATION:SLOPE:TIME?", &R::AltCh1SlopeTime, &R::AltCh2SlopeTime, C::Time},
    {":TRIGGER:ALTERNATION:SLOPE:LEVELA?", &R::AltCh1SlopeLevelA, &R::AltCh2SlopeLevelA, C::Level},
    {":TRIGGER:ALTERNATION:SLOPE:LEVELB?", &R::AltCh1SlopeLevelB, &R::AltCh2SlopeLevelB, C::Level},
    {":TRIGGER:ALTERNATION:SLOPE:SENSITIVITY?", &R::AltCh1SlopeSensitivity, &R::AltCh2SlopeSensitivity,
     C::Sensitivity, nullptr, true},
};

// The head of each block: the channel's scale for its levels, then the source command.
const Row AlternateHeads[2][2] = {
    {{":CHANNEL1:SCALE?", nullptr, C::Scale, nullptr, false}, Command(":TRIGGER:ALTERNATION:SOURCE CHANNEL1")},
    {{":CHANNEL2:SCALE?", nullptr, C::Scale, nullptr, false}, Command(":TRIGGER:ALTERNATION:SOURCE CHANNEL2")},
};

void Step()
{
    AdvanceJobProgress(DownloadProgress, DownloadStepSize);
}

QString CutReply(const char* query)
{
    return CutAtLineFeed(QueryCommand(QString::fromLatin1(query)));
}

// Whether the reply just read may be stored. After a lost link every reply is empty and
// would turn each later field into a fallback word or a zero: those fields keep their texts.
bool MayStore(JobState& job)
{
    if (!ScopeConnected)
        job.linkLost = true;
    return !job.linkLost;
}

// Sets the level scale (or the threshold path) for a family from its source field.
void TestSource(Family family, const QString& source, JobState& job)
{
    const bool thresholdFamily = family == Family::Edge || family == Family::Pulse;
    if (thresholdFamily)
        job.LevelFromThreshold = false;
    for (const char* known : {"CH1", "CH2", "EXT", "EXT5"}) {
        if (source == QLatin1String(known)) {
            // The channels' scales are asked of the instrument; the external inputs are fixed.
            job.LevelScaleText = SourceScaleText(source);
            return;
        }
    }
    if (family == Family::Edge && source == SettingValueNames[WordAcLine]) {
        // The mains has no level: the level keeps its text.
        job.LevelScaleText = QStringLiteral("0");
        return;
    }
    // A digital line (or an unknown source) of the edge or pulse family triggers at the
    // logic analyser's threshold; video and slope keep the scale an earlier family left.
    if (thresholdFamily)
        job.LevelFromThreshold = true;
}

std::optional<QString> Convert(const Row& row, const QString& reply, bool threshold, const JobState& job)
{
    switch (row.conversion) {
    case C::Map:
        return row.map(reply);
    case C::Time4:
        return FormatTimeText4(reply);
    case C::Time:
        return FormatTimeText(reply);
    case C::Volt:
        return FormatVoltText(reply);
    case C::Replied:
        return reply;
    case C::Probe:
        return ProbeValueToText(reply);
    case C::Sensitivity:
        // A reply without a number reads as 0, as the formatters read it.
        return FormatMasked(LeadingNumber(reply), u"#0.00div");
    case C::TriggerLevel:
        if (threshold)
            return ThresholdReplyToText(reply);
        return FormatDivisionRatio(reply, job.LevelScaleText);
    case C::Level:
        return FormatDivisionRatio(reply, job.LevelScaleText);
    case C::Threshold:
        return UserThresholdText(reply);
    case C::Command:
    case C::Scale:
    case C::SourceTest:
        break;
    }
    return std::nullopt;
}

void RunRow(const Row& row, JobState& job)
{
    switch (row.conversion) {
    case C::Command:
        SendCommand(QString::fromLatin1(row.text));
        break;
    case C::SourceTest:
        TestSource(row.family, CtrlSettings.*row.field, job);
        break;
    default: {
        const bool threshold = row.conversion == C::TriggerLevel && job.LevelFromThreshold;
        const QString reply = CutReply(threshold ? ":LA:THRESHOLD?" : row.text);
        if (!MayStore(job))
            break;
        if (row.conversion == C::Scale)
            job.LevelScaleText = reply;
        else if (const std::optional<QString> text = Convert(row, reply, threshold, job))
            CtrlSettings.*row.field = *text;
        break;
    }
    }
    if (row.step)
        Step();
}

void RunRows(std::span<const Row> rows, JobState& job)
{
    for (const Row& row : rows)
        RunRow(row, job);
}

void ReadAlternateBlock(int channel, JobState& job)
{
    RunRows(AlternateHeads[channel - 1], job);
    for (const AlternateRow& alternate : AlternateRows) {
        RunRow({alternate.query, channel == 1 ? alternate.ch1 : alternate.ch2, alternate.conversion, alternate.map,
                alternate.step},
               job);
    }
}

void ReadPatternCodes(const char* query, CtrlArray& codes, JobState& job)
{
    QString reply = CutReply(query);
    if (MayStore(job))
        ParsePatternReply(reply, codes);
    Step();
}

void ReadPatternGroup(JobState& job)
{
    ReadPatternCodes(":TRIGGER:PATTERN:PATTERN?", CtrlSettings.PatternCode, job);
    RunRow(PatternSweepRow, job);
    ReadPatternCodes(":TRIGGER:DURATION:PATTERN?", CtrlSettings.DurationCode, job);
    RunRows(DurationRows, job);
}

// A packed number of the logic analyser as an unsigned 32-bit value; nothing for a value
// that is negative, not finite or beyond 32 bits. `round` rounds to the nearest whole
// number, otherwise the fraction is dropped.
std::optional<std::uint32_t> PackedWord(double value, bool round)
{
    if (!std::isfinite(value) || value < 0 || value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(round ? std::nearbyint(value) : std::floor(value));
}

// Item i of the per-line arrays belongs to line D(16 - i).
void ReadLineStates(JobState& job)
{
    const QString reply = CutReply(":LA:STATUS?");
    if (MayStore(job)) {
        if (const std::optional<std::uint32_t> laStatusWord = PackedWord(LeadingNumber(reply), true)) {
            for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item) {
                const bool shown = ((*laStatusWord >> (LaLines - item)) & 1U) != 0;
                CtrlSettings.LaChannelDisplay[item] = SettingValueNames[shown ? WordOn : WordOff];
            }
        }
    }
    Step();
}

// "low,high": nibble n of the low number is line Dn's position, of the high one D(n + 8)'s.
// The reply is read whole; its line feed ends the second number like any other non-digit.
void ReadLinePositions(JobState& job)
{
    const QString reply = QueryCommand(QStringLiteral(":LA:LOCATION?"));
    if (MayStore(job)) {
        const qsizetype comma = reply.indexOf(QLatin1Char(','));
        const double low = comma < 0 ? 0 : LeadingNumber(QStringView(reply).left(comma));
        const double high = LeadingNumber(comma < 0 ? QStringView(reply) : QStringView(reply).mid(comma + 1));
        const std::optional<std::uint32_t> laLocationLow = PackedWord(low, false);
        const std::optional<std::uint32_t> laLocationHigh = PackedWord(high, false);
        if (laLocationLow && laLocationHigh) {
            for (int nibble = 0; nibble < LinesPerLocationWord; ++nibble) {
                const int shift = PositionBits * nibble;
                CtrlSettings.LaChannelPosition[LaLines - nibble] =
                    QString::number((*laLocationLow >> shift) & PositionMask);
                CtrlSettings.LaChannelPosition[LinesPerLocationWord - nibble] =
                    QString::number((*laLocationHigh >> shift) & PositionMask);
            }
        }
    }
    Step();
}

void ReadLogicAnalyser(JobState& job)
{
    // The display shares its step with the line states.
    RunRow(Mapped(":LA:DISPLAY?", &R::LaDisplay, OnOffReplyToText, false), job);
    ReadLineStates(job);
    ReadLinePositions(job);
    RunRow(Ask(":LA:THRESHOLD?", &R::LaThreshold, C::Threshold), job);
}

} // namespace

void DownloadSettingsJob()
{
    DownloadStepSize = 100.0 / (ScopeHasLA ? StepsForLa : StepsForNoLa);
    DownloadProgress = 0;
    JobState job;
    RunRows(SettingRows, job);
    RunRows(TriggerRows, job);
    if (ScopeHasLA)
        ReadPatternGroup(job);
    ReadAlternateBlock(1, job);
    ReadAlternateBlock(2, job);
    if (ScopeHasLA)
        ReadLogicAnalyser(job);
    RunRows(AcquireDisplayRows, job);
    // The last step has let events run; the tree is built anew, so only its root is open.
    BuildCtrlTree();
}
