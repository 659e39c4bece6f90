// The read-out formatters: every example of the voltage, time and frequency texts and of
// reading a time text back.
#include "waveform/cursor_value_texts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Names the function a table row goes through, so one table can hold the examples of all three.
enum class Formatter { Volt, Time, Freq };

struct TextCase {
    Formatter formatter;
    double value;
    const char* text;
};

// Freq leaves the switch and is handled by the last return, so every path returns a value without
// a default label.
QString Format(Formatter formatter, double value)
{
    switch (formatter) {
    case Formatter::Volt:
        return ConvertVoltToStr(value);
    case Formatter::Time:
        return ConvertTimeToStr(value);
    case Formatter::Freq:
        break;
    }
    return ConvertFreqToStr(value);
}

// The time 0.000999999 s is 999.999 us, below the next unit, and two decimals then make it
// 1000.00us. A time of zero has its own text, while negative times and those under a picosecond
// give an empty one.
const TextCase TextCases[] = {
    {Formatter::Volt, 2, "2.0V"},
    {Formatter::Volt, 0.0123, "12.3mV"},
    {Formatter::Volt, 0, "0.0mV"},
    // The unit is chosen before the rounding.
    {Formatter::Volt, 0.99996, "1000.0mV"},
    {Formatter::Time, 0.0123, "12.30ms"},
    {Formatter::Time, 1.5, "1.50s"},
    {Formatter::Time, 0, "0.000s"},
    {Formatter::Time, 5e-13, ""},
    {Formatter::Time, -1, ""},
    {Formatter::Time, 0.000999999, "1000.00us"},
    {Formatter::Time, 3e-9, "3.00ns"},
    {Formatter::Time, 2.5e-12, "2.50ps"},
    {Formatter::Freq, 81000, "81.00KHz"},
    {Formatter::Freq, 2.5e9, "2.50GHz"},
    {Formatter::Freq, 3.2e6, "3.20MHz"},
    {Formatter::Freq, 999.999, "1000.00Hz"},
    {Formatter::Freq, 0.5, "0.50Hz"},
};

struct ReadBackCase {
    const char* text;
    double seconds;
};

// A text gives zero when it has no number, when its unit is not one of time, or when a blank
// stands before the unit.
const ReadBackCase ReadBackCases[] = {
    {"12.30ms", 0.0123}, {"1.50s", 1.5},    {"3.00ns", 3e-9}, {"0.000s", 0},   {"", 0},
    // A comma ends the number: the caller turns commas into points first.
    {"12,30ms", 0.012},  {"2.50ps", 2.5e-12}, {"4.00us", 4e-6}, {"s", 0}, {"12.0Hz", 0}, {"5 s", 0},
};

} // namespace

TEST(CursorValueTexts, FormatEveryExample)
{
    for (const TextCase& c : TextCases)
        EXPECT_EQ(Format(c.formatter, c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(CursorValueTexts, ReadTimeTextsBackIntoSeconds)
{
    for (const ReadBackCase& c : ReadBackCases) {
        const double seconds = GetTimeVlu(QString::fromUtf8(c.text));
        // The tolerance scales with the expected value, since the cases go down to picoseconds.
        // For an expected zero it is zero too, so the result must be exactly 0.
        EXPECT_NEAR(seconds, c.seconds, std::abs(c.seconds) * 1e-12) << c.text;
    }
}
