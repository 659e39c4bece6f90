// The vertical and horizontal scale helpers: the volts/div text at probe 1X, the fine and
// coarse volts/div steps, the 1-2-5 time/div steps, the 25-pixels-per-division conversions
// and the picosecond counts of the files. Pure functions. The volts/div ladders are those
// of the one instrument family the program knows: 1 mV/div to 10 V/div.
#pragma once

#include <QString>

#include <cstdint>

// The instrument's own volts/div text for a text shown with a probe ("1.00V" at "10X" gives
// "100mV"); "1X" returns the text unchanged, a shown text that is no step of the probe
// gives "10.0V", a probe other than 1X, 2X, 5X, 10X, 50X, 100X, 500X, 1000X an empty text.
QString GetVoltDivText(const QString& voltDivText, const QString& probeText);

// Both work on the volts/div rounded to whole microvolts and take |steps| steps, up for a
// positive count, down for a negative one; 0 returns the rounded value. A volts/div whose
// microvolt count does not fit in 32 bits (beyond ±2147 V) comes back unchanged.
// Fine steps are a hundredth of the upper end of the 1-2-5 range holding the value, at
// least 50 uV; down never below 1 mV, and 0.5 mV or less stays.
float AdjustVoltDivFine(float voltDiv, std::int16_t steps);
// Coarse steps move along 1 mV, 2 mV, 5 mV ... 5 V, 10 V; a value between two rungs counts
// as the upper one; 0.5 mV or less becomes 1 mV; above 5 V nothing steps up.
float AdjustVoltDivCoarse(float voltDiv, std::int16_t steps);
// One step along 1 ps, 2 ps, 5 ps ... 20 s, 50 s: up for a direction of 1 or more, down
// otherwise. A value between two rungs counts as the upper one; 2 ns takes values up to
// 2.001 ns when stepping up; above 50 s the value comes back unchanged.
double AdjustTimeDiv(double timeDiv, std::int16_t direction);

// Rows on the screen and volts at 25 rows per division.
float PixelsToVolts(std::int16_t pixels, float voltDiv);
// Rounded to the nearest row, halves to even; a result beyond the 16-bit range (a volts/div
// of 0 included) is held at its end, 0 / 0 gives 0.
std::int16_t VoltsToPixels(float volts, float voltDiv);

// A signed 64-bit picosecond count, given as its low half (taken unsigned) and its high half.
double PicosecondsToSeconds(std::int32_t lowHalf, std::int32_t highHalf);
