// The leading-number rule and single-precision rounding.
#include "values/leading_number.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <locale.h>

namespace {

// Reads a number off the front of a text in one pass, collecting mantissa and exponent characters
// separately, then converts them with strtod in a fixed locale. LeadingSingle chains LeadingNumber
// and RoundToSingle, so a text is parsed in double precision before it is narrowed. No failure is
// reported: a text without a number and a text of zero both give 0.
bool IsSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// strtod in the "C" locale, so that a comma locale does not change what "." means.
double ParseAscii(const std::string& number)
{
    // Created on the first call and kept for the life of the process, so later calls reuse it.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

} // namespace

double LeadingNumber(QStringView text)
{
    enum class Stage { Sign, Integer, Fraction, ExponentSign, Exponent };
    Stage stage = Stage::Sign;
    std::string mantissa;
    std::string exponent;
    bool mantissaDigits = false;
    bool exponentDigits = false;

    for (const QChar c : text) {
        if (IsSkipped(c))
            continue;
        bool taken = true;
        switch (stage) {
        case Stage::Sign:
            if (c == u'+' || c == u'-') {
                mantissa += static_cast<char>(c.unicode());
                stage = Stage::Integer;
                break;
            }
            // Without a sign the same character falls through to the integer stage, since it may
            // already be a digit or the point.
            stage = Stage::Integer;
            [[fallthrough]];
        case Stage::Integer:
            if (IsDigit(c)) {
                mantissa += static_cast<char>(c.unicode());
                mantissaDigits = true;
            } else if (c == u'.') {
                mantissa += '.';
                stage = Stage::Fraction;
            } else if ((c == u'E' || c == u'e') && mantissaDigits) {
                stage = Stage::ExponentSign;
            } else {
                taken = false;
            }
            break;
        case Stage::Fraction:
            if (IsDigit(c)) {
                mantissa += static_cast<char>(c.unicode());
                mantissaDigits = true;
            } else if ((c == u'E' || c == u'e') && mantissaDigits) {
                stage = Stage::ExponentSign;
            } else {
                taken = false;
            }
            break;
        case Stage::ExponentSign:
            if (c == u'+' || c == u'-') {
                exponent += static_cast<char>(c.unicode());
                stage = Stage::Exponent;
                break;
            }
            stage = Stage::Exponent;
            [[fallthrough]];
        case Stage::Exponent:
            if (IsDigit(c)) {
                exponent += static_cast<char>(c.unicode());
                exponentDigits = true;
            } else {
                taken = false;
            }
            break;
        }
        // The breaks inside the switch leave just the switch; this one ends the loop.
        if (!taken)
            break;
    }

    // A lone sign or point holds no number.
    if (!mantissaDigits)
        return 0.0;
    // An exponent without digits is dropped, so "5E+" reads 5.
    if (exponentDigits)
        mantissa += "e" + exponent;
    return ParseAscii(mantissa);
}

float RoundToSingle(double value)
{
    // Halfway between the largest single and 2^128 a value already rounds to infinity.
    static const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::abs(value) >= overflow) {
        const float infinity = std::numeric_limits<float>::infinity();
        return std::signbit(value) ? -infinity : infinity;
    }
    return static_cast<float>(value);
}

float LeadingSingle(QStringView text)
{
    return RoundToSingle(LeadingNumber(text));
}
