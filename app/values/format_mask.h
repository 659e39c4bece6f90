// The format-mask engine behind every display and command text: "#" an optional digit,
// "0" a digit always printed, "." the decimal point (always "."), "%" scales by 100 and
// prints "%", "E+" or "E-" followed by digit positions writes the value in scientific form
// ("0.00E+00"), any other character is printed as it stands.
#pragma once

#include <QString>
#include <QStringView>

#include <string>

// A finite value rounded to a number of significant digits, as 0.<digits> × 10^pointPosition.
// Zero (and a value that is not finite) has no digits.
struct DecimalForm {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;
};

DecimalForm ToDecimalForm(double value, int significantDigits);

// `value` under `mask`. The number is first written in decimal with 15 significant digits
// (a double), then rounded at the mask's last digit, halves away from zero; the integer
// part is printed in full, and a negative value gets a leading "-", also when it rounds to
// zero ("-0.00").
// A value that is not finite prints "?" in every digit position.
QString FormatMasked(double value, QStringView mask);

// The same for a single-precision value, first written with 7 significant digits, so that
// a single 1.005 under "#.00" gives "1.01".
QString FormatMaskedSingle(float value, QStringView mask);
