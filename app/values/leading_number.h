// Reading the number at the start of a text, the way every reply and setting text is read,
// and the single-precision rounding that the display formatters work in.
#pragma once

#include <QStringView>

// The leading number of `text`: blanks, tabs and line feeds are skipped wherever they
// stand; then an optional sign, digits, an optional "." with more digits and an optional
// exponent ("E" or "e", an optional sign, digits) are read up to the first character that
// cannot continue the number. "500mV" reads 500, "1.000e-03" 0.001, a text without a number 0.
// The decimal point is always ".", whatever the locale. A number beyond the double range
// reads as an infinity of its sign.
double LeadingNumber(QStringView text);

// `value` rounded to single precision; beyond the single range it becomes an infinity of its
// sign rather than an undefined conversion.
float RoundToSingle(double value);

// The leading number held in single precision.
float LeadingSingle(QStringView text);
