// The waveform snapshot: the job's steps in their order, the receipt and conversion of one
// trace's block, and the system-parameter read.
#include "transfer/waveform_job.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

#include "controller/ctrl_settings.h"
#include "link/command_layer.h"
#include "link/link_state.h"
#include "values/number_format.h"
#include "link/pause.h"
#include "values/reply_parsing.h"
#include "link/serial_transport.h"
#include "link/setting_token_maps.h"
#include "link/system_params.h"
#include "link/visa_transport.h"
#include "common/interface_texts.h"
#include "transfer/progress_pump.h"
#include "transfer/transfer_state.h"

// Takes a snapshot of the instrument's screen into one waveform window record. WaveformJob reads
// the states and the time-base format, then the channel scales and time base, and last the sample
// blocks, through ReadTraces for Y-T and roll or ReadXYTraces for X-Y. Both hand each block to
// ReceiveTraceBlock, which reads it over the serial or VISA link into the shared RawBlockData and
// converts it for the record. Its order matters: the trigger mode and format decide which later
// queries are made. SetCtrlNodeText is an optional hook for updating the controller's tree.
std::function<void(int group, int item, const QString& text)> SetCtrlNodeText;

namespace {

// Converted samples are screen rows counted from 0 to 199; a mirrored trace runs from 1 to 200.
constexpr int ScreenRows = 200;
// The converted samples of one trace, index 0 to 2048.
constexpr int ConvertedLast = 2048;
// The X-Y block: both channels, index 0 to 4096, split into arrays of index 0 to 1024.
constexpr int XYBlockLast = 4096;
constexpr int XYChannelLast = 1024;
// Two channels of 1024 samples each.
constexpr int XYExpectedLength = 2048;
constexpr int ChannelBlockLength = 1024;
// MATH and FFT keep at most this many points of their block.
constexpr int MathPointLimit = 1024;
constexpr int PumpIntervalMs = 1;
constexpr int AlternationPauseMs = 100;
// A starting value for the record's point count; ReadTraces replaces it, the X-Y path does not.
constexpr int SnapshotPoints = 600;
constexpr int DisplayLabel = 5;

// The cut at the line feed lets callers compare a reply exactly, as with "STOP" or "ALTERNATION".
QString Query(const QString& query)
{
    return CutAtLineFeed(QueryCommand(query));
}

int Rounded(double value)
{
    // Halves go to the even neighbour, as the rest of the program rounds.
    return static_cast<int>(std::nearbyint(value));
}

// The X-Y format shows both channels: the controller's display settings follow.
void SwitchChannelsOnForXY()
{
    const QString& on = SettingValueNames[WordOn];
    const struct {
        QString CtrlSettingsRecord::*setting;
        int group;
    } channels[] = {{&CtrlSettingsRecord::Ch1Display, 2}, {&CtrlSettingsRecord::Ch2Display, 3}};
    for (const auto& channel : channels) {
        // A channel already on is left alone, so its tree node is not rewritten.
        if (CtrlSettings.*channel.setting == on)
            continue;
        CtrlSettings.*channel.setting = on;
        // Calling an empty std::function throws, so the hook is tested first; the setting changes
        // either way.
        if (SetCtrlNodeText)
            SetCtrlNodeText(channel.group, 2, CtrlTreeLabels[DisplayLabel] + QStringLiteral(" [") + on + QLatin1Char(']'));
    }
}

// Reads scale and offset of the selected channels only; the texts of an unselected one stay as
// they were. LastChannel ends as the highest selected channel, 2 when both are, and is untouched
// when neither is.
void ReadChannelScales(WaveWindowRecord& record)
{
    const struct {
        bool selected;
        int channel;
        QString WaveWindowRecord::*voltDiv;
        QString WaveWindowRecord::*offset;
    } channels[] = {{record.SelCh1, 1, &WaveWindowRecord::Ch1VoltDivText, &WaveWindowRecord::Ch1OffsetText},
                    {record.SelCh2, 2, &WaveWindowRecord::Ch2VoltDivText, &WaveWindowRecord::Ch2OffsetText}};
    for (const auto& channel : channels) {
        if (!channel.selected)
            continue;
        const QString header = QStringLiteral(":CHANNEL%1:").arg(channel.channel);
        record.LastChannel = channel.channel;
        record.*channel.voltDiv = FormatVoltText(Query(header + QStringLiteral("SCALE?")));
        record.*channel.offset = FormatVoltText(Query(header + QStringLiteral("OFFSET?")));
    }
}

void ReadTimeBase(WaveWindowRecord& record)
{
    // Relies on TriggerMode having been read for this snapshot. Only one set of texts is filled,
    // the common pair or the alternate four.
    if (record.TriggerMode != QLatin1String("ALTERNATION")) {
        record.TimeDivText = FormatTimeText4(Query(QStringLiteral(":TIMEBASE:SCALE?")));
        record.DelayText = FormatTimeText4(Query(QStringLiteral(":TIMEBASE:OFFSET?")));
        return;
    }
    // The instrument answers the alternate time base of the source chosen last; it needs a
    // moment after each change of source.
    const auto readAlternate = [](QString& timeDiv, QString& delay) {
        timeDiv = FormatTimeText4(Query(QStringLiteral(":TRIGGER:ALTERNATION:TIMESCALE?")));
        delay = FormatTimeText4(Query(QStringLiteral(":TRIGGER:ALTERNATION:TIMEOFFSET?")));
    };
    SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:SOURCE CHANNEL1"));
    Sleep(AlternationPauseMs);
    readAlternate(record.AltCh1TimeDivText, record.AltCh1DelayText);
    // Waits again before the source changes, so the switch does not follow directly on the last
    // query.
    Sleep(AlternationPauseMs);
    SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:SOURCE CHANNEL2"));
    Sleep(AlternationPauseMs);
    readAlternate(record.AltCh2TimeDivText, record.AltCh2DelayText);
}

// One possible trace of a Y-T or roll snapshot: whether it is wanted, how to ask for it, and where
// its samples and progress go.
struct TraceRow {
    bool selected;
    // Asked before the data query; the trace's invert reply is "OFF" without one.
    const char* invertQuery;
    const char* dataQuery;
    int progressStep;
    std::int32_t expectedLength;
    WaveSamples WaveWindowRecord::*destination;
    const char* name;
    // The bar's ceiling moves on by one share after the trace.
    bool raisesCeiling;
    bool limitedToMathPoints;
};

// Y-T and roll: each selected trace's block, in this order.
void ReadTraces(WaveWindowRecord& record, const QString& runState, double share)
{
    // MATH and FFT share one selection flag, and this decides which of the two is read; they never
    // both are.
    const bool fft = FftDisplayOn(record);
    const TraceRow rows[] = {
        {record.SelCh1, ":CHANNEL1:INVERT?", ":WAVEFORM:DATA? CHANNEL1", 3, ChannelBlockLength,
         &WaveWindowRecord::Ch1Data, "CH1", true, false},
        {record.SelCh2, ":CHANNEL2:INVERT?", ":WAVEFORM:DATA? CHANNEL2", 3, ChannelBlockLength,
         &WaveWindowRecord::Ch2Data, "CH2", true, false},
        {record.SelMath && !fft, nullptr, ":WAVEFORM:DATA? MATH", 3, MathBlockLength, &WaveWindowRecord::MathData,
         "MATH", true, true},
        {record.SelMath && fft, nullptr, ":WAVEFORM:DATA? FFT", 1, FftBlockLength, &WaveWindowRecord::FftData, "FFT",
         true, true},
        {record.SelLa, nullptr, ":WAVEFORM:DATA? DIGITAL", 1, ChannelBlockLength, &WaveWindowRecord::LaData, "LA",
         false, false},
    };
    // Shared by all rows but set back to 0 by each receipt, so after the loop it belongs to the
    // last selected trace.
    std::int32_t count = 0;
    for (const TraceRow& row : rows) {
        if (!row.selected)
            continue;
        // The invert reply is fetched before the data command goes out, because the next thing
        // read from the link is the block.
        const QString invertReply =
            row.invertQuery ? Query(QString::fromLatin1(row.invertQuery)) : QStringLiteral("OFF");
        ProgressStep = row.progressStep;
        SendCommand(QString::fromLatin1(row.dataQuery));
        // LA is the last row and runs the bar to its end; the others stop at the current ceiling.
        // With three traces selected the ceilings lie at one, two and three thirds.
        const double target = row.raisesCeiling ? ProgressCeiling : ProgressBarMaximum;
        ReceiveTraceBlock(record.*row.destination, target, count, false, QString::fromLatin1(row.name), invertReply,
                          runState, row.expectedLength);
        if (row.raisesCeiling)
            ProgressCeiling += share;
        // Limits the count, not the stored samples. It shows in the record only when no LA trace
        // follows, since that receipt starts the count afresh.
        if (row.limitedToMathPoints)
            count = std::min(count, MathPointLimit);
    }
    // With no trace selected this is 0.
    record.Points = count;
}

// X-Y: one block with CH1's samples in its first half and CH2's in its second.
void ReadXYTraces(WaveWindowRecord& record, const QString& runState)
{
    SendCommand(QStringLiteral(":WAVEFORM:DATA? XY"));
    // ReceiveTraceBlock's raw path writes into the array as it finds it, so the array must have
    // its full size beforehand.
    WaveSamples block(XYBlockLast + 1, 0);
    std::int32_t count = 0;
    ReceiveTraceBlock(block, ProgressBarMaximum, count, true, QStringLiteral("XY"), QStringLiteral("False"), runState,
                      XYExpectedLength);
    // With the usual 2048 samples, half is 1024: CH1 takes block items 1 to 1024 and CH2 items
    // 1025 to 2048.
    const double half = count / 2.0;
    // A block of more than two channel arrays fills the arrays and no more.
    const int pairs = std::min(Rounded(half), XYChannelLast);
    // Clears both channels first, so a short or absent block leaves zeros and not the previous
    // snapshot.
    record.Ch1Data.assign(XYChannelLast + 1, 0);
    record.Ch2Data.assign(XYChannelLast + 1, 0);
    for (int i = 1; i <= pairs; ++i) {
        record.Ch1Data[i] = block[i];
        const int second = Rounded(half + i);
        // With a count above 6144, half + 1024 would pass the block's last index, 4096; the CH2
        // items beyond it stay 0.
        if (second <= XYBlockLast)
            record.Ch2Data[i] = block[second];
    }
}

} // namespace

// Asks for the system block over whichever link is in use, with the progress pump running
// meanwhile. On any other link type it sends nothing.
void ReadSystemParameters()
{
    if (ScopeIOType == SerialLink) {
        SendCommand(QStringLiteral(":SYSTEM:DATA?"));
        StartProgressPump(SerialPumpIntervalMs);
        ProgressStep = 1;
        // When no block comes, the copy is skipped and SystemParams keeps its earlier contents.
        if (SerialWaitBlock())
            CopySerialSystemBlock(SerialBlockBytes.data(), static_cast<std::size_t>(SerialBlockCount()), SystemParams);
        StopProgressPump();
        return;
    }
    if (ScopeIOType != VisaLink)
        return;
    SendCommand(QStringLiteral(":SYSTEM:DATA?"));
    StartProgressPump(PumpIntervalMs);
    ProgressStep = 1;
    ReadSystemBlock();
    // Handles events that queued up during the read while the pump is still running.
    QCoreApplication::processEvents();
    StopProgressPump();
}

void ReceiveTraceBlock(WaveSamples& destination, double progressTarget, std::int32_t& count, bool raw,
                       const QString& traceName, const QString& invertReply, const QString& runState,
                       std::int32_t expectedLength)
{
    // A block that does not come gives no samples, not those of the trace before.
    count = 0;
    if (ScopeIOType == SerialLink) {
        StartProgressPump(SerialPumpIntervalMs);
        // Without a block the count stays 0, but the bar still moves to its target, so the job
        // goes on to the next trace.
        if (SerialWaitBlock())
            count = StoreSerialBlock();
        SetProgressBar(progressTarget);
        WaveProgressPercent = Rounded(progressTarget);
        ShowTransferWaveProgress();
        StopProgressPump();
    } else if (ScopeIOType == VisaLink) {
        StartProgressPump(PumpIntervalMs);
        ReadWaveformBlock(count, expectedLength);
        QCoreApplication::processEvents();
        SetProgressBar(progressTarget);
        WaveProgressPercent = Rounded(progressTarget);
        ShowTransferWaveProgress();
    } else {
        // With no link the destination keeps its old samples, and the count of 0 tells the caller
        // nothing came.
        return;
    }

    if (traceName == QLatin1String("LA")) {
        // Logic samples are taken over as they are, the whole raw buffer, without the offset,
        // limits or mirroring of the analogue traces.
        destination.assign(RawBlockData.begin(), RawBlockData.end());
        return;
    }
    const std::int32_t offset = SampleByteOffset;
    const bool fft = traceName == QLatin1String("FFT");
    // The X-Y path: samples lose their offset but are neither limited to the screen nor mirrored.
    if (raw && !fft) {
        // The smallest of received count, raw buffer and destination bounds the loop, so neither
        // array is overrun.
        const std::int32_t last =
            std::min({count, static_cast<std::int32_t>(RawBlockLast), static_cast<std::int32_t>(destination.size()) - 1});
        for (std::int32_t i = 1; i <= last; ++i) {
            RawBlockData[i] -= offset;
            destination[i] = RawBlockData[i];
        }
        return;
    }
    // An inverted channel is mirrored only while the instrument runs. FFT never is, nor MATH,
    // whose invert reply is fixed at "OFF".
    const bool mirrored = !fft && invertReply == QLatin1String("ON") && runState == QLatin1String("RUN");
    // Starts as zeros, so items past the received count are 0 and a failed receipt blanks the
    // trace.
    WaveSamples converted(ConvertedLast + 1, 0);
    const std::int32_t last = std::min({count, static_cast<std::int32_t>(RawBlockLast), std::int32_t{ConvertedLast}});
    for (std::int32_t i = 1; i <= last; ++i) {
        // A byte of offset + 50 becomes row 50, or 150 when mirrored. One of offset + 250 is first
        // held to offset + 199, giving row 199, or 1 when mirrored.
        const std::int32_t row = std::clamp(RawBlockData[i], offset, offset + ScreenRows - 1) - offset;
        RawBlockData[i] = mirrored ? ScreenRows - row : row;
        converted[i] = RawBlockData[i];
    }
    destination = std::move(converted);
}

void WaveformJob()
{
    // The index comes from the requester through shared state, so it is checked before it picks a
    // record.
    if (TransferWaveIndex < 0 || TransferWaveIndex >= WaveSlotCount)
        return;
    WaveWindowRecord& record = WaveWin[TransferWaveIndex];

    // Every status other than "STOP" counts as running, which later allows mirroring.
    const QString runState =
        Query(QStringLiteral(":TRIGGER:STATUS?")) == QLatin1String("STOP") ? QStringLiteral("STOP") : QStringLiteral("RUN");
    CtrlSettings.MathDisplay = OnOffReplyToText(Query(QStringLiteral(":MATH:DISPLAY?")));
    CtrlSettings.FftDisplay = OnOffReplyToText(Query(QStringLiteral(":FFT:DISPLAY?")));

    const int selected = int{record.SelCh1} + int{record.SelCh2} + int{record.SelMath} + int{record.SelLa};
    double share = 0;
    if (selected > 0) {
        // The cast keeps the division from being cut to a whole number; the test above avoids
        // dividing by zero.
        share = static_cast<double>(ProgressBarMaximum) / selected;
        ProgressCeiling = share;
    }
    TakeShownFromSelection(record);

    ReadSystemParameters();
    record.ScreenParams = SystemParams;

    // Must be read before ReadTimeBase, which chooses its queries by it.
    record.TriggerMode = Query(QStringLiteral(":TRIGGER:MODE?"));
    record.MathDisplayText = CtrlSettings.MathDisplay;
    record.FftDisplayText = CtrlSettings.FftDisplay;
    UpdateSplitScreen(record);
    record.Points = SnapshotPoints;

    // The flags for Y-T, roll and X-Y are read from the record after this call, both just below
    // and in the final choice of reader.
    ApplyTimeBaseFormat(record, Query(QStringLiteral(":TIMEBASE:FORMAT?")));
    if (record.XYMode) {
        // A roll flag left by an earlier snapshot would read the X-Y block as two Y-T traces.
        record.RollFormat = false;
        SwitchChannelsOnForXY();
    }
    record.Reserved36 = false;

    ReadChannelScales(record);
    ReadTimeBase(record);
    record.DateText = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);

    // Tested before X-Y, so a set Y-T or roll flag wins. A format that is none of the three reads
    // no samples.
    if (record.YTFormat || record.RollFormat)
        ReadTraces(record, runState, share);
    else if (record.XYMode)
        ReadXYTraces(record, runState);
}
