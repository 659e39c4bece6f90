// Fendrel's analogue column mapping export and the items of the library template it
// was started from.
#include "fendrel.h"

#include "column_mapping.h"

extern "C" {

FENDREL_API std::int32_t WaveZoom(const std::int16_t* samples, std::int16_t* points, std::int32_t firstIndex,
    std::int32_t lastIndex, std::int16_t firstColumn, std::int16_t lastColumn, std::int16_t width)
{
    return MapSamplesToColumns(samples, points, firstIndex, lastIndex, firstColumn, lastColumn, width,
               ColumnMappingVariant::Zoom)
        ? 1
        : 0;
}

FENDREL_API std::int32_t AddNum(std::int32_t a, std::int32_t b)
{
    // A 32-bit sum that wraps rather than overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

FENDREL_API std::int32_t fnFendrel()
{
    return 42;
}

FENDREL_API std::int32_t nFendrel = 0;

} // extern "C"

CFendrel::CFendrel() = default;

CFendrel& CFendrel::operator=(const CFendrel&) = default;
