// Pelvane's sample-array exports: vertical rescaling of screen samples and the
// renderer's column mapping.
#include "pelvane.h"

#include "column_mapping.h"

namespace {

// Truncates toward zero; false when the value is not a number or does not fit 32 bits.
bool TruncateToInt32(double value, std::int32_t& result)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return false;
    result = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

extern "C" {

PELVANE_API void WaveZoomV(const std::uint8_t* source, std::int16_t* output, std::uint8_t invert,
    std::int16_t height, std::uint32_t count, float displayVoltsPerDiv, float displayOffset,
    float captureVoltsPerDiv, float captureOffset)
{
    // The volts/div in whole millivolts, from the single-precision settings worked in double:
    // 0.01 V becomes 9 mV, so the rescaling ratio is that of the truncated values.
    std::int32_t displayMillivolts = 0;
    std::int32_t captureMillivolts = 0;
    std::int32_t displayOffsetCounts = 0;
    std::int32_t captureOffsetCounts = 0;
    if (!TruncateToInt32(static_cast<double>(displayVoltsPerDiv) * 1000, displayMillivolts)
        || !TruncateToInt32(static_cast<double>(captureVoltsPerDiv) * 1000, captureMillivolts)
        || !TruncateToInt32(static_cast<double>(displayOffset) / displayVoltsPerDiv * 25, displayOffsetCounts)
        || !TruncateToInt32(static_cast<double>(captureOffset) / captureVoltsPerDiv * 25, captureOffsetCounts)
        || displayMillivolts == 0)
        return;

    const std::int16_t base = static_cast<std::int16_t>(height * 125 / 200);
    const std::int16_t top = static_cast<std::int16_t>(height * 255 / 200);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int64_t v = (std::int64_t{source[i]} + captureOffsetCounts - 125) * captureMillivolts / displayMillivolts;
        if (invert == 1)
            v = -v;
        // Far outside the window either way; bounding it keeps the next product in range
        // without changing the limited result.
        constexpr std::int64_t farOutside = std::int64_t{1} << 40;
        v = v > farOutside ? farOutside : (v < -farOutside ? -farOutside : v);
        v = (v - displayOffsetCounts) * height / 200 + base;
        if (v > top)
            v = top;
        if (v < 0)
            v = 0;
        output[i] = static_cast<std::int16_t>(v);
    }
}

PELVANE_API PelvaneWaveZoomFunction WaveZoom;

PELVANE_API void WaveZoom(const std::int16_t* samples, std::int16_t* points, std::int32_t firstIndex,
    std::int32_t lastIndex, std::int16_t firstColumn, std::int16_t lastColumn, std::int16_t width)
{
    MapSamplesToColumns(samples, points, firstIndex, lastIndex, firstColumn, lastColumn, width,
        ColumnMappingVariant::Renderer);
}

} // extern "C"
