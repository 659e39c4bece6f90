// The fixed offer lists of the value dialog.
#include "controller/ctrl_value_offers.h"

#include "link/command_layer.h"

#include <iterator>

namespace {

// Builds the lists of texts a user can choose from for a setting. The time base lists are cut by
// index from one ordered table, the level and sensitivity lists are computed in whole hundredths,
// and the rest are counted or written out. The functions keep no state, so a call depends on its
// arguments alone.
constexpr const char* YtSteps[] = {"20.00ns", "50.00ns", "100.0ns", "200.0ns", "500.0ns", "1.000us", "2.000us",
                                   "5.000us", "10.00us", "20.00us", "50.00us", "100.0us", "200.0us", "500.0us",
                                   "1.000ms", "2.000ms", "5.000ms", "10.00ms", "20.00ms", "50.00ms", "100.0ms",
                                   "200.0ms", "500.0ms", "1.000s",  "2.000s",  "5.000s",  "10.00s",  "20.00s",
                                   "50.00s"};
// The steps faster than 20 ns, fastest first; a class shows the last ones of its count.
constexpr const char* FastSteps[] = {"1.000ns", "2.000ns", "5.000ns", "10.00ns"};
// Indexed by bandwidth class; no count may exceed the size of FastSteps.
constexpr int FastStepsOfClass[] = {0, 1, 2, 3};
// These are indexes into YtSteps, so a step inserted there shifts them.
constexpr int XyFirst = 3;   // "200.0ns"
constexpr int XyLast = 18;   // "20.00ms"
constexpr int RollFirst = 22; // "500.0ms"

// Both ends are included and must be valid indexes of YtSteps.
QStringList Steps(int first, int last)
{
    QStringList steps;
    for (int i = first; i <= last; ++i)
        steps << QLatin1String(YtSteps[i]);
    return steps;
}

} // namespace

QStringList ProbeOffers()
{
    QStringList offers;
    for (const char* probe : {"1X", "5X", "10X", "50X", "100X", "500X", "1000X"})
        offers << PassText(QLatin1String(probe));
    return offers;
}

QStringList LinePositionOffers()
{
    QStringList offers;
    for (int position = 0; position <= 15; ++position)
        offers << QString::number(position);
    return offers;
}

QStringList TimeDivOffers(const QString& formatReply, int bandwidthClass)
{
    constexpr int YtLast = static_cast<int>(std::size(YtSteps)) - 1;
    if (formatReply == QLatin1String("Y-T")) {
        // A class outside 0 to 3 gets all four fast steps.
        const int fast = bandwidthClass >= 0 && bandwidthClass < static_cast<int>(std::size(FastStepsOfClass))
                             ? FastStepsOfClass[bandwidthClass]
                             : static_cast<int>(std::size(FastSteps));
        QStringList offers;
        // Starts so that the slowest of the fast steps are kept: class 2 starts at 4 - 2 = 2 and
        // offers 5.000ns and 10.00ns before the 29 common steps.
        for (int i = static_cast<int>(std::size(FastSteps)) - fast; i < static_cast<int>(std::size(FastSteps)); ++i)
            offers << QLatin1String(FastSteps[i]);
        return offers + Steps(0, YtLast);
    }
    if (formatReply == QLatin1String("X-Y"))
        return Steps(XyFirst, XyLast);
    if (formatReply == QLatin1String("SCANNING"))
        return Steps(RollFirst, YtLast);
    // An unknown format offers nothing.
    return {};
}

QStringList LaSourceOffers()
{
    QStringList lines;
    for (int line = 0; line < 16; ++line)
        lines << QStringLiteral("D%1").arg(line);
    return lines;
}

namespace {

// A ladder of division texts written from whole hundredths, so that no step carries a
// rounding error and zero reads "0.00div" without a sign.
QStringList DivisionLadder(int topHundredths, int stepHundredths, int count)
{
    QStringList steps;
    for (int k = 0; k < count; ++k) {
        const int hundredths = topHundredths - stepHundredths * k;
        // The sign is written apart because -4 / 100 is 0 and would lose it; -4 hundredths becomes
        // "-0.04div".
        const int magnitude = hundredths < 0 ? -hundredths : hundredths;
        steps << QStringLiteral("%1%2.%3div")
                     .arg(hundredths < 0 ? QStringLiteral("-") : QString())
                     .arg(magnitude / 100)
                     .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    }
    return steps;
}

} // namespace

QStringList TrigLevelOffers()
{
    // Runs from 6.00div down to 600 - 4 * 300 = -600, "-6.00div", with zero at k = 150.
    return DivisionLadder(600, 4, 301);
}

QStringList TrigSensitivityOffers()
{
    // Ends at 100 - 90 = 10, "0.10div".
    return DivisionLadder(100, 1, 91);
}

QStringList VideoLineOffers(const QString& standard)
{
    // Any standard other than the exact text "NTSC" gets 625 lines.
    const int lines = standard == QLatin1String("NTSC") ? 525 : 625;
    QStringList numbers;
    for (int line = 1; line <= lines; ++line)
        numbers << QString::number(line);
    return numbers;
}

QStringList AverageOffers()
{
    return {QStringLiteral("2"),  QStringLiteral("4"),  QStringLiteral("8"),   QStringLiteral("16"),
            QStringLiteral("32"), QStringLiteral("64"), QStringLiteral("128"), QStringLiteral("256")};
}
