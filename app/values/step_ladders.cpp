// The scale ladders and the screen conversions.
#include "values/step_ladders.h"

#include "values/leading_number.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Steps volts/div and time/div values along fixed tables, undoes a probe factor in a volts/div
// text and converts between screen rows, volts and seconds. The two volts/div adjusters share
// AdjustVoltDiv, which turns the value into whole microvolts, applies FineStep or CoarseStep once
// per requested step and converts back at the end, so rounding does not build up over many steps.
// The probe lookup and AdjustTimeDiv search their tables directly. Apart from the constant tables
// nothing is shared, so calls may come in any order.
constexpr std::array<const char*, 8> Probes{"1X", "2X", "5X", "10X", "50X", "100X", "500X", "1000X"};

// Each row: the 1X text, then the texts the same step shows at 2X ... 1000X.
constexpr std::array<std::array<const char*, 8>, 12> ProbeSteps{{
    {"1.00mV", "2.00mV", "5.00mV", "10.0mV", "50.0mV", "100mV", "500mV", "1.00V"},
    {"2.00mV", "4.00mV", "10.0mV", "20.0mV", "100mV", "200mV", "1.00V", "2.00V"},
    {"5.00mV", "10.0mV", "25.0mV", "50.0mV", "250mV", "500mV", "2.50V", "5.00V"},
    {"10.0mV", "20.0mV", "50.0mV", "100mV", "500mV", "1.00V", "5.00V", "10.0V"},
    {"20.0mV", "40.0mV", "100mV", "200mV", "1.00V", "2.00V", "10.0V", "20.0V"},
    {"50.0mV", "100mV", "250mV", "500mV", "2.50V", "5.00V", "25.0V", "50.0V"},
    {"100mV", "200mV", "500mV", "1.00V", "5.00V", "10.0V", "50.0V", "100V"},
    {"200mV", "400mV", "1.00V", "2.00V", "10.0V", "20.0V", "100V", "200V"},
    {"500mV", "1.00V", "2.50V", "5.00V", "25.0V", "50.0V", "250V", "500V"},
    {"1.00V", "2.00V", "5.00V", "10.0V", "50.0V", "100V", "500V", "1.00kV"},
    {"2.00V", "4.00V", "10.0V", "20.0V", "100V", "200V", "1000V", "2.00kV"},
    {"5.00V", "10.0V", "25.0V", "50.0V", "250V", "500V", "2500V", "5.00kV"},
}};
// The top of the range in every column, and what a text the column lacks gives.
constexpr const char* TopVoltDiv = "10.0V";

// Fine steps in microvolts by band: the first band whose upper end lies above the value
// (stepping up) or at or above it (stepping down).
struct FineBand {
    // Exclusive when stepping up and inclusive when stepping down, so 5000 goes up by 100 to 5100
    // but down by 50 to 4950.
    std::int32_t upper;
    std::int32_t step;
};
// Must stay in ascending order, because FineStep takes the first band that matches.
constexpr std::array<FineBand, 11> FineBands{{
    {5000, 50}, {10000, 100}, {20000, 200}, {50000, 500}, {100000, 1000}, {200000, 2000},
    {500000, 5000}, {1000000, 10000}, {2000000, 20000}, {5000000, 50000}, {10000000, 100000},
}};
constexpr std::int32_t LowestVoltDiv = 1000;
constexpr std::int32_t HighestVoltDiv = 10000000;
// At or below this the ladders do not step.
constexpr std::int32_t BelowLadder = 500;

constexpr std::array<std::int32_t, 13> CoarseRungs{
    1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000};

std::optional<std::int32_t> ToMicrovolts(float voltDiv)
{
    // Rounding removes the single-precision error: 0.002f times 1e6 is slightly above 2000 and
    // becomes exactly 2000, so it matches its rung.
    const double microvolts = std::nearbyint(static_cast<double>(voltDiv) * 1e6);
    // Written as a negated test so that NaN fails it too; converting NaN or an out-of-range double
    // to an integer is undefined.
    if (!(microvolts >= std::numeric_limits<std::int32_t>::min() && microvolts <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(microvolts);
}

float FromMicrovolts(std::int32_t microvolts)
{
    return RoundToSingle(microvolts / 1e6);
}

std::int32_t FineStep(std::int32_t n, bool up)
{
    if (n <= BelowLadder)
        return n;
    if (!up && n <= LowestVoltDiv)
        return LowestVoltDiv;
    for (const FineBand& band : FineBands) {
        if (up ? n < band.upper : n <= band.upper)
            return up ? std::min(n + band.step, HighestVoltDiv) : n - band.step;
    }
    return n;
}

// Picks the first rung at or above n and moves one place from there: 3000 counts as 5000, so up
// gives 10000 and down gives 2000.
std::int32_t CoarseStep(std::int32_t n, bool up)
{
    if (n <= BelowLadder)
        return LowestVoltDiv;
    for (std::size_t i = 0; i < CoarseRungs.size(); ++i) {
        if (n <= CoarseRungs[i]) {
            // The top rung has no successor, so 6 V, which counts as 10 V, stays 6 V.
            if (up)
                return i + 1 < CoarseRungs.size() ? CoarseRungs[i + 1] : n;
            return i > 0 ? CoarseRungs[i - 1] : CoarseRungs[0];
        }
    }
    return n;
}

float AdjustVoltDiv(float voltDiv, std::int16_t steps, std::int32_t (*step)(std::int32_t, bool))
{
    const std::optional<std::int32_t> microvolts = ToMicrovolts(voltDiv);
    if (!microvolts)
        return voltDiv;
    std::int32_t n = *microvolts;
    const bool up = steps > 0;
    for (int i = 0; i < std::abs(static_cast<int>(steps)); ++i)
        n = step(n, up);
    return FromMicrovolts(n);
}

// 1 ps to 50 s in picoseconds.
constexpr std::array<double, 42> TimeRungs = [] {
    std::array<double, 42> rungs{};
    double decade = 1.0;
    // Fourteen decades of three rungs; the array size must stay a multiple of 3 or the last round
    // indexes past the end.
    for (std::size_t i = 0; i < rungs.size(); i += 3) {
        rungs[i] = decade;
        rungs[i + 1] = 2 * decade;
        rungs[i + 2] = 5 * decade;
        decade *= 10;
    }
    return rungs;
}();

} // namespace

QString GetVoltDivText(const QString& voltDivText, const QString& probeText)
{
    for (std::size_t column = 0; column < Probes.size(); ++column) {
        if (probeText != QLatin1String(Probes[column]))
            continue;
        if (column == 0)
            return voltDivText;
        // The texts must match exactly: "2.50V" at "50X" finds the row starting with "50.0mV",
        // while "1V" at "10X" matches no row.
        for (const auto& row : ProbeSteps) {
            if (voltDivText == QLatin1String(row[column]))
                return QLatin1String(row[0]);
        }
        return QLatin1String(TopVoltDiv);
    }
    return QString();
}

float AdjustVoltDivFine(float voltDiv, std::int16_t steps)
{
    return AdjustVoltDiv(voltDiv, steps, FineStep);
}

float AdjustVoltDivCoarse(float voltDiv, std::int16_t steps)
{
    return AdjustVoltDiv(voltDiv, steps, CoarseStep);
}

double AdjustTimeDiv(double timeDiv, std::int16_t direction)
{
    const double x = timeDiv * 1e12;
    const bool up = direction >= 1;
    for (std::size_t i = 0; i < TimeRungs.size(); ++i) {
        // 2 ns, the rung a product of 2e-9 lands a rounding error above, takes it when stepping up.
        const double bound = up && TimeRungs[i] == 2000.0 ? 2001.0 : TimeRungs[i];
        // The first rung not below x is the current one: 3 ns takes the 5 ns rung, giving 10 ns up
        // or 2 ns down. Zero and negative values take the 1 ps rung.
        if (x <= bound) {
            if (up)
                return TimeRungs[std::min(i + 1, TimeRungs.size() - 1)] / 1e12;
            return TimeRungs[i > 0 ? i - 1 : 0] / 1e12;
        }
    }
    return timeDiv;
}

float PixelsToVolts(std::int16_t pixels, float voltDiv)
{
    return RoundToSingle(pixels / 25.0 * static_cast<double>(voltDiv));
}

std::int16_t VoltsToPixels(float volts, float voltDiv)
{
    const double pixels = std::nearbyint(static_cast<double>(volts) / static_cast<double>(voltDiv) * 25.0);
    // Comes before the clamp, which would let NaN through to the integer cast.
    if (std::isnan(pixels))
        return 0;
    constexpr auto lowest = std::numeric_limits<std::int16_t>::min();
    constexpr auto highest = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(pixels, static_cast<double>(lowest), static_cast<double>(highest)));
}

// The high half carries the sign: halves -1 and -1 give -4294967296 + 4294967295 = -1 ps, while
// low -1 with high 0 gives 4294967295 ps.
double PicosecondsToSeconds(std::int32_t lowHalf, std::int32_t highHalf)
{
    // Joined into one count before dividing: adding the halves' seconds separately loses
    // the small negative counts (-1 ps) to cancellation.
    const std::int64_t picoseconds = (std::int64_t{highHalf} * 4294967296LL) + static_cast<std::uint32_t>(lowHalf);
    return static_cast<double>(picoseconds) / 1e12;
}
