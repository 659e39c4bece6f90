// The settings upload: the command tables of its groups in their order, the conversions of a
// setting text into a command parameter, the trigger families, the logic analyser's packed
// line states and positions, and the progress step.
#include "transfer/upload_job.h"

#include <cmath>
#include <optional>
#include <span>

#include "common/interface_texts.h"
#include "controller/ctrl_trigger_pattern.h"
#include "link/command_layer.h"
#include "link/link_state.h"
#include "link/pause.h"
#include "link/setting_token_maps.h"
#include "transfer/progress_pump.h"
#include "values/leading_number.h"
#include "values/reply_parsing.h"
#include "values/step_ladders.h"

// Sends the stored control settings to the instrument as text commands, driven by tables that pair
// a command header with a settings field and a conversion. UploadSettingsJob walks the tables in
// order; CommandOf builds a row's command, SendRow sends it, and SendRows also moves the bar and
// pauses. The trigger tables go through SendTriggerFamily or SendAlternateChannel, which pick the
// rows by the stored trigger method or type and make one step for the whole set. The two progress
// variables are shared by all steps, so the job sets them before its first command.
double UploadStepSize = 0;
float UploadProgress = 0;

namespace {

using Field = QString CtrlSettingsRecord::*;
using WordMap = QString (*)(const QString&);

// How a row turns its field's text into the command's parameter.
enum class Conversion {
    Whole,      // the row's header is the whole command; no field
    Map,        // the row's word map
    Upper,      // the text in upper case
    Stored,     // the text as it stands
    Probe,      // the probe ratio without its "X"; no command for an empty text
    VoltDiv,    // the volts/div at probe 1X (the row's probe field), in upper case
    Format,     // the time-base format token; trims the stored text
    Source,     // the trigger source token; no command for an empty text
    Level,      // divisions to volts at the scale of the trigger source
};

// The tables fill a Row by position, so a new member belongs at the end; put in the middle, it
// would shift the values of the existing rows.
struct Row {
    const char* header;
    // May stay null only with Conversion::Whole, because CommandOf reads the field for every other
    // conversion.
    Field field = nullptr;
    Conversion conversion = Conversion::Whole;
    // Needed with Conversion::Map, where CommandOf calls it without a null check; the other
    // conversions ignore it.
    WordMap map = nullptr;
    // Read by SendRows alone. SendRow neither steps nor pauses, so in the trigger tables this and
    // pauseMs have no effect.
    bool step = true;
    int pauseMs = 0;
    // Needed with Conversion::VoltDiv, which reads the probe ratio of the same channel through it.
    Field probe = nullptr;
};

constexpr int FormatPauseMs = 500;
// Follows the time-base scale; the rows for the channel scales wait ChannelPauseMs instead.
constexpr int ScalePauseMs = 1000;
constexpr int ChannelPauseMs = 50;
// With an edge, pulse, video or slope trigger the steps are 1 for the run state, 21 in
// SettingRows, 1 for the trigger family and 6 in AcquireDisplayRows, 29 in all; the logic analyser
// adds 3. A stepping row added to or taken from a table changes both totals.
constexpr int StepsWithLa = 32;
constexpr int StepsWithoutLa = 29;
constexpr int LaLines = 16;
// The largest value that fits in PositionBits: four bits hold 0 to 15.
constexpr int HighestPosition = 15;
constexpr int PositionBits = 4;
// Eight lines of four bits fill a 32-bit word exactly.
constexpr int LinesPerLocationWord = 8;

// Leaves the remaining members at their defaults: one step, no pause. A row that needs a pause is
// written out in full in its table.
Row MapRow(const char* header, Field field, WordMap map)
{
    return {header, field, Conversion::Map, map};
}

Row UpperRow(const char* header, Field field)
{
    return {header, field, Conversion::Upper};
}

Row StoredRow(const char* header, Field field)
{
    return {header, field, Conversion::Stored};
}


using R = CtrlSettingsRecord;

// Groups 3 to 7 of the order: the alternate time bases, the time base, both channels and
// the trigger method with its holdoff.
const Row SettingRows[] = {
    {":TRIGGER:ALTERNATION:SOURCE CHANNEL1", nullptr, Conversion::Whole, nullptr, false},
    UpperRow(":TRIGGER:ALTERNATION:TIMESCALE", &R::AltCh1TimeDiv),
    UpperRow(":TRIGGER:ALTERNATION:TIMEOFFSET", &R::AltCh1Delay),
    {":TRIGGER:ALTERNATION:SOURCE CHANNEL2", nullptr, Conversion::Whole, nullptr, false},
    UpperRow(":TRIGGER:ALTERNATION:TIMESCALE", &R::AltCh2TimeDiv),
    UpperRow(":TRIGGER:ALTERNATION:TIMEOFFSET", &R::AltCh2Delay),
    // The instrument needs time to rebuild its screen after a format or time-base change.
    {":TIMEBASE:FORMAT", &R::TimebaseFormat, Conversion::Format, nullptr, true, FormatPauseMs},
    {":TIMEBASE:SCALE", &R::TimeDiv, Conversion::Upper, nullptr, true, ScalePauseMs},
    UpperRow(":TIMEBASE:OFFSET", &R::Delay),
    MapRow(":CHANNEL1:DISPLAY", &R::Ch1Display, OnOffToCmd),
    {":CHANNEL1:PROBE", &R::Ch1Probe, Conversion::Probe, nullptr, true, ChannelPauseMs},
    {":CHANNEL1:SCALE", &R::Ch1VoltDiv, Conversion::VoltDiv, nullptr, true, ChannelPauseMs, &R::Ch1Probe},
    {":CHANNEL1:OFFSET", &R::Ch1Offset, Conversion::Upper, nullptr, true, ChannelPauseMs},
    MapRow(":CHANNEL1:COUPLING", &R::Ch1Coupling, CouplingToCmd),
    MapRow(":CHANNEL1:BWLIMIT", &R::Ch1BwLimit, OnOffToCmd),
    MapRow(":CHANNEL2:DISPLAY", &R::Ch2Display, OnOffToCmd),
    {":CHANNEL2:PROBE", &R::Ch2Probe, Conversion::Probe, nullptr, true, ChannelPauseMs},
    {":CHANNEL2:SCALE", &R::Ch2VoltDiv, Conversion::VoltDiv, nullptr, true, ChannelPauseMs, &R::Ch2Probe},
    {":CHANNEL2:OFFSET", &R::Ch2Offset, Conversion::Upper, nullptr, true, ChannelPauseMs},
    MapRow(":CHANNEL2:COUPLING", &R::Ch2Coupling, CouplingToCmd),
    MapRow(":CHANNEL2:BWLIMIT", &R::Ch2BwLimit, OnOffToCmd),
    MapRow(":TRIGGER:MODE", &R::TriggerMethod, TriggerModeToCmd),
    UpperRow(":TRIGGER:HOLDOFF", &R::Holdoff),
};

// Group 10: acquisition and display.
const Row AcquireDisplayRows[] = {
    MapRow(":ACQUIRE:MODE", &R::AcquireMode, SampleModeToCmd),
    MapRow(":ACQUIRE:TYPE", &R::AcquireType, AcquireTypeToCmd),
    StoredRow(":ACQUIRE:AVERAGES", &R::AcquireAverages),
    MapRow(":DISPLAY:TYPE", &R::DisplayType, DisplayTypeToCmd),
    MapRow(":DISPLAY:PERSIST", &R::DisplayPersist, OnOffToCmd),
    MapRow(":DISPLAY:GRID", &R::DisplayGrid, GridToCmd),
};

// The video sync goes out in upper case: "ALLlines" as "ALLLINES".
QString VideoSyncToUpperCmd(const QString& word)
{
    // The word map's result is raised to upper case here, so that the video rows can stay plain
    // Map rows in both the single and the alternate trigger tables.
    return VideoSyncTextToCmd(word).toUpper();
}

// The trigger families: their rows send without steps of their own; the family makes one.
const Row EdgeRows[] = {
    {":TRIGGER:EDGE:SOURCE", &R::EdgeSource, Conversion::Source, nullptr, false},
    {":TRIGGER:EDGE:SLOPE", &R::EdgeSlope, Conversion::Map, EdgeSlopeToCmd, false},
    {":TRIGGER:EDGE:SWEEP", &R::EdgeSweep, Conversion::Map, SweepToCmd, false},
    {":TRIGGER:EDGE:COUPLING", &R::EdgeCoupling, Conversion::Map, CouplingToCmd, false},
    {":TRIGGER:EDGE:SENSITIVITY", &R::EdgeSensitivity, Conversion::Stored, nullptr, false},
    {":TRIGGER:EDGE:LEVEL", &R::EdgeLevel, Conversion::Level, nullptr, false},
};

// The source row stands first because the level row asks the instrument for its source and must
// get the one just sent, not the one from before the upload.
const Row PulseRows[] = {
    {":TRIGGER:PULSE:SOURCE", &R::PulseSource, Conversion::Source, nullptr, false},
    {":TRIGGER:PULSE:MODE", &R::PulseMode, Conversion::Map, PulseModeToCmd, false},
    {":TRIGGER:PULSE:WIDTH", &R::PulseWidth, Conversion::Upper, nullptr, false},
    {":TRIGGER:PULSE:SWEEP", &R::PulseSweep, Conversion::Map, SweepToCmd, false},
    {":TRIGGER:PULSE:COUPLING", &R::PulseCoupling, Conversion::Map, CouplingToCmd, false},
    {":TRIGGER:PULSE:SENSITIVITY", &R::PulseSensitivity, Conversion::Stored, nullptr, false},
    {":TRIGGER:PULSE:LEVEL", &R::PulseLevel, Conversion::Level, nullptr, false},
};

// Source first and level last, as in the other families. The line number goes out as the stored
// text, without a check.
const Row VideoRows[] = {
    {":TRIGGER:VIDEO:SOURCE", &R::VideoSource, Conversion::Source, nullptr, false},
    {":TRIGGER:VIDEO:POLARITY", &R::VideoPolarity, Conversion::Map, PolarityToCmd, false},
    {":TRIGGER:VIDEO:MODE", &R::VideoSync, Conversion::Map, VideoSyncToUpperCmd, false},
    {":TRIGGER:VIDEO:LINE", &R::VideoLine, Conversion::Stored, nullptr, false},
    {":TRIGGER:VIDEO:STANDARD", &R::VideoStandard, Conversion::Map, VideoStandardToCmd, false},
    {":TRIGGER:VIDEO:SENSITIVITY", &R::VideoSensitivity, Conversion::Stored, nullptr, false},
    {":TRIGGER:VIDEO:LEVEL", &R::VideoLevel, Conversion::Level, nullptr, false},
};

// Has two level rows, and each of them asks the instrument for the source again, so both depend on
// the source row ahead of them.
const Row SlopeRows[] = {
    {":TRIGGER:SLOPE:SOURCE", &R::SlopeSource, Conversion::Source, nullptr, false},
    {":TRIGGER:SLOPE:MODE", &R::SlopeMode, Conversion::Map, SlopeModeToCmd, false},
    {":TRIGGER:SLOPE:TIME", &R::SlopeTime, Conversion::Upper, nullptr, false},
    {":TRIGGER:SLOPE:WINDOW", &R::SlopeWindow, Conversion::Stored, nullptr, false},
    {":TRIGGER:SLOPE:SWEEP", &R::SlopeSweep, Conversion::Map, SweepToCmd, false},
    {":TRIGGER:SLOPE:COUPLING", &R::SlopeCoupling, Conversion::Map, CouplingToCmd, false},
    {":TRIGGER:SLOPE:SENSITIVITY", &R::SlopeSensitivity, Conversion::Stored, nullptr, false},
    {":TRIGGER:SLOPE:LEVELA", &R::SlopeLevelA, Conversion::Level, nullptr, false},
    {":TRIGGER:SLOPE:LEVELB", &R::SlopeLevelB, Conversion::Level, nullptr, false},
};

// Ties a trigger method to its rows. The method is matched by its text, SettingValueNames[word],
// against the stored setting.
struct Family {
    int word;
    // The family's levels are worked out at the scale of the source this header reports.
    const char* sourceHeader;
    // A view of one of the static tables above, so nothing is copied and the table must outlive
    // the entry.
    std::span<const Row> rows;
};

// Pattern and duration are absent because SendLogicAnalyser handles them, and the alternate
// trigger because SendTriggerFamily sends it channel by channel.
const Family Families[] = {
    {WordEdge, ":TRIGGER:EDGE:SOURCE", EdgeRows},
    {WordPulse, ":TRIGGER:PULSE:SOURCE", PulseRows},
    {WordVideo, ":TRIGGER:VIDEO:SOURCE", VideoRows},
    {WordSlope, ":TRIGGER:SLOPE:SOURCE", SlopeRows},
};

// The alternate trigger's types: one row per command with the channel-1 and channel-2 fields.
struct AlternateRow {
    // The same header serves both channels; the instrument applies it to the channel named by the
    // last :TRIGGER:ALTERNATION:SOURCE command.
    const char* header;
    Field ch1;
    Field ch2;
    // Probe, VoltDiv and Source do not appear in these tables. VoltDiv could not work here, since
    // the Row built from an AlternateRow has no probe field.
    Conversion conversion;
    WordMap map = nullptr;
};

// No source row, unlike EdgeRows: SendAlternateChannel selects the channel before it sends these.
const AlternateRow AlternateEdgeRows[] = {
    {":TRIGGER:ALTERNATION:EDGE:SLOPE", &R::AltCh1EdgeSlope, &R::AltCh2EdgeSlope, Conversion::Map, EdgeSlopeToCmd},
    {":TRIGGER:ALTERNATION:EDGE:COUPLING", &R::AltCh1EdgeCoupling, &R::AltCh2EdgeCoupling, Conversion::Map,
     CouplingToCmd},
    {":TRIGGER:ALTERNATION:EDGE:LEVEL", &R::AltCh1EdgeLevel, &R::AltCh2EdgeLevel, Conversion::Level},
    {":TRIGGER:ALTERNATION:EDGE:SENSITIVITY", &R::AltCh1EdgeSensitivity, &R::AltCh2EdgeSensitivity,
     Conversion::Stored},
    {":TRIGGER:ALTERNATION:EDGE:HOLDOFF", &R::AltCh1EdgeHoldoff, &R::AltCh2EdgeHoldoff, Conversion::Upper},
};

// The pulse width goes out under the header TIME here, while PulseRows uses WIDTH.
const AlternateRow AlternatePulseRows[] = {
    {":TRIGGER:ALTERNATION:PULSE:MODE", &R::AltCh1PulseMode, &R::AltCh2PulseMode, Conversion::Map, PulseModeToCmd},
    {":TRIGGER:ALTERNATION:PULSE:TIME", &R::AltCh1PulseWidth, &R::AltCh2PulseWidth, Conversion::Upper},
    {":TRIGGER:ALTERNATION:PULSE:COUPLING", &R::AltCh1PulseCoupling, &R::AltCh2PulseCoupling, Conversion::Map,
     CouplingToCmd},
    {":TRIGGER:ALTERNATION:PULSE:LEVEL", &R::AltCh1PulseLevel, &R::AltCh2PulseLevel, Conversion::Level},
    {":TRIGGER:ALTERNATION:PULSE:SENSITIVITY", &R::AltCh1PulseSensitivity, &R::AltCh2PulseSensitivity,
     Conversion::Stored},
    {":TRIGGER:ALTERNATION:PULSE:HOLDOFF", &R::AltCh1PulseHoldoff, &R::AltCh2PulseHoldoff, Conversion::Upper},
};

// Uses the same upper-case sync map as VideoRows, so both triggers send the sync word in one form.
const AlternateRow AlternateVideoRows[] = {
    {":TRIGGER:ALTERNATION:VIDEO:POLARITY", &R::AltCh1VideoPolarity, &R::AltCh2VideoPolarity, Conversion::Map,
     PolarityToCmd},
    {":TRIGGER:ALTERNATION:VIDEO:MODE", &R::AltCh1VideoSync, &R::AltCh2VideoSync, Conversion::Map,
     VideoSyncToUpperCmd},
    {":TRIGGER:ALTERNATION:VIDEO:LINE", &R::AltCh1VideoLine, &R::AltCh2VideoLine, Conversion::Stored},
    {":TRIGGER:ALTERNATION:VIDEO:STANDARD", &R::AltCh1VideoStandard, &R::AltCh2VideoStandard, Conversion::Map,
     VideoStandardToCmd},
    {":TRIGGER:ALTERNATION:VIDEO:SENSITIVITY", &R::AltCh1VideoSensitivity, &R::AltCh2VideoSensitivity,
     Conversion::Stored},
    {":TRIGGER:ALTERNATION:VIDEO:HOLDOFF", &R::AltCh1VideoHoldoff, &R::AltCh2VideoHoldoff, Conversion::Upper},
    {":TRIGGER:ALTERNATION:VIDEO:LEVEL", &R::AltCh1VideoLevel, &R::AltCh2VideoLevel, Conversion::Level},
};

// Both levels are converted at the scale of the channel being sent, so the order of the rows does
// not decide their source, as it does in SlopeRows.
const AlternateRow AlternateSlopeRows[] = {
    {":TRIGGER:ALTERNATION:SLOPE:MODE", &R::AltCh1SlopeMode, &R::AltCh2SlopeMode, Conversion::Map, SlopeModeToCmd},
    {":TRIGGER:ALTERNATION:SLOPE:TIME", &R::AltCh1SlopeTime, &R::AltCh2SlopeTime, Conversion::Upper},
    {":TRIGGER:ALTERNATION:SLOPE:LEVELA", &R::AltCh1SlopeLevelA, &R::AltCh2SlopeLevelA, Conversion::Level},
    {":TRIGGER:ALTERNATION:SLOPE:LEVELB", &R::AltCh1SlopeLevelB, &R::AltCh2SlopeLevelB, Conversion::Level},
    {":TRIGGER:ALTERNATION:SLOPE:SENSITIVITY", &R::AltCh1SlopeSensitivity, &R::AltCh2SlopeSensitivity,
     Conversion::Stored},
    {":TRIGGER:ALTERNATION:SLOPE:HOLDOFF", &R::AltCh1SlopeHoldoff, &R::AltCh2SlopeHoldoff, Conversion::Upper},
    {":TRIGGER:ALTERNATION:SLOPE:COUPLING", &R::AltCh1SlopeCoupling, &R::AltCh2SlopeCoupling, Conversion::Map,
     CouplingToCmd},
};

// The counterpart of Family for one channel of the alternate trigger; it needs no source header
// because the channel itself is the source.
struct AlternateType {
    int word;
    std::span<const AlternateRow> rows;
};

// A channel type that matches none of these gets its source and type commands but no further rows
// and no step.
const AlternateType AlternateTypes[] = {
    {WordEdge, AlternateEdgeRows},
    {WordPulse, AlternatePulseRows},
    {WordVideo, AlternateVideoRows},
    {WordSlope, AlternateSlopeRows},
};

// Moves the bar by one share. The shared UploadProgress carries the sum from step to step, so the
// fractions of 100/29 or 100/32 are not lost between calls.
void Step()
{
    AdvanceJobProgress(UploadProgress, UploadStepSize);
}

// The command of `row` with the text of its field, or nothing when none can be built.
// `levelSource` is the trigger source whose scale a level takes, or empty for the source the
// instrument reports for `sourceHeader`.
std::optional<QString> CommandOf(const Row& row, const char* sourceHeader, const QString& levelSource)
{
    const QString header = QString::fromLatin1(row.header);
    // Must come before the field is read: a Whole row has a null field pointer.
    if (row.conversion == Conversion::Whole)
        return header;
    // A reference, not a copy, because the Format conversion trims the stored text itself.
    QString& text = CtrlSettings.*row.field;
    QString parameter;
    switch (row.conversion) {
    // Whole has already returned above and is listed only to keep the switch complete.
    case Conversion::Whole:
    case Conversion::Stored:
        parameter = text;
        break;
    case Conversion::Map:
        // The map pointer is called unchecked, so a Map row without one would crash here.
        parameter = row.map(text);
        break;
    case Conversion::Upper:
        parameter = text.toUpper();
        break;
    case Conversion::Probe:
        // There is no character to cut from an empty text, and chopped(1) needs at least one.
        if (text.isEmpty())
            return std::nullopt;
        // Drops the last character whatever it is: "10X" gives ":CHANNEL1:PROBE 10".
        parameter = text.chopped(1);
        break;
    case Conversion::VoltDiv:
        // Takes two fields of the record, the volts/div and the probe ratio, because the same
        // stored scale means a different value at 1X for each ratio.
        parameter = GetVoltDivText(text, CtrlSettings.*row.probe).toUpper();
        break;
    case Conversion::Format:
        parameter = TimeBaseFormatToCmd(text);
        break;
    case Conversion::Source: {
        const std::optional<QString> source = SourceToCmd(text);
        // A text without a source token sends nothing, so the instrument keeps its source, and a
        // level row that follows is converted for that one.
        if (!source)
            return std::nullopt;
        parameter = *source;
        break;
    }
    case Conversion::Level: {
        // A single trigger asks the instrument, for example ":TRIGGER:EDGE:SOURCE?", and so gets
        // the source really in force even if the source row was held back. The alternate trigger
        // names its channel instead. A Level row therefore needs either a source header or a level
        // source from the caller.
        const QString source = levelSource.isEmpty()
            ? CutAtLineFeed(QueryCommand(QString::fromLatin1(sourceHeader) + QLatin1Char('?')))
            : levelSource;
        parameter = DivisionsToSourceVolts(text, source);
        break;
    }
    }
    // Header and parameter are parted by one blank, the form in which the instrument takes a set
    // command.
    return header + QLatin1Char(' ') + parameter;
}

// The defaults suit rows without a level. A Level row sent with both left out would have no header
// to ask the source by.
void SendRow(const Row& row, const char* sourceHeader = nullptr, const QString& levelSource = QString())
{
    // When no command can be built the row is passed over in silence; the caller is not told.
    if (const std::optional<QString> command = CommandOf(row, sourceHeader, levelSource))
        SendCommand(*command);
}

// Passes no source header, so its tables must not hold Level rows.
void SendRows(std::span<const Row> rows)
{
    for (const Row& row : rows) {
        SendRow(row);
        // The step is made even when SendRow had nothing to send, so the number of steps depends
        // on the table and not on the stored texts.
        if (row.step)
            Step();
        // The wait comes after the command it belongs to and holds back the next row.
        if (row.pauseMs > 0)
            Sleep(row.pauseMs);
    }
}

// Sends one channel of the alternate trigger: source, type, then the rows of that type. The source
// command must come first, since the commands after it carry no channel of their own.
void SendAlternateChannel(int channel)
{
    const QString channelText = QString::number(channel);
    SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:SOURCE CHANNEL") + channelText);
    // Anything but 1 is taken as channel 2; the caller passes 1 and 2.
    const QString& type = channel == 1 ? CtrlSettings.AltCh1TrigType : CtrlSettings.AltCh2TrigType;
    SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:TYPE ") + TriggerModeToCmd(type));
    for (const AlternateType& known : AlternateTypes) {
        if (type != SettingValueNames[known.word])
            continue;
        for (const AlternateRow& alternate : known.rows) {
            // Turns the two-channel row into an ordinary one by choosing this channel's field, so
            // CommandOf does the conversion for both kinds of table.
            const Row row{alternate.header, channel == 1 ? alternate.ch1 : alternate.ch2, alternate.conversion,
                          alternate.map, false};
            // Each channel's levels are at that channel's own scale; no source is asked for.
            SendRow(row, nullptr, QStringLiteral("CH") + channelText);
        }
        Step();
        return;
    }
}

// Sends the rows of the stored trigger method. Edge, pulse, video and slope make one step; the
// alternate trigger makes one for each channel with a known type; other methods send nothing here.
void SendTriggerFamily()
{
    const QString& method = CtrlSettings.TriggerMethod;
    for (const Family& family : Families) {
        if (method != SettingValueNames[family.word])
            continue;
        for (const Row& row : family.rows)
            SendRow(row, family.sourceHeader);
        Step();
        return;
    }
    if (method == SettingValueNames[WordAlternative]) {
        SendAlternateChannel(1);
        SendAlternateChannel(2);
    }
}

// Sends the pattern or duration trigger when one is stored, then the line states, positions and
// threshold. The last part makes three steps whatever the trigger; the trigger part makes the one
// that SendTriggerFamily leaves out for these two methods.
void SendLogicAnalyser()
{
    const QString& method = CtrlSettings.TriggerMethod;
    // Local to the call, so every upload begins again with channel 1.
    std::uint8_t preferredChannel = 1;
    if (method == SettingValueNames[WordPattern]) {
        SendTriggerPattern(preferredChannel);
        SendRow(MapRow(":TRIGGER:PATTERN:SWEEP", &R::PatternSweep, SweepToCmd));
        Step();
    } else if (method == SettingValueNames[WordDuration]) {
        SendTriggerPattern(preferredChannel);
        SendRow(MapRow(":TRIGGER:DURATION:QUALIFIER", &R::DurationQualifier, DurationCondToCmd));
        SendRow(UpperRow(":TRIGGER:DURATION:TIME", &R::DurationTime));
        SendRow(MapRow(":TRIGGER:DURATION:SWEEP", &R::DurationSweep, SweepToCmd));
        Step();
    }
    SendRow(MapRow(":LA:DISPLAY", &R::LaDisplay, OnOffToCmd));
    // Shares one step with the display row above it; a Step between them would upset the total of
    // 32.
    SendCommand(QStringLiteral(":LA:STATUS ") + QString::number(LaStatusWord(CtrlSettings.LaChannelDisplay)));
    Step();
    const LaLocation location = LaLocationWords(CtrlSettings.LaChannelPosition);
    SendCommand(QStringLiteral(":LA:LOCATION %1,%2").arg(location.low).arg(location.high));
    Step();
    SendRow(UpperRow(":LA:THRESHOLD", &R::LaThreshold));
    Step();
}

// Item i of the per-line arrays belongs to line D(16 - i).
int LineOfItem(int item)
{
    return LaLines - item;
}

std::uint32_t PositionOf(const QString& text)
{
    // Compared as a double before the cast, because converting a negative or too large double to
    // an unsigned integer is undefined. So "7" gives 7, while "16", "-1" and "2.5" give 0.
    const double position = LeadingNumber(text);
    if (position < 0 || position > HighestPosition || position != std::floor(position))
        return 0;
    return static_cast<std::uint32_t>(position);
}

} // namespace

std::uint32_t LaStatusWord(const CtrlArray& lineDisplay)
{
    std::uint32_t status = 0;
    for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item) {
        // Any text other than the exact "on" word counts as off. With only items 16 and 14 on,
        // lines D0 and D2 set bits 0 and 2, and the result is 5.
        if (lineDisplay[item] == SettingValueNames[WordOn])
            status |= 1U << LineOfItem(item);
    }
    return status;
}

LaLocation LaLocationWords(const CtrlArray& linePosition)
{
    // Both words must start at zero, since the positions are merged in with OR.
    LaLocation location{0, 0};
    for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item) {
        const int line = LineOfItem(item);
        std::uint32_t& word = line < LinesPerLocationWord ? location.low : location.high;
        word |= PositionOf(linePosition[item]) << (PositionBits * (line % LinesPerLocationWord));
    }
    return location;
}

// Runs the whole upload in its fixed order and returns when the last command is sent.
void UploadSettingsJob()
{
    // Set anew for each upload, because it depends on whether the connected instrument has a logic
    // analyser.
    UploadStepSize = 100.0 / (ScopeHasLA ? StepsWithLa : StepsWithoutLa);
    UploadProgress = 0;
    SendCommand(RunStopToCmd(CtrlSettings.RunState));
    Step();
    SendRows(SettingRows);
    // Comes after SettingRows, so the instrument already has its channel scales and trigger mode
    // when the trigger's own settings and levels arrive.
    SendTriggerFamily();
    if (ScopeHasLA)
        SendLogicAnalyser();
    SendRows(AcquireDisplayRows);
}
