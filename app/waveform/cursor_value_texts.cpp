// The cursor read-out texts on the one mask engine.
#include "waveform/cursor_value_texts.h"

#include "values/format_mask.h"
#include "values/leading_number.h"

namespace {

// A number with its unit, the unit picked by the first row whose threshold the value reaches.
struct UnitRow {
    // Compared with the unscaled value, so rounding in the mask cannot change the row.
    double Threshold;
    double Scale;
    const char* Unit;
};

QString Masked(double value, QStringView mask, const char* unit)
{
    return FormatMasked(value, mask) + QLatin1String(unit);
}

} // namespace

QString ConvertVoltToStr(double volts)
{
    // 0.25 fails this test and is scaled to 250, which reads "250.0mV".
    if (volts >= 1)
        return Masked(volts, u"0.0", "V");
    return Masked(volts * 1000, u"0.0", "mV");
}

QString ConvertTimeToStr(double seconds)
{
    // Rows run from the largest threshold down because the first match wins. 0.0025 misses 1,
    // reaches 1e-3 and is multiplied by 1e3, giving "2.50ms".
    static constexpr UnitRow Rows[] = {
        {1, 1, "s"}, {1e-3, 1e3, "ms"}, {1e-6, 1e6, "us"}, {1e-9, 1e9, "ns"}, {1e-12, 1e12, "ps"},
    };
    for (const UnitRow& row : Rows) {
        if (seconds >= row.Threshold)
            return Masked(seconds * row.Scale, u"0.00", row.Unit);
    }
    return seconds == 0 ? QStringLiteral("0.000s") : QString();
}

QString ConvertFreqToStr(double hertz)
{
    // Scale is a divisor here, not a factor as in the time rows: 2.5e6 / 1e6 gives "2.50MHz".
    static constexpr UnitRow Rows[] = {{1e9, 1e9, "GHz"}, {1e6, 1e6, "MHz"}, {1e3, 1e3, "KHz"}};
    for (const UnitRow& row : Rows) {
        if (hertz >= row.Threshold)
            return Masked(hertz / row.Scale, u"0.00", row.Unit);
    }
    return Masked(hertz, u"0.00", "Hz");
}

double GetTimeVlu(QStringView text)
{
    const qsizetype unit = text.indexOf(QLatin1Char('s'));
    // Covers a missing "s" (-1) and an "s" in front (0), so that `unit - 1` is a valid index
    // below.
    if (unit <= 0)
        return 0;
    const QChar prefix = text[unit - 1];
    if (prefix >= QLatin1Char('0') && prefix <= QLatin1Char('9'))
        return LeadingNumber(text.left(unit));
    struct Prefix {
        char Letter;
        double Divisor;
    };
    static constexpr Prefix Prefixes[] = {{'p', 1e12}, {'n', 1e9}, {'u', 1e6}, {'m', 1e3}};
    for (const Prefix& p : Prefixes) {
        // For "2.50ms" the "s" is at 5 and the prefix at 4, so "2.50" is read and divided by 1e3,
        // giving 0.0025.
        if (prefix == QLatin1Char(p.Letter))
            return LeadingNumber(text.left(unit - 1)) / p.Divisor;
    }
    return 0;
}
