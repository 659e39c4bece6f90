// The data-list job: the run state, the screen's column range and time base for the source,
// the channel's vertical settings, the settings line, one waveform block, and the point texts
// made from it in one pass.
#include "transfer/data_list_job.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

#include "common/program_settings.h"
#include "link/command_layer.h"
#include "link/link_state.h"
#include "link/system_params.h"
#include "link/serial_transport.h"
#include "link/visa_transport.h"
#include "transfer/measurement_job.h"
#include "transfer/progress_pump.h"
#include "transfer/progress_window.h"
#include "transfer/transfer_state.h"
#include "transfer/waveform_job.h"
#include "values/leading_number.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"

namespace {

constexpr int LastScreenColumn = 299;
constexpr int PointsPerColumn = 2;
constexpr int ScreenPoints = 600;
constexpr int CentrePoint = 300;
constexpr int PointsPerDivision = 50;
constexpr float RowsPerDivision = 25.0F;
constexpr int CentreRow = 100;
constexpr int ScreenRows = 200;
constexpr std::int32_t ChannelBlockLength = 1024;
constexpr int BarAfterSettings = 5;

QString Query(const QString& query)
{
    return CutAtLineFeed(QueryCommand(query));
}

float QuerySingle(const QString& query)
{
    return LeadingSingle(Query(query));
}

struct SourceNames {
    // The channel whose vertical settings are read: LA reads CH2's.
    QString Channel;
    QString LineHead;
    QString DataSource;
    bool Analogue;
};

SourceNames NamesOf(const QString& source)
{
    if (source == QLatin1String("CH1"))
        return {QStringLiteral("CHANNEL1"), QStringLiteral("CH1 "), QStringLiteral("CHANNEL1"), true};
    if (source == QLatin1String("CH2"))
        return {QStringLiteral("CHANNEL2"), QStringLiteral("CH2 "), QStringLiteral("CHANNEL2"), true};
    return {QStringLiteral("CHANNEL2"), QStringLiteral("LA "), QStringLiteral("DIGITAL"), false};
}

std::int16_t OffsetRows(float offsetVolts, float voltsPerDiv)
{
    if (voltsPerDiv == 0.0F)
        return 0;
    const float rows = offsetVolts * RowsPerDivision / voltsPerDiv;
    if (!std::isfinite(rows))
        return 0;
    return static_cast<std::int16_t>(std::clamp<long>(std::lround(rows), INT16_MIN, INT16_MAX));
}

struct ScreenRange {
    std::int16_t First = 0;
    std::int16_t Last = 0;
    float TimeScale = 0;
    double TimeOffset = 0;
};

// The columns and time base of the source: in the alternate trigger each channel has its
// own, and the instrument answers the alternate time base of the source chosen last.
ScreenRange RangeOf(const QString& source, const QString& triggerMode, const SystemParamRecord& screen)
{
    ScreenRange range;
    const bool alternate = triggerMode == QLatin1String("ALTERNATION");
    if (alternate && (source == QLatin1String("CH1") || source == QLatin1String("CH2"))) {
        const bool ch1 = source == QLatin1String("CH1");
        range.First = ch1 ? screen.AltCh1FirstColumn : screen.AltCh2FirstColumn;
        range.Last = ch1 ? screen.AltCh1LastColumn : screen.AltCh2LastColumn;
        SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:SOURCE ") + NamesOf(source).Channel);
        range.TimeScale = QuerySingle(QStringLiteral(":TRIGGER:ALTERNATION:TIMESCALE?"));
        range.TimeOffset = LeadingNumber(Query(QStringLiteral(":TRIGGER:ALTERNATION:TIMEOFFSET?")));
    } else {
        range.First = screen.FirstColumn;
        range.Last = screen.LastColumn;
        range.TimeScale = QuerySingle(QStringLiteral(":TIMEBASE:SCALE?"));
        range.TimeOffset = LeadingNumber(Query(QStringLiteral(":TIMEBASE:OFFSET?")));
    }
    return range;
}

// A range outside the screen, or one that ends before it starts, holds no points: its
// count would be negative or reach past the result arrays.
int PointsOf(const ScreenRange& range)
{
    if (range.First < 0 || range.Last > LastScreenColumn || range.Last < range.First)
        return 0;
    return (range.Last - range.First + 1) * PointsPerColumn;
}

QString InfoLine(const SourceNames& names, float timeScale, int count)
{
    QString volts;
    QString sampleRate;
    if (names.Analogue) {
        volts = FormatVoltText(Query(QStringLiteral(":") + names.Channel + QStringLiteral(":SCALE?")));
        sampleRate = SampleRateText(FormatFreqText(Query(QStringLiteral(":ACQUIRE:SAMP? ") + names.Channel)));
    }
    return names.LineHead + volts + QStringLiteral("  ") + FormatTimeText4(GeneralNumberText(timeScale))
           + QLatin1Char(' ') + sampleRate + QStringLiteral("  Size=") + QString::number(count)
           + QStringLiteral("  [Date:") + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)
           + QLatin1Char(']');
}

} // namespace

std::int32_t ReadDataListBlock(const QString& dataQuery)
{
    if (ScopeIOType != VisaLink && ScopeIOType != SerialLink)
        return 0;
    SendCommand(dataQuery);
    std::int32_t count = 0;
    if (ScopeIOType == SerialLink) {
        StartProgressPump(SerialPumpIntervalMs);
        ProgressStep = 3;
        // A block that does not come in time leaves RawBlockData as it was, and no samples.
        if (SerialWaitBlock())
            count = StoreSerialBlock();
    } else {
        ReadWaveformBlock(count, ChannelBlockLength);
    }
    SetProgressBar(ProgressBarMaximum);
    if (frmPrgress* window = LoadedProgressWindow())
        window->repaint();
    if (ScopeIOType == VisaLink)
        QCoreApplication::processEvents();
    return std::max<std::int32_t>(count, 0);
}

void DataListJob(const QString& source)
{
    const SourceNames names = NamesOf(source);
    const bool running = Query(QStringLiteral(":TRIGGER:STATUS?")) != QLatin1String("STOP");

    ReadSystemParameters();
    const SystemParamRecord screen = SystemParams;
    const QString triggerMode = Query(QStringLiteral(":TRIGGER:MODE?"));

    const QString header = QStringLiteral(":") + names.Channel;
    const float scale = QuerySingle(header + QStringLiteral(":SCALE?"));
    const float offset = QuerySingle(header + QStringLiteral(":OFFSET?"));
    const QString invertReply = Query(header + QStringLiteral(":INVERT?"));
    const std::int16_t offsetRows = OffsetRows(offset, scale);

    const ScreenRange range = RangeOf(source, triggerMode, screen);
    const int points = PointsOf(range);
    DataPointCount = points;
    if ((source == QLatin1String("CH1") && screen.Ch1Shown == 0)
        || (source == QLatin1String("CH2") && screen.Ch2Shown == 0))
        DataPointCount = 0;

    const float interval = range.TimeScale / PointsPerDivision;
    SetProgressBar(BarAfterSettings);
    ProgressStep = 3;

    SettingsInfoLine = InfoLine(names, range.TimeScale, DataPointCount);

    const std::int32_t samples = ReadDataListBlock(QStringLiteral(":WAVEFORM:DATA? ") + names.DataSource);

    for (int k = 1; k <= points; ++k) {
        const int p = PointsPerColumn * range.First + k - 1;
        const float time = static_cast<float>(range.TimeOffset + static_cast<double>(interval) * (p - CentrePoint));
        DataTimeTexts[k] = DataPointText(time);
    }

    // The block holds the screen's points in its middle; a serial block may hold more
    // samples than RawBlockData keeps.
    const std::int32_t held = std::min(samples, static_cast<std::int32_t>(RawBlockLast));
    const auto skip = static_cast<std::int16_t>(
        std::clamp(std::nearbyint((samples - ScreenPoints) / 2.0), double{INT16_MIN}, double{INT16_MAX}));
    const int zeroRow = CentreRow - offsetRows;
    const bool mirrored = invertReply == QLatin1String("ON") && running;
    for (int k = 1; k <= DataPointCount; ++k) {
        QString& text = DataVoltTexts[k];
        const int index = skip + k + PointsPerColumn * range.First;
        // An analyser list has no voltages, and a point the block did not reach has none
        // either: it is never made from what an earlier block left.
        if (!names.Analogue || index < 1 || index > held) {
            text.clear();
            continue;
        }
        int row = RawBlockData[index] - SampleByteOffset;
        if (mirrored)
            row = ScreenRows - row;
        text = DataPointText(static_cast<float>(zeroRow - row) * scale / RowsPerDivision);
    }
    StopProgressPump();
}
