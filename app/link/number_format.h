// Numbers written as the short texts the program shows, stores and sends: the general
// number text and the display formatters with engineering units. Pure functions; the
// decimal point is always ".", whatever the locale.
#pragma once

#include <QString>

// The general number text: the decimal form of `value` with at most 15 significant digits,
// no trailing zeros and "." as the decimal point ("0.4", "1.5", "0", "-0.2"); magnitudes
// below 1E-4 or from 1E15 up take an exponent form ("5E-09", "1.25E+15").
QString GeneralNumberText(double value);
