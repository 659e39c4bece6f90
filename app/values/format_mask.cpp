// The format-mask engine. It works on decimal digit strings, never on binary fractions, so
// that the rounding happens where the mask says and nowhere else.
#include "values/format_mask.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

DecimalForm ToDecimalForm(double value, int significantDigits)
{
    DecimalForm form;
    form.negative = value < 0;
    if (value == 0.0 || !std::isfinite(value))
        return form;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value),
                                      std::chars_format::scientific, significantDigits - 1);
    const std::string text(buffer, result.ptr);
    const std::size_t ePos = text.find('e');
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.')
            form.digits += text[i];
    }
    form.pointPosition = std::atoi(text.c_str() + ePos + 1) + 1;
    return form;
}

namespace {

bool IsPlaceholder(QChar c)
{
    return c == u'#' || c == u'0';
}

// What the mask asks of the number.
struct MaskShape {
    qsizetype pointIndex = -1;     // index of the decimal point in the mask, -1 when none
    int fractionDigits = 0;        // digit positions after the point
    int mandatoryFraction = 0;     // of those, up to the last "0"
    int minimumInteger = 0;        // integer positions from the first "0" to the point
    bool percent = false;
};

MaskShape ShapeOf(QStringView mask)
{
    MaskShape shape;
    shape.pointIndex = mask.indexOf(u'.');
    const qsizetype integerEnd = shape.pointIndex < 0 ? mask.size() : shape.pointIndex;
    bool zeroSeen = false;
    for (qsizetype i = 0; i < integerEnd; ++i) {
        zeroSeen = zeroSeen || mask[i] == u'0';
        if (zeroSeen && IsPlaceholder(mask[i]))
            ++shape.minimumInteger;
    }
    for (qsizetype i = integerEnd + 1; i < mask.size(); ++i) {
        if (IsPlaceholder(mask[i])) {
            ++shape.fractionDigits;
            if (mask[i] == u'0')
                shape.mandatoryFraction = shape.fractionDigits;
        }
    }
    shape.percent = mask.contains(u'%');
    return shape;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Lays the integer digits, the fraction digits and the sign into the mask's positions.
QString Assemble(QStringView mask, const MaskShape& shape, bool negative,
                 const std::string& integerPart, const std::string& fractionPart)
{
    std::string out = negative ? "-" : "";
    const qsizetype integerEnd = shape.pointIndex < 0 ? mask.size() : shape.pointIndex;
    bool integerPrinted = false;
    std::size_t fractionIndex = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (i < integerEnd && IsPlaceholder(c)) {
            if (!integerPrinted)
                out += integerPart;
            integerPrinted = true;
        } else if (i == shape.pointIndex) {
            if (!integerPrinted)
                out += integerPart;
            integerPrinted = true;
            out += '.';
        } else if (i > shape.pointIndex && shape.pointIndex >= 0 && IsPlaceholder(c)) {
            if (fractionIndex < fractionPart.size())
                out += fractionPart[fractionIndex++];
        } else {
            out += QString(c).toStdString();
        }
    }
    if (!integerPrinted)
        out += integerPart;
    return QString::fromStdString(out);
}

QString FormatNonFinite(bool negative, QStringView mask)
{
    QString out = negative ? QStringLiteral("-") : QString();
    for (const QChar c : mask)
        out += IsPlaceholder(c) ? QChar(u'?') : c;
    return out;
}

QString FormatDecimal(DecimalForm form, QStringView mask)
{
    const MaskShape shape = ShapeOf(mask);
    if (shape.percent && !form.digits.empty())
        form.pointPosition += 2;

    // The digits kept are the value times 10^fractionDigits as a whole number.
    const int kept = form.pointPosition + shape.fractionDigits;
    std::string scaled;
    char roundingDigit = '0';
    if (kept >= 0) {
        scaled = form.digits.substr(0, std::min<std::size_t>(kept, form.digits.size()));
        scaled.append(static_cast<std::size_t>(kept) - scaled.size(), '0');
        if (static_cast<std::size_t>(kept) < form.digits.size())
            roundingDigit = form.digits[kept];
    }
    if (roundingDigit >= '5')
        Increment(scaled);

    const auto fraction = static_cast<std::size_t>(shape.fractionDigits);
    if (scaled.size() < fraction)
        scaled.insert(0, fraction - scaled.size(), '0');

    std::string integerPart = scaled.substr(0, scaled.size() - fraction);
    std::string fractionPart = scaled.substr(scaled.size() - fraction);
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size()));
    if (integerPart.size() < static_cast<std::size_t>(shape.minimumInteger))
        integerPart.insert(0, shape.minimumInteger - integerPart.size(), '0');
    while (fractionPart.size() > static_cast<std::size_t>(shape.mandatoryFraction) && fractionPart.back() == '0')
        fractionPart.pop_back();

    return Assemble(mask, shape, form.negative, integerPart, fractionPart);
}

// Where a scientific mask's exponent part starts ("E+" or "E-"), -1 for other masks.
qsizetype ExponentIndex(QStringView mask)
{
    for (qsizetype i = 0; i + 1 < mask.size(); ++i) {
        if ((mask[i] == u'E' || mask[i] == u'e') && (mask[i + 1] == u'+' || mask[i + 1] == u'-'))
            return i;
    }
    return -1;
}

// A scientific mask: the mantissa keeps as many integer digits as its integer positions and
// is rounded at its last digit, halves away from zero; the exponent is printed with at least
// as many digits as the mask has after "E+" or "E-". "E+" always prints the exponent's sign,
// "E-" only a minus.
QString FormatScientific(DecimalForm form, QStringView mask, qsizetype exponentIndex)
{
    const QStringView mantissaMask = mask.first(exponentIndex);
    const MaskShape shape = ShapeOf(mantissaMask);
    const qsizetype integerEnd = shape.pointIndex < 0 ? mantissaMask.size() : shape.pointIndex;
    const int integerDigits =
        std::max<int>(1, static_cast<int>(std::count_if(mantissaMask.begin(), mantissaMask.begin() + integerEnd,
                                                         IsPlaceholder)));
    const int significant = integerDigits + shape.fractionDigits;

    int exponent = 0;
    std::string digits(static_cast<std::size_t>(significant), '0');
    if (!form.digits.empty()) {
        std::string kept = form.digits.substr(0, std::min<std::size_t>(significant, form.digits.size()));
        kept.append(static_cast<std::size_t>(significant) - kept.size(), '0');
        if (static_cast<std::size_t>(significant) < form.digits.size() && form.digits[significant] >= '5')
            Increment(kept);
        exponent = form.pointPosition - integerDigits;
        // 9.995 rounds to 10.00: one digit more, and the point moves one place.
        if (kept.size() > static_cast<std::size_t>(significant)) {
            kept.pop_back();
            ++exponent;
        }
        digits = kept;
    }
    std::string integerPart = digits.substr(0, static_cast<std::size_t>(integerDigits));
    std::string fractionPart = digits.substr(static_cast<std::size_t>(integerDigits));
    while (fractionPart.size() > static_cast<std::size_t>(shape.mandatoryFraction) && fractionPart.back() == '0')
        fractionPart.pop_back();
    QString text = Assemble(mantissaMask, shape, form.negative, integerPart, fractionPart);

    const bool signAlways = mask[exponentIndex + 1] == u'+';
    qsizetype exponentEnd = exponentIndex + 2;
    while (exponentEnd < mask.size() && IsPlaceholder(mask[exponentEnd]))
        ++exponentEnd;
    const int exponentDigits = static_cast<int>(exponentEnd - exponentIndex - 2);
    QString exponentText = QString::number(std::abs(exponent));
    if (exponentText.size() < exponentDigits)
        exponentText.prepend(QString(exponentDigits - exponentText.size(), u'0'));
    text += mask[exponentIndex];
    if (exponent < 0)
        text += u'-';
    else if (signAlways)
        text += u'+';
    text += exponentText;
    text += mask.sliced(exponentEnd);
    return text;
}

QString FormatForm(const DecimalForm& form, QStringView mask)
{
    const qsizetype exponentIndex = ExponentIndex(mask);
    return exponentIndex < 0 ? FormatDecimal(form, mask) : FormatScientific(form, mask, exponentIndex);
}

} // namespace

QString FormatMasked(double value, QStringView mask)
{
    if (!std::isfinite(value))
        return FormatNonFinite(value < 0, mask);
    return FormatForm(ToDecimalForm(value, 15), mask);
}

QString FormatMaskedSingle(float value, QStringView mask)
{
    if (!std::isfinite(value))
        return FormatNonFinite(value < 0, mask);
    return FormatForm(ToDecimalForm(value, 7), mask);
}
