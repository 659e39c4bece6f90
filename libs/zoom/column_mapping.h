// Mapping of a stretch of analogue samples onto screen columns, two points per column:
// decimation into (min, max) pairs, a plain copy, or interpolation in 8.8 fixed point.
// Fendrel's WaveZoom and the renderer library's variant of it are built from this code.
#pragma once

#include <cstdint>

enum class ColumnMappingVariant {
    Zoom,     // Fendrel: one sample fills flat, two samples are interpolated
    Renderer, // Pelvane: one sample is ramped towards the next, two samples fill flat
};

// Returns false, with nothing written, for an empty sample range, an empty column range
// or a width below 1.
bool MapSamplesToColumns(const std::int16_t* samples, std::int16_t* points, std::int32_t first, std::int32_t last,
    std::int16_t firstColumn, std::int16_t lastColumn, std::int16_t width, ColumnMappingVariant variant);
