// The texts of the cursor read-outs: voltage, time and frequency differences with their
// units, and a time text read back into seconds. Pure functions, shared by the waveform and
// the memory-waveform windows; the decimal point is always ".".
#pragma once

#include <QString>
#include <QStringView>

// Volts as "0.0" followed by "V" from 1 V up, else millivolts "0.0mV" (0 gives "0.0mV"). The
// unit is chosen on the unrounded value, so 0.99996 gives "1000.0mV".
QString ConvertVoltToStr(double volts);
// Seconds as "0.00" followed by "s", "ms", "us", "ns" or "ps"; exactly 0 gives "0.000s";
// anything below 1 ps (and a negative time) gives the empty text.
QString ConvertTimeToStr(double seconds);
// Hertz as "0.00" followed by "GHz", "MHz", "KHz" or "Hz" (also below 1 Hz and negative).
QString ConvertFreqToStr(double hertz);
// The seconds of a text made by ConvertTimeToStr: the number before the unit prefix ("p",
// "n", "u", "m") or before the "s"; 0 for a text without a unit it knows. The number ends at
// the first character that cannot continue it, so a "," ends it.
double GetTimeVlu(QStringView text);
