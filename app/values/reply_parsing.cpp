// Reply parsing, unit choice and the command-parameter texts.
#include "values/reply_parsing.h"

#include "values/format_mask.h"
#include "values/leading_number.h"

#include <array>
#include <optional>

// Turns value texts into numbers in base units, picks a display unit for a number, and writes
// numbers as command parameters. The reply parsers differ just in the table they hand to
// ParseValueText; TimeReplyToExpText shares ReadValueText with them but keeps the prefix as an
// exponent. Each such parse overwrites ValueParseOk with -1 on success or 0 on failure, so read it
// before the next parse: a failed number parse returns 0.0, which looks like a real zero.
std::int16_t ValueParseOk = 0;

namespace {

// A one-letter prefix before a unit: what it does to the number, and the exponent suffix
// it stands for in a mantissa-and-exponent text.
struct Prefix {
    char16_t letter;
    // Small prefixes divide by a whole power of ten, which a double holds exactly, while a factor
    // such as 0.001 would be inexact.
    bool divide;
    double factor;
    const char16_t* exponentSuffix;
};

struct ValueTextKind {
    char16_t unitLetter;
    std::array<Prefix, 5> prefixes;
    // The array has room for five prefixes; entries from this count on are unused and must not be
    // searched.
    int prefixCount;
};

// Letter case matters in these tables: "M" multiplies by a million, "m" divides by a thousand.
constexpr ValueTextKind FreqText{u'H', {{{u'G', false, 1e9, u""}, {u'M', false, 1e6, u""},
                                         {u'k', false, 1000.0, u""}, {u'm', true, 1000.0, u""}}}, 4};
constexpr ValueTextKind VoltText{u'V', {{{u'p', true, 1e12, u""}, {u'n', true, 1e9, u""},
                                         {u'u', true, 1e6, u""}, {u'm', true, 1000.0, u""},
                                         {u'k', false, 1000.0, u""}}}, 5};
// Takes "M" but neither "p" nor "n", the reverse of VoltText, so "2MV" is read with this table and
// rejected with that one.
constexpr ValueTextKind MeasVoltText{u'V', {{{u'u', true, 1e6, u""}, {u'm', true, 1000.0, u""},
                                             {u'k', false, 1000.0, u""}, {u'M', false, 1e6, u""}}}, 4};
constexpr ValueTextKind TimeText{u's', {{{u'p', true, 1e12, u"E-12"}, {u'n', true, 1e9, u"E-9"},
                                         {u'u', true, 1e6, u"E-6"}, {u'm', true, 1000.0, u"E-3"}}}, 4};

// A value text read: the number before the prefix or unit, and the prefix (none for a digit
// right before the unit letter).
struct ValueRead {
    double number;
    // Points into the ValueTextKind table, which must outlive the read; the tables here are
    // constants that last as long as the program.
    const Prefix* prefix;
};

std::optional<ValueRead> ReadValueText(QStringView whole, const ValueTextKind& kind)
{
    // These marks reject the reply wherever they stand, even after a line feed.
    if (whole.contains(u'>') || whole.contains(u'*') || whole.contains(u'<'))
        return std::nullopt;
    const QString text = CutAtLineFeed(whole);
    const qsizetype unitIndex = text.indexOf(QChar(kind.unitLetter));
    // Covers both a missing unit letter and one at the very start, which has no character before
    // it to examine.
    if (unitIndex < 1)
        return std::nullopt;
    const QChar before = text[unitIndex - 1];
    for (int i = 0; i < kind.prefixCount; ++i) {
        const Prefix& prefix = kind.prefixes[i];
        // In "500mV" the unit is at index 4 and "m" before it, so the number is read from the
        // first three characters.
        if (before == QChar(prefix.letter))
            return ValueRead{LeadingNumber(QStringView(text).left(unitIndex - 1)), &prefix};
    }
    // A blank right before the unit letter fails: "5 V" is rejected, while "5 mV" is read because
    // the prefix stands there.
    if (before >= u'0' && before <= u'9')
        return ValueRead{LeadingNumber(QStringView(text).left(unitIndex)), nullptr};
    return std::nullopt;
}

double ParseValueText(QStringView text, const ValueTextKind& kind)
{
    const std::optional<ValueRead> read = ReadValueText(text, kind);
    ValueParseOk = read ? -1 : 0;
    if (!read)
        return 0.0;
    if (!read->prefix)
        return read->number;
    return read->prefix->divide ? read->number / read->prefix->factor : read->number * read->prefix->factor;
}

constexpr QStringView OutOfRangeNumber = u"???.?";

UnitChoice MakeChoice(QString number, int unitIndex, const std::array<const char16_t*, 5>& words)
{
    // The text is built from a copy before the number is moved into the result; the other order
    // would lose the digits.
    QString text = QString(number).append(QStringView(words[unitIndex]));
    return UnitChoice{std::move(number), unitIndex, std::move(text)};
}

UnitChoice ScaledChoice(double scaled, int unitIndex, const std::array<const char16_t*, 5>& words)
{
    return MakeChoice(FormatMasked(scaled, u"0.000"), unitIndex, words);
}

// The choosers below name these entries by position, and the same index goes out in the
// UnitChoice. Volts and frequencies run from the largest unit down, times from the smallest up.
constexpr std::array<const char16_t*, 5> VoltWords{u"MV", u"kV", u"V", u"mV", u"uV"};
constexpr std::array<const char16_t*, 5> FreqWords{u"GHz", u"MHz", u"KHz", u"Hz", u"mHz"};
constexpr std::array<const char16_t*, 5> TimeWords{u"ps", u"ns", u"us", u"ms", u"s"};

// The shared rule of the command parameters, with the suffixes for nano, micro, milli, one.
QString CmdText(double value, const std::array<const char16_t*, 4>& suffixes)
{
    double number = value;
    const char16_t* suffix = suffixes[3];
    // The limits are inclusive, so 0.001 s becomes "1.0ms" and 0.002 s stays "0.002s". Zero and
    // negative values pass this first test and are written in nano units.
    if (value <= 1e-9) {
        number = value * 1e9;
        suffix = suffixes[0];
    } else if (value <= 1e-6) {
        number = value * 1e6;
        suffix = suffixes[1];
    } else if (value <= 0.001) {
        number = value * 1000.0;
        suffix = suffixes[2];
    }
    return FormatMasked(number, u"0.0########################").append(QStringView(suffix));
}

} // namespace

// Returns the text before the first line feed, or all of it when there is none; a carriage return
// is kept.
QString CutAtLineFeed(QStringView text)
{
    const qsizetype lineFeed = text.indexOf(u'\n');
    return (lineFeed < 0 ? text : text.left(lineFeed)).toString();
}

double ParseFreqReply(QStringView text)
{
    return ParseValueText(text, FreqText);
}

double ParseVoltReply(QStringView text)
{
    return ParseValueText(text, VoltText);
}

double ParseMeasVoltReply(QStringView text)
{
    return ParseValueText(text, MeasVoltText);
}

double ParseTimeReply(QStringView text)
{
    return ParseValueText(text, TimeText);
}

QString TimeReplyToExpText(QStringView text)
{
    const std::optional<ValueRead> read = ReadValueText(text, TimeText);
    ValueParseOk = read ? -1 : 0;
    if (!read)
        return QString();
    // The number is not scaled; the prefix becomes the exponent instead, so "2.5ms" gives
    // "2.500E-3".
    QString expText = FormatMasked(read->number, u"0.000###########");
    if (read->prefix)
        expText.append(QStringView(read->prefix->exponentSuffix));
    return expText;
}

UnitChoice ChooseVoltUnit(double v)
{
    if (v > 1e9)
        return MakeChoice(OutOfRangeNumber.toString(), 2, VoltWords);
    if (v >= 1e6)
        return ScaledChoice(v / 1e6, 0, VoltWords);
    if (v >= 1000)
        return ScaledChoice(v / 1000, 1, VoltWords);
    if (v >= 1)
        return ScaledChoice(v, 2, VoltWords);
    if (v >= 0.001)
        return ScaledChoice(v * 1000, 3, VoltWords);
    // The second condition takes in zero and small values of both signs, so 0 shows as "0.000uV".
    // From here the tests climb down through the negative values, and -0.001 itself goes on to
    // "-1.000mV".
    if (v >= 1e-6 || v > -0.001)
        return ScaledChoice(v * 1e6, 4, VoltWords);
    if (v > -1)
        return ScaledChoice(v * 1000, 3, VoltWords);
    if (v > -1000)
        return ScaledChoice(v, 2, VoltWords);
    if (v > -1e6)
        return ScaledChoice(v / 1000, 1, VoltWords);
    if (v > -1e9)
        return ScaledChoice(v / 1e6, 0, VoltWords);
    return MakeChoice(OutOfRangeNumber.toString(), 2, VoltWords);
}

UnitChoice ChooseFreqUnit(double v)
{
    if (v > 1e12)
        return MakeChoice(OutOfRangeNumber.toString(), 3, FreqWords);
    if (v >= 1e9)
        return ScaledChoice(v / 1e9, 0, FreqWords);
    if (v >= 1e6)
        return ScaledChoice(v / 1e6, 1, FreqWords);
    if (v >= 1000)
        return ScaledChoice(v / 1000, 2, FreqWords);
    if (v >= 1)
        return ScaledChoice(v, 3, FreqWords);
    // Zero is still in range and shows as "0.000mHz"; a negative frequency falls through to the
    // out-of-range text.
    if (v >= 0)
        return ScaledChoice(v * 1000, 4, FreqWords);
    return MakeChoice(OutOfRangeNumber.toString(), 3, FreqWords);
}

UnitChoice ChooseTimeUnit(double v)
{
    if (v >= 1000)
        return MakeChoice(OutOfRangeNumber.toString(), 4, TimeWords);
    if (v >= 1)
        return ScaledChoice(v, 4, TimeWords);
    if (v >= 0.001)
        return ScaledChoice(v * 1000, 3, TimeWords);
    if (v >= 1e-6)
        return ScaledChoice(v * 1e6, 2, TimeWords);
    if (v >= 1e-9)
        return ScaledChoice(v * 1e9, 1, TimeWords);
    // As with volts, one branch spans zero, so 0 gives "0.000ps" and the negative ranges follow in
    // growing magnitude.
    if (v >= 1e-12 || v > -1e-9)
        return ScaledChoice(v * 1e12, 0, TimeWords);
    if (v > -1e-6)
        return ScaledChoice(v * 1e9, 1, TimeWords);
    if (v > -0.001)
        return ScaledChoice(v * 1e6, 2, TimeWords);
    if (v > -1)
        return ScaledChoice(v * 1000, 3, TimeWords);
    if (v > -1000)
        return ScaledChoice(v, 4, TimeWords);
    return MakeChoice(OutOfRangeNumber.toString(), 4, TimeWords);
}

UnitChoice ChoosePercentUnit(double ratio)
{
    // The scaling is done here and the "%" added afterwards; a "%" inside the mask would multiply
    // by 100 a second time.
    QString number = FormatMasked(ratio * 100, u"0.00");
    QString text = number + QStringLiteral("%");
    return UnitChoice{std::move(number), 0, std::move(text)};
}

QString TimeToCmdText(double seconds)
{
    return CmdText(seconds, {u"ns", u"us", u"ms", u"s"});
}

QString VoltToCmdText(double volts)
{
    // The suffixes are lower case, so ParseVoltReply, which looks for "V", does not read these
    // texts back.
    return CmdText(volts, {u"nv", u"uv", u"mv", u"v"});
}

QString TimeToCmdTextPoint(double seconds)
{
    return TimeToCmdText(seconds);
}
