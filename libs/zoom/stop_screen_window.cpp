// The visible stretch of a stopped long-memory capture: which samples fall on the 300
// columns (12 divisions of 25) and where the first and last of them land. Times are whole
// picoseconds; the sums are worked in 128 bits so that no input can overflow them.
#include "fendrel.h"

namespace {

using Picoseconds = __int128;

// Truncates toward zero; false when the value is not a number or does not fit 64 bits.
bool TruncateToInt64(double value, std::int64_t& result)
{
    if (!(value >= -0x1p63 && value < 0x1p63))
        return false;
    result = static_cast<std::int64_t>(value);
    return true;
}

Picoseconds FloorHalf(Picoseconds value)
{
    return value / 2 - (value % 2 < 0 ? 1 : 0);
}

Picoseconds Limit(Picoseconds value, Picoseconds low, Picoseconds high)
{
    return value < low ? low : (value > high ? high : value);
}

} // namespace

extern "C" {

FENDREL_API void devGetStopScrWave64(std::uint8_t mode, float sampleRate, std::int32_t depth, double viewDelay,
    double captureDelay, double timePerDivision, std::int32_t tailSamples, std::int32_t* firstIndex,
    std::int32_t* lastIndex, std::int16_t* firstSampleColumn, std::int16_t* lastSampleColumn,
    std::int16_t* firstDataColumn, std::int16_t* lastDataColumn)
{
    // The single-precision value nearest 10^12: the sample spacing comes out one
    // picosecond short of the exact quotient at the usual rates, and positions follow it.
    constexpr float picosecondsPerSecond = 999999995904.0f;
    std::int64_t viewPs = 0;
    std::int64_t capturePs = 0;
    std::int64_t divisionPs = 0;
    std::int64_t samplePs = 0;
    if (mode == 2 || !TruncateToInt64(viewDelay * 1e12, viewPs) || !TruncateToInt64(captureDelay * 1e12, capturePs)
        || !TruncateToInt64(timePerDivision * 1e12, divisionPs)
        || !TruncateToInt64(static_cast<double>(picosecondsPerSecond) / static_cast<double>(sampleRate), samplePs)
        || divisionPs <= 0 || samplePs <= 0)
        return;

    const Picoseconds s = samplePs;
    const Picoseconds t = divisionPs;
    const Picoseconds memory = s * depth;
    const Picoseconds tail = s * tailSamples;
    const Picoseconds screen = 12 * t;
    const Picoseconds centre = FloorHalf(memory) + (Picoseconds(viewPs) - capturePs);
    const Picoseconds left = centre - 6 * t;
    const Picoseconds right = centre + 299 * t / 50;

    if (left >= 0 && left <= memory - tail) {
        const Picoseconds past = left % s;
        *firstIndex = static_cast<std::int32_t>(left / s + (past != 0 ? 1 : 0));
        *firstSampleColumn = static_cast<std::int16_t>(past == 0 ? 0 : Limit((s - past) * 25 / t, -3000, 3000));
        *firstDataColumn = 0;
    } else if (left > -screen && left < 0) {
        *firstIndex = 0;
        *firstSampleColumn = static_cast<std::int16_t>(-left * 25 / t + 1);
        *firstDataColumn = *firstSampleColumn;
    } else {
        *firstIndex = -1;
        *firstSampleColumn = -1;
        *firstDataColumn = -1;
    }

    if (right >= 0 && right < memory - tail) {
        *lastIndex = static_cast<std::int32_t>(right / s);
        *lastSampleColumn = static_cast<std::int16_t>(Limit(299 - right % s * 25 / t, -3000, 3000));
        *lastDataColumn = 299;
    } else if (right >= memory - tail && right < memory + screen - tail) {
        // The last sample's distance from column 299, rounded to the nearest column.
        const Picoseconds column = 299 - ((right - memory + s + tail) * 25 + t / 2) / t;
        *lastIndex = static_cast<std::int32_t>(std::int64_t{depth} - 1 - tailSamples);
        *lastSampleColumn = static_cast<std::int16_t>(column < 0 ? 0 : column);
        *lastDataColumn = *lastSampleColumn;
    } else {
        *lastIndex = -2;
        *lastSampleColumn = -2;
        *lastDataColumn = -2;
    }
}

} // extern "C"
