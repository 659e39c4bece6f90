// The measurement job: trigger mode, volts/div, sample rate and time base into the settings
// line, then the 18 measurement queries, each followed by a pause and an advance of the bar.
#include "transfer/measurement_job.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include "link/command_layer.h"
#include "link/pause.h"
#include "transfer/progress_pump.h"
#include "transfer/transfer_state.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"

namespace {

constexpr int StartPauseMs = 200;
constexpr int MeasurePauseMs = 100;
// Eighteen steps of 5.6 would make 100.8. The bar starts at 0 and stands at 95.2 after 17 steps;
// the last advance is refused because it would pass 100, so the job ends with the bar showing 95.
constexpr double ProgressPerMeasurement = 5.6;

enum class Formatter { Volt, Time, Freq, Percent };

struct MeasureQuery {
    const char* word;
    Formatter formatter;
    // Index into MeasureResults.Item, not the place in the table below: VAVERAGE is asked sixth
    // but lands in item 3. The 18 rows fill items 0 to 17, once each.
    int item;
};

// The instrument is asked in this order; the values go to their items of MeasureResults.
constexpr MeasureQuery Queries[] = {
    {"FREQUENCY", Formatter::Freq, 7},     {"VPP", Formatter::Volt, 0},
    {"VMAX", Formatter::Volt, 1},          {"VMIN", Formatter::Volt, 2},
    {"VTOP", Formatter::Volt, 4},          {"VAVERAGE", Formatter::Volt, 3},
    {"VBASE", Formatter::Volt, 5},         {"VRMS", Formatter::Volt, 6},
    {"VAMPLITUDE", Formatter::Volt, 15},   {"PDUTYCYCLE", Formatter::Percent, 16},
    {"NDUTYCYCLE", Formatter::Percent, 17}, {"PERIOD", Formatter::Time, 10},
    {"RISETIME", Formatter::Time, 8},      {"FALLTIME", Formatter::Time, 9},
    {"PWIDTH", Formatter::Time, 11},       {"NWIDTH", Formatter::Time, 12},
    {"OVERSHOOT", Formatter::Percent, 13}, {"PRESHOOT", Formatter::Percent, 14},
};

// Replies are cut at the line feed here because the trigger mode is later compared as a whole
// string and the other replies go straight to the formatters.
QString Query(const QString& query)
{
    return CutAtLineFeed(QueryCommand(query));
}

// A reply holding "*" is the instrument's "no value": shown as "*****", except that the
// percent items keep the reply itself.
QString MeasureValue(const QString& reply, Formatter formatter)
{
    // Tested before the switch so that a reply without a number does not reach a formatter.
    if (reply.contains(QLatin1Char('*')))
        return formatter == Formatter::Percent ? reply : QStringLiteral("*****");
    switch (formatter) {
    case Formatter::Volt:
        return FormatVoltText(reply);
    case Formatter::Time:
        return FormatTimeText4(reply);
    case Formatter::Freq:
        return FormatFreqText(reply);
    case Formatter::Percent:
        break;
    }
    return FormatPercentText(reply);
}

} // namespace

QString SampleRateText(const QString& frequencyText)
{
    const qsizetype h = frequencyText.indexOf(QLatin1Char('H'));
    return h < 0 ? frequencyText : frequencyText.left(h) + QStringLiteral("Sa");
}

void MeasurementJob(const QString& channel)
{
    const bool ch1 = channel == QLatin1String("CH1");
    const QString name = ch1 ? QStringLiteral("CHANNEL1") : QStringLiteral("CHANNEL2");

    Sleep(StartPauseMs);
    const QString triggerMode = Query(QStringLiteral(":TRIGGER:MODE?"));
    QString line = ch1 ? QStringLiteral("CH1 ") : QStringLiteral("CH2 ");
    line += FormatVoltText(Query(QStringLiteral(":%1:SCALE?").arg(name)));
    const QString sampleRate = Query(QStringLiteral(":ACQUIRE:SAMP? ") + name);
    QString timeBase;
    if (triggerMode == QLatin1String("ALTERNATION")) {
        // The time base query that follows carries no channel name, so the source has to be
        // selected before it.
        SendCommand(QStringLiteral(":TRIGGER:ALTERNATION:SOURCE ") + name);
        timeBase = Query(QStringLiteral(":TRIGGER:ALTERNATION:TIMESCALE?"));
    } else {
        timeBase = Query(QStringLiteral(":TIMEBASE:SCALE?"));
    }
    line += QStringLiteral("  ") + FormatTimeText4(timeBase);
    line += QLatin1Char(' ') + SampleRateText(FormatFreqText(sampleRate));
    line += QStringLiteral("  [Date:") + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)
            + QLatin1Char(']');
    // Stored once all its parts are in, so the shared line goes from the old text straight to the
    // complete new one.
    SettingsInfoLine = line;

    SendCommand(QStringLiteral(":MEASURE:SOURCE ") + name);
    for (const MeasureQuery& query : Queries) {
        const QString reply = Query(QStringLiteral(":MEASURE:%1? %2").arg(QLatin1String(query.word), name));
        AdvanceProgressBar(ProgressPerMeasurement);
        // Events run here while the reply is still local, so a handler that reads this item sees
        // its previous value. TransferBusy is still set, so a new request is refused and the
        // progress window does not close.
        QCoreApplication::processEvents();
        MeasureResults.Item[query.item].Value = MeasureValue(reply, query.formatter);
        // Also runs after the last query: the pauses alone add 200 + 18 * 100 = 2000 ms to the
        // job.
        Sleep(MeasurePauseMs);
    }
}
