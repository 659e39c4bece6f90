// The general number text and the display formatters with engineering units.
#include "values/number_format.h"

#include "values/format_mask.h"
#include "values/leading_number.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// How a rung turns the single-precision value into the number it formats: the value itself
// (7 significant digits), or scaled in double precision (15 significant digits).
enum class Scaling { None, Multiply, Divide };

// One step of a unit ladder. A value whose magnitude reaches the threshold is scaled by the
// factor, printed under the mask and followed by the unit. The factor is not read when the scaling
// is None.
struct Rung {
    float threshold;
    Scaling scaling;
    double factor;
    const char16_t* mask;
    const char16_t* unit;
};

// The single is widened before it is scaled, so the product or quotient is worked out and rounded
// in double precision. For example, 0.5 with Multiply, 1000 and "###" becomes 500 and prints
// "500mV" with its unit.
QString FormatScaled(float x, Scaling scaling, double factor, QStringView mask, QStringView unit)
{
    QString number;
    switch (scaling) {
    case Scaling::None:
        number = FormatMaskedSingle(x, mask);
        break;
    case Scaling::Multiply:
        number = FormatMasked(static_cast<double>(x) * factor, mask);
        break;
    case Scaling::Divide:
        number = FormatMasked(static_cast<double>(x) / factor, mask);
        break;
    }
    return number.append(unit);
}

QString FormatRung(const Rung& rung, float x)
{
    return FormatScaled(x, rung.scaling, rung.factor, rung.mask, rung.unit);
}

// The first rung whose threshold |x| reaches, or null.
template <std::size_t N>
const Rung* RungFor(const std::array<Rung, N>& rungs, float magnitude)
{
    // The first match wins, so a table must list its thresholds from largest to smallest; a small
    // threshold placed early would hide the rungs after it.
    for (const Rung& rung : rungs) {
        if (magnitude >= rung.threshold)
            return &rung;
    }
    return nullptr;
}

// Each threshold lies a little under its power of ten, so that a value about to round up already
// takes the next rung: 0.99999 prints "1.00V" here, where the rung below would give "1000mV".
constexpr std::array<Rung, 13> VoltRungs{{
    {999990.0f, Scaling::Divide, 1000000.0, u"#.00", u"MV"},
    {99999.0f, Scaling::Divide, 1000.0, u"###", u"kV"},
    {9999.9f, Scaling::Divide, 1000.0, u"##.0", u"kV"},
    {999.99f, Scaling::Divide, 1000.0, u"#.00", u"kV"},
    {99.999f, Scaling::None, 1.0, u"###", u"V"},
    {9.9999f, Scaling::None, 1.0, u"##.0", u"V"},
    {0.99999f, Scaling::None, 1.0, u"#.00", u"V"},
    {0.099999f, Scaling::Multiply, 1000.0, u"###", u"mV"},
    {0.0099999f, Scaling::Multiply, 1000.0, u"##.0", u"mV"},
    {0.00099999f, Scaling::Multiply, 1000.0, u"#.00", u"mV"},
    {0.000099999f, Scaling::Multiply, 1000000.0, u"###", u"uV"},
    {0.0000099999f, Scaling::Multiply, 1000000.0, u"##.0", u"uV"},
    {0.00000099999f, Scaling::Multiply, 1000000.0, u"#.00", u"uV"},
}};

// One time ladder in five decades of three rungs each (hundreds, tens, units), with masks
// for 3, 4 or 5 significant digits. The 5-digit thresholds, rounded to single precision,
// are the powers of ten themselves.
struct TimeDecade {
    Scaling scaling;
    // For the divided decades this is the unit's size in seconds, so 0.002 / 0.001 gives 2 ms.
    double factor;
    const char16_t* unit;
};
constexpr std::array<TimeDecade, 5> TimeDecades{{
    {Scaling::None, 1.0, u"s"},
    {Scaling::Divide, 0.001, u"ms"},
    {Scaling::Divide, 0.000001, u"us"},
    {Scaling::Divide, 1e-9, u"ns"},
    {Scaling::Divide, 1e-12, u"ps"},
}};
// Entry i belongs to decade i / 3 and mask column i % 3, so both threshold tables must keep their
// length and order in step with TimeDecades and TimeMasks.
constexpr std::array<float, 15> TimeThresholds{
    99.999f, 9.9999f, 0.99999f, 0.099999f, 0.0099999f, 0.00099999f, 9.9999e-5f, 9.9999e-6f,
    9.9999e-7f, 9.9999e-8f, 9.9999e-9f, 9.9999e-10f, 9.9999e-11f, 9.9999e-12f, 9.9999e-13f};
constexpr std::array<float, 15> Time5Thresholds{
    99.999999999f, 9.9999999999f, 0.99999999999f, 0.099999999999f, 0.0099999999999f,
    0.00099999999999f, 9.9999999999e-5f, 9.9999999999e-6f, 9.9999999999e-7f, 9.9999999999e-8f,
    9.9999999999e-9f, 9.9999999999e-10f, 9.9999999999e-11f, 9.9999999999e-12f, 9.9999999999e-13f};
// The row is the digit count minus 3; the column is hundreds, tens or units within the decade.
constexpr const char16_t* TimeMasks[3][3] = {
    {u"###", u"##.0", u"#.00"},
    {u"###.0", u"##.00", u"#.000"},
    {u"###.00", u"##.000", u"#.0000"},
};
constexpr const char16_t* TimeZeroTexts[3] = {u"0.00s", u"0.000s", u"0.0000s"};

// The digit count must be 3, 4 or 5, because it indexes the mask and zero-text tables unchecked.
QString FormatTimeWithDigits(QStringView seconds, int digits)
{
    const float x = LeadingSingle(seconds);
    const float magnitude = std::abs(x);
    const int variant = digits - 3;
    const auto& thresholds = variant == 2 ? Time5Thresholds : TimeThresholds;
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (magnitude >= thresholds[i]) {
            const TimeDecade& decade = TimeDecades[i / 3];
            // With 4 digits, "0.002" first matches at i = 5: decade 1 is "ms", column 2 of row 1
            // is "#.000", and the result is "2.000ms".
            return FormatScaled(x, decade.scaling, decade.factor, TimeMasks[variant][i % 3], decade.unit);
        }
    }
    // Reached when the magnitude is below the smallest picosecond threshold, zero included.
    return QString::fromUtf16(TimeZeroTexts[variant]);
}

// The zeros in the masks fix the width at four digits: 1000 Hz reaches the 999.99999 rung, is
// divided to 1 and prints "1.000kHz".
constexpr std::array<Rung, 15> FreqRungs{{
    {99999999000.0f, Scaling::Divide, 1e9, u"#000.0", u"GHz"},
    {9999999900.0f, Scaling::Divide, 1e9, u"#00.00", u"GHz"},
    {999999990.0f, Scaling::Divide, 1e9, u"#0.000", u"GHz"},
    {99999999.0f, Scaling::Divide, 1000000.0, u"#000.0", u"MHz"},
    {9999999.9f, Scaling::Divide, 1000000.0, u"#00.00", u"MHz"},
    {999999.99f, Scaling::Divide, 1000000.0, u"#0.000", u"MHz"},
    {99999.999f, Scaling::Divide, 1000.0, u"#000.0", u"kHz"},
    {9999.9999f, Scaling::Divide, 1000.0, u"#00.00", u"kHz"},
    {999.99999f, Scaling::Divide, 1000.0, u"#0.000", u"kHz"},
    {99.999999f, Scaling::None, 1.0, u"#000.0", u"Hz"},
    {9.9999999f, Scaling::None, 1.0, u"#00.00", u"Hz"},
    {0.99999999f, Scaling::None, 1.0, u"#0.000", u"Hz"},
    {0.099999999f, Scaling::Multiply, 1000.0, u"#000.0", u"mHz"},
    {0.0099999999f, Scaling::Multiply, 1000.0, u"#00.00", u"mHz"},
    {0.00099999999f, Scaling::Multiply, 1000.0, u"#0.000", u"mHz"},
}};

} // namespace

// Trailing zeros are cut before the layout is chosen, as ToDecimalForm pads to 15 digits. A value
// that is not finite has no digits there and so gives "0", like zero itself.
QString GeneralNumberText(double value)
{
    DecimalForm form = ToDecimalForm(value, 15);
    while (!form.digits.empty() && form.digits.back() == '0')
        form.digits.pop_back();
    if (form.digits.empty())
        return QStringLiteral("0");

    const std::string& digits = form.digits;
    // The form is 0.<digits> with a point position, one more than the scientific exponent: 1.5 has
    // digits "15", position 1 and exponent 0.
    const int exponent = form.pointPosition - 1;
    std::string text = form.negative ? "-" : "";
    if (exponent < -4 || exponent >= 15) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        // The exponent is padded to two digits.
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        // 0.05 has exponent -2, so one zero goes between the point and the digit "5".
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(form.pointPosition);
        // Zeros cut above are put back when they stand before the point: 1200 has digits "12" and
        // position 4, so two zeros follow.
        if (digits.size() <= integerDigits)
            text += digits + std::string(integerDigits - digits.size(), '0');
        else
            text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return QString::fromStdString(text);
}

QString FormatVoltText(QStringView volts)
{
    const float x = LeadingSingle(volts);
    const float magnitude = std::abs(x);
    // This must come before the ladder, whose top rung has no upper limit and would print
    // "10.00MV" or more.
    if (magnitude >= 9999900.0f)
        return QStringLiteral("??.?V");
    // The zero band is closed below: -0.00000099999 itself shows as zero.
    if (x == -VoltRungs.back().threshold)
        return QStringLiteral("0.00uV");
    if (const Rung* rung = RungFor(VoltRungs, magnitude))
        return FormatRung(*rung, x);
    return QStringLiteral("0.00uV");
}

QString FormatTimeText(QStringView seconds)
{
    return FormatTimeWithDigits(seconds, 3);
}

QString FormatTimeText4(QStringView seconds)
{
    return FormatTimeWithDigits(seconds, 4);
}

QString FormatTimeText5(QStringView seconds)
{
    return FormatTimeWithDigits(seconds, 5);
}

QString FormatFreqText(QStringView hertz)
{
    const float x = LeadingSingle(hertz);
    if (x >= 999999990000.0f)
        return QStringLiteral("??.???");
    // The signed value is passed, not its magnitude, so a negative frequency reaches no rung.
    if (const Rung* rung = RungFor(FreqRungs, x))
        return FormatRung(*rung, x);
    return QStringLiteral("??.???");
}

// The signed value is compared, so a negative one takes the "E-00" mask whatever its size, and
// that mask prints no plus sign for its exponent.
QString DataPointText(float value)
{
    return FormatMaskedSingle(value, value >= 1.0F ? u"0.00E+00" : u"0.00E-00");
}

QString FormatDecibelText(QStringView decibels)
{
    const float x = LeadingSingle(decibels);
    const float magnitude = std::abs(x);
    if (magnitude >= 9999.9f)
        return x > 0 ? QStringLiteral("****dB") : QStringLiteral("-****dB");
    // The unit letters are part of the mask and are printed as they stand. The limits again lie
    // just under the powers of ten: 9.9999 takes "#00.0dB" and prints "10.0dB".
    QStringView mask = u"#0.00dB";
    if (magnitude >= 99.999f)
        mask = u"#000.0dB";
    else if (magnitude >= 9.9999f)
        mask = u"#00.0dB";
    return FormatMaskedSingle(x, mask);
}

QString FormatPercentText(QStringView ratio)
{
    const float x = LeadingSingle(ratio);
    // The "%" in the mask does the scaling by 100, so the ratio must not be multiplied beforehand.
    // Negative ratios take the first mask: -0.5 gives "-50.00%".
    return FormatMaskedSingle(x, x < 0.1f ? u"0.00%" : u"00.0%");
}

// LeadingNumber ignores units, so "500mV" counts as 500; both texts must be in the same unit for
// the quotient to mean divisions.
std::optional<QString> FormatDivisionRatio(QStringView level, QStringView voltsPerDiv)
{
    const double scale = LeadingNumber(voltsPerDiv);
    if (scale == 0.0)
        return std::nullopt;
    const double divisions = LeadingNumber(level) / scale;
    if (!std::isfinite(divisions))
        return std::nullopt;
    return FormatMasked(divisions, u"#0.00") + QStringLiteral("div");
}
