// Exports of the Pelvane library, the trace renderer's library: vertical rescaling of
// 8-bit screen samples between two volts/div and offset settings, the renderer's own variant
// of the column mapping, and the renderer itself, which draws into a caller's 32-bit bitmap
// of up to 660 columns by 540 rows (vectors, X-Y dots, a 16-frame persistence display, a
// grade display counting hits per pixel, and stopped traces coloured by sample density). The
// two sample-array functions are stateless; the renderer keeps one working colour table and
// one intensity level for the whole library, so its exports are not reentrant. The program
// binds these by name at run time and takes the function types from here.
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

// The renderer. A bitmap pixel (x, y) is the 32-bit word at byte offset y x pitch + 4 x x;
// row y stands for sample value y. Pixels and grade cells outside 660 columns by 540 rows are
// never written. A range record holds six 32-bit fields: first and last sample index
// (unsigned), first and last column, first and last drawn column (their low 16 bits).
// The grade buffer is 540 rows of 660 unsigned 32-bit counters.

// Fills `table` (128 colours) from `colour` dimmed to `startLevel` (limited to 0.1..1.0)
// up to the full colour, and sets the intensity level to startLevel x 128 (at most 127).
PELVANE_API void SetColorTable(std::uint32_t* table, std::uint32_t colour, float startLevel);

// Vertical lines from `points` (a pair per column from firstColumn) in one colour; the join
// between two columns is drawn half in each. Nothing for lastColumn below firstColumn or more
// than 660 beyond it.
PELVANE_API void PlotVect(const std::int16_t* points, std::uint32_t* bitmap, std::uint32_t colour,
    std::int32_t pitch, std::int16_t firstColumn, std::int16_t lastColumn);

// X-Y dots: the square of side `height` in the middle of a bitmap `width` wide, never in the
// outer twelfths of the width.
PELVANE_API void PlotXY(const std::int16_t* x, const std::int16_t* y, std::int16_t count, std::uint32_t* bitmap,
    std::int32_t pitch, std::uint16_t width, std::uint16_t height, std::uint32_t colour);

// The persistence display: adds the frame at `currentIndex` of a 17-frame ring of
// `pointsPerFrame` points to the grade buffer (taking the oldest out once 17 frames were
// shown) and colours the touched pixels from `colourTable`; mode 0 draws vectors, any other
// mode dots. Reads only the drawn columns of the range record.
PELVANE_API void PlotDXO(const std::int16_t* history, std::uint32_t* bitmap, const std::uint32_t* colourTable,
    std::int32_t pitch, std::uint32_t* grade, std::int32_t unused, std::int16_t currentIndex, std::int16_t frameCount,
    std::int16_t pointsPerFrame, const std::uint32_t* range, std::uint8_t mode);

// Clears the grade buffer.
PELVANE_API void ClrGrade(std::uint32_t* grade);

// Counts the hits of the range record's samples over its columns in the grade buffer.
PELVANE_API void PlotGrade(const std::int16_t* samples, std::uint32_t* grade, const std::uint32_t* range,
    std::int32_t unused);

// The whole grade buffer onto the bitmap in seven colours by the hits against `fullScale`
// (up to 1/64 of it, 1/32, ... the full scale); a cell above the full scale keeps its pixel.
PELVANE_API void CopyGrade(const std::uint32_t* grade, std::uint32_t* bitmap, std::int32_t pitch,
    std::uint32_t fullScale);

// A stopped trace: mode 1 dots, any other mode vectors; plain in the colour of the intensity
// level while the samples are at most two per column, coloured by how many samples fall on
// each pixel when there are more. Samples outside 0..599 are not counted.
PELVANE_API void PlotStop(const std::int16_t* samples, std::uint32_t* bitmap, const std::uint32_t* colourTable,
    std::int32_t pitch, const std::uint32_t* range, std::uint8_t mode);

} // extern "C"

// Type of the library's export "WaveZoom": Fendrel's WaveZoom (libs/zoom/fendrel.h) with no
// result, a one-sample range ramped towards samples[lastIndex + 1] (which it then reads),
// and a two-sample range filled flat at the first sample. It is declared by type only, as
// its C name is the same as Fendrel's export: bind it with
// BindLibraryFunction<PelvaneWaveZoomFunction>("Pelvane", "WaveZoom").
using PelvaneWaveZoomFunction = void(const std::int16_t* samples, std::int16_t* points, std::int32_t firstIndex,
    std::int32_t lastIndex, std::int16_t firstColumn, std::int16_t lastColumn, std::int16_t width);
