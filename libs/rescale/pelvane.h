// Exports of the Pelvane library, the trace renderer's library: vertical rescaling of
// 8-bit screen samples between two volts/div and offset settings, and the renderer's own
// variant of the column mapping. Both are stateless. The program binds these by name at
// run time and takes the function types from here.
#pragma once

#include <cstdint>

#define PELVANE_API __attribute__((visibility("default")))

extern "C" {

// Redraws `count` screen samples (25 counts per division, centre 125) captured at
// captureVoltsPerDiv / captureOffset as they look at displayVoltsPerDiv / displayOffset,
// in a window of `height` (200 keeps the input's scale), limited to 0..height x 255 / 200.
// invert = 1 mirrors the samples about the centre. Nothing is written when the display
// setting is below one millivolt per division or either volts/div gives no finite offset.
PELVANE_API void WaveZoomV(const std::uint8_t* source, std::int16_t* output, std::uint8_t invert,
    std::int16_t height, std::uint32_t count, float displayVoltsPerDiv, float displayOffset,
    float captureVoltsPerDiv, float captureOffset);

} // extern "C"

// Type of the library's export "WaveZoom": Fendrel's WaveZoom (libs/zoom/fendrel.h) with no
// result, a one-sample range ramped towards samples[lastIndex + 1] (which it then reads),
// and a two-sample range filled flat at the first sample. It is declared by type only, as
// its C name is the same as Fendrel's export: bind it with
// BindLibraryFunction<PelvaneWaveZoomFunction>("Pelvane", "WaveZoom").
using PelvaneWaveZoomFunction = void(const std::int16_t* samples, std::int16_t* points, std::int32_t firstIndex,
    std::int32_t lastIndex, std::int16_t firstColumn, std::int16_t lastColumn, std::int16_t width);
