// Numbers written as the short texts the program shows, stores and sends: the general
// number text and the display formatters with engineering units ("500mV", "2.000ms",
// "1.000kHz"). Pure functions; the decimal point is always ".", whatever the locale, since
// every reader of these texts (uploads, files, comparisons) reads "." only.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The general number text: the decimal form of `value` with at most 15 significant digits,
// no trailing zeros and "." as the decimal point ("0.4", "1.5", "0", "-0.2"); magnitudes
// below 1E-4 or from 1E15 up take an exponent form ("5E-09", "1.25E+15").
QString GeneralNumberText(double value);

// The formatters read the leading number of their text in single precision and pick a rung
// by magnitude, with thresholds just under each power of ten.

// Volts, 3 significant digits: "MV", "kV", "V", "mV", "uV"; "??.?V" from 9999900 up in
// magnitude; "0.00uV" for -0.00000099999 <= x < 0.00000099999.
QString FormatVoltText(QStringView volts);
// Seconds, 3, 4 or 5 significant digits: "s", "ms", "us", "ns", "ps"; "0.00s", "0.000s" or
// "0.0000s" near zero; everything from 100 s up in seconds.
QString FormatTimeText(QStringView seconds);
QString FormatTimeText4(QStringView seconds);
QString FormatTimeText5(QStringView seconds);
// Hertz, 4 significant digits: "GHz", "MHz", "kHz", "Hz", "mHz"; "??.???" below 1 mHz
// (zero and negative values included) and from 1 THz up.
QString FormatFreqText(QStringView hertz);
// A point's time or voltage in a data list: "0.00E+00" from 1 up, "0.00E-00" below it, so
// 2.5 gives "2.50E+00", 0.0025 "2.50E-03", -2.5 "-2.50E00" and 0 "0.00E00".
QString DataPointText(float value);
// Decibels: "#000.0dB", "#00.0dB" or "#0.00dB" by magnitude; "****dB" / "-****dB" beyond 9999.9.
QString FormatDecibelText(QStringView decibels);
// A ratio as percent: "0.00%" below 0.1, else "00.0%" (0.5 gives "50.0%").
QString FormatPercentText(QStringView ratio);
// A level in volts over a volts/div (each the leading number of its text, in double
// precision) as divisions, "#0.00" and "div" ("2.50div"). No text when the volts/div reads
// as 0 or the quotient is not finite: the caller keeps the text it had.
std::optional<QString> FormatDivisionRatio(QStringView level, QStringView voltsPerDiv);
