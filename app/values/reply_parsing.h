// Text helpers between the instrument's replies, the display texts and the numbers the
// windows compute with: cutting a reply at its line feed, reading value texts with units
// ("500mV", "1.000kHz") back into numbers, choosing the unit a value is shown in, and the
// number-with-unit parameters of commands. Pure functions apart from ValueParseOk.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// Whether the last value text read held a valid value: -1 yes, 0 no. Every value parser
// sets it on every call (a failed parse returns 0, which is also a valid value).
extern std::int16_t ValueParseOk;

// The characters before the first line feed; the whole text when it has none. A carriage
// return before the line feed stays.
QString CutAtLineFeed(QStringView text);

// Value texts back to numbers. A text holding ">", "*" or "<", a missing unit letter, or a
// character before it that is neither a digit nor one of the parser's prefixes gives 0 with
// ValueParseOk 0. The unit letter is found case-sensitively ("M" and "m" differ).
// Hertz: "GHz", "MHz", "kHz", "Hz", "mHz".
double ParseFreqReply(QStringView text);
// Volts of volts/div and offset texts: "kV", "V", "mV", "uV", "nV", "pV".
double ParseVoltReply(QStringView text);
// Volts of measurement texts: "MV", "kV", "V", "mV", "uV".
double ParseMeasVoltReply(QStringView text);
// Seconds: "s", "ms", "us", "ns", "ps".
double ParseTimeReply(QStringView text);
// A time text as mantissa and decimal exponent: "500ns" gives "500.000E-9", "20s" "20.000";
// an empty text when the time text held no valid value.
QString TimeReplyToExpText(QStringView text);

// How a value is shown in a number box beside a unit list: the number text (mask "0.000",
// "0.00" for percent, or "???.?" out of range), the index of the unit in the list and the
// two joined with the unit word of that index ("1.500mV", "2.500KHz", "45.60%").
struct UnitChoice {
    QString number;
    int unitIndex;
    QString text;
};
// Unit indices: 0 "MV", 1 "kV", 2 "V", 3 "mV", 4 "uV".
UnitChoice ChooseVoltUnit(double volts);
// Unit indices: 0 "GHz", 1 "MHz", 2 "KHz", 3 "Hz", 4 "mHz".
UnitChoice ChooseFreqUnit(double hertz);
// Unit indices: 0 "ps", 1 "ns", 2 "us", 3 "ms", 4 "s".
UnitChoice ChooseTimeUnit(double seconds);
// Always index 0 and "%".
UnitChoice ChoosePercentUnit(double ratio);

// Command parameters: the value written in a unit one step larger than the usual
// engineering one ("0.5us" for 500 ns, "0.002s" for 2 ms), zero and negative values in the
// smallest ("0.0ns", "-200000000.0nv"); always "." as the decimal point.
QString TimeToCmdText(double seconds);
QString VoltToCmdText(double volts);
// The same text as TimeToCmdText.
QString TimeToCmdTextPoint(double seconds);
