// Analogue samples onto screen columns. Interpolated values are worked as sample x 256
// and floored back to whole samples; every position and step is an exact integer
// computation, so a redraw always lands on the same points.
#include "column_mapping.h"

#include "even_share.h"

namespace {

std::int64_t Sample(const std::int16_t* samples, std::int64_t index)
{
    return static_cast<std::uint16_t>(samples[index]);
}

// Floor division by 256: a ramp that runs below 0 keeps falling rather than bending at 0.
std::int16_t FromFixedPoint(std::int64_t value)
{
    const std::int64_t whole = value / 256 - (value % 256 < 0 ? 1 : 0);
    return static_cast<std::int16_t>(whole);
}

// The point k steps away from `from` along a ramp going up or down.
std::int16_t RampPoint(std::int64_t from, std::int64_t k, std::int64_t step, bool up)
{
    return FromFixedPoint(from * 256 + (up ? k * step : -k * step));
}

std::int64_t Distance(std::int64_t a, std::int64_t b)
{
    return a < b ? b - a : a - b;
}

void Fill(std::int16_t* points, std::int64_t count, std::int16_t value)
{
    for (std::int64_t k = 0; k < count; ++k)
        points[k] = value;
}

// Each column takes its share of the samples, in memory order. The extreme reached later
// in a column is drawn second.
void Decimate(const std::int16_t* samples, std::int16_t* points, std::int64_t first, std::int64_t count,
    std::int64_t columns)
{
    EvenShare share(count, columns);
    std::int64_t position = first;
    for (std::int64_t j = 0; j < columns; ++j) {
        const std::int64_t taken = share.Next();
        std::int64_t maximum = 0;
        std::int64_t minimum = 1000;
        bool maximumLast = false;
        for (std::int64_t i = 0; i < taken; ++i) {
            const std::int64_t s = Sample(samples, position++);
            if (s > maximum) {
                maximum = s;
                maximumLast = true;
            }
            if (s < minimum) {
                minimum = s;
                maximumLast = false;
            }
        }
        points[2 * j] = static_cast<std::int16_t>(maximumLast ? minimum : maximum);
        points[2 * j + 1] = static_cast<std::int16_t>(maximumLast ? maximum : minimum);
    }
}

// Fewer samples than points: straight segments between neighbouring samples over the
// 2 x columns points, with the segment before the stretch continued back to point 0 and
// the one after it continued to the end of the trace area. A 0 sample is not ramped to or
// from: the segment stays flat at its first value.
void Interpolate(const std::int16_t* samples, std::int16_t* points, std::int64_t first, std::int64_t last,
    std::int64_t firstColumn, std::int64_t lastColumn, std::int64_t width)
{
    const std::int64_t d = last - first;
    const std::int64_t m = 2 * (lastColumn - firstColumn + 1);
    const bool leadIn = firstColumn > 0 && first > 0;
    const std::int64_t origin = leadIn ? 0 : 2 * firstColumn;
    const auto put = [&](std::int64_t point, std::int16_t value) { points[point - origin] = value; };

    if (leadIn) {
        const std::int64_t a = Sample(samples, first - 1);
        const std::int64_t b = Sample(samples, first);
        const std::int64_t step = Distance(a, b) * 256 * d / m;
        for (std::int64_t k = 1; k <= 2 * firstColumn; ++k)
            put(2 * firstColumn - k, a == b ? static_cast<std::int16_t>(a) : RampPoint(b, k, step, a > b));
    }

    for (std::int64_t t = 0; t < d; ++t) {
        const std::int64_t u = Sample(samples, first + t);
        const std::int64_t v = Sample(samples, first + t + 1);
        const std::int64_t start = 2 * firstColumn + t * m / d;
        const std::int64_t end = 2 * firstColumn + (t + 1) * m / d;
        put(start, static_cast<std::int16_t>(u));
        put(end, static_cast<std::int16_t>(v));
        const bool flat = u == v || u == 0 || v == 0;
        const std::int64_t step = flat ? 0 : Distance(u, v) * 256 / (end - start);
        for (std::int64_t k = 1; k < end - start; ++k)
            put(start + k, flat ? static_cast<std::int16_t>(u) : RampPoint(u, k, step, u < v));
    }

    if (lastColumn < width - 1) {
        const std::int64_t a = Sample(samples, last);
        const std::int64_t b = Sample(samples, last + 1);
        const std::int64_t step = Distance(a, b) * 256 * d / m;
        for (std::int64_t k = 1; 2 * lastColumn + 1 + k <= 2 * width - 1; ++k)
            put(2 * lastColumn + 1 + k, a == b ? static_cast<std::int16_t>(a) : RampPoint(a, k, step, a < b));
    }
}

// The renderer's one-sample range: a ramp from the sample towards the next one, changing by
// their distance / (columns - 1) per point. On a single column there is no ramp to draw and
// the two points stay flat at the sample.
void RampOneSample(const std::int16_t* samples, std::int16_t* points, std::int64_t first, std::int64_t columns)
{
    const std::int64_t a = Sample(samples, first);
    const std::int64_t b = Sample(samples, first + 1);
    if (a == b || columns == 1) {
        Fill(points, 2 * columns, static_cast<std::int16_t>(a));
        return;
    }
    const std::int64_t step = Distance(a, b) * 256 / (columns - 1);
    for (std::int64_t k = 0; k < 2 * columns; ++k)
        points[k] = RampPoint(a, k + 1, step, a < b);
}

} // namespace

bool MapSamplesToColumns(const std::int16_t* samples, std::int16_t* points, std::int32_t first, std::int32_t last,
    std::int16_t firstColumn, std::int16_t lastColumn, std::int16_t width, ColumnMappingVariant variant)
{
    const std::int64_t count = static_cast<std::int64_t>(last) - first + 1;
    // The column count is a 16-bit value: a range too wide for it counts as empty.
    const std::int16_t columns = static_cast<std::int16_t>(lastColumn - firstColumn + 1);
    if (count < 1 || columns < 1 || width < 1)
        return false;

    if (count == 2 * columns) {
        for (std::int64_t i = 0; i < count; ++i)
            points[i] = samples[first + i];
    } else if (count > 2 * columns) {
        Decimate(samples, points, first, count, columns);
    } else if (count == 1 && variant == ColumnMappingVariant::Renderer) {
        RampOneSample(samples, points, first, columns);
    } else if (count == 1 || (count == 2 && variant == ColumnMappingVariant::Renderer)) {
        Fill(points, 2 * columns, samples[first]);
    } else {
        Interpolate(samples, points, first, last, firstColumn, lastColumn, width);
    }
    return true;
}
