// Exports of the Fendrel library: long sample memories mapped onto the screen's columns
// (analogue samples and 16-bit logic-analyser words), and the visible stretch of a
// stopped capture. Every function is stateless and writes only the caller's arrays.
// The program binds these by name at run time and takes the function types from here.
#pragma once

#include <cstdint>

#define FENDREL_API __attribute__((visibility("default")))

extern "C" {

// Maps samples[firstIndex..lastIndex] (16-bit values read as unsigned) onto the columns
// firstColumn..lastColumn of a trace area `width` columns wide, two points per column:
// decimated to (min, max) pairs, copied, or interpolated. Returns 1, or 0 with nothing
// written for an empty sample or column range or a width below 1.
// Room the caller provides when the samples are interpolated (fewer samples than points):
// the point just after the last column is written as well; with firstColumn > 0 and
// firstIndex > 0 the output starts at screen point 0 (a lead-in before the first column),
// otherwise at point 2 x firstColumn; when lastColumn < width - 1 the points up to
// 2 x width - 1 are written and samples[lastIndex + 1] is read.
FENDREL_API std::int32_t WaveZoom(const std::int16_t* samples, std::int16_t* points, std::int32_t firstIndex,
    std::int32_t lastIndex, std::int16_t firstColumn, std::int16_t lastColumn, std::int16_t width);

// More logic words than points: wordCount words from `words` onto the (pointCount + 1) / 2
// columns counted from the caller's first data column; pair j receives the AND (lines high
// throughout) and the OR (lines high at some time) of column j's words. Nothing is written
// for a pointCount below 1 or a wordCount below 1.
FENDREL_API void LaWaveZoomOut(const std::int16_t* words, std::int16_t* pairs, std::int32_t wordCount,
    std::int32_t pointCount);

// Fewer logic words than points: wordCount words spread over pointCount points from screen
// point 2 x firstColumn on, each filling its share; output element k is screen point k.
// One word fills all pointCount points. `unusedIndex` is ignored.
// The fill value is words[-1]: the points before 2 x firstColumn take it, and every point
// when wordCount is 0 or less. A caller whose first word can be the first element of its
// array keeps one spare element in front of it. The output must have room for
// 2 x firstColumn + pointCount points.
FENDREL_API void LAZoomIn(const std::int16_t* words, std::int16_t* points, std::int32_t unusedIndex,
    std::int32_t wordCount, std::int32_t pointCount, std::int32_t firstColumn, std::int32_t lastColumn);

// Logic words expanded over the columns firstColumn..lastColumn of a trace area `width`
// columns wide: all but the last word share the span between the two columns, the last
// word fills the rest; output element k is screen point k, 2 x width points in all. The
// fill value words[-1] goes before the first column, and everywhere without words, as for
// LAZoomIn.
FENDREL_API void LaWaveZoomIn(const std::int16_t* words, std::int16_t* points, std::int32_t wordCount,
    std::int32_t firstColumn, std::int32_t lastColumn, std::int32_t width);

// Which memory samples of a stopped capture fall on the 300 columns and where the first and
// last of them land, on a 64-bit picosecond time line. An end of the screen that shows no
// memory gets -1 (left) or -2 (right) in its three outputs. Mode 2 writes nothing; so does
// a time per division or a sample spacing that is not a positive number of picoseconds, or
// a time that does not fit the time line.
FENDREL_API void devGetStopScrWave64(std::uint8_t mode, float sampleRate, std::int32_t depth, double viewDelay,
    double captureDelay, double timePerDivision, std::int32_t tailSamples, std::int32_t* firstIndex,
    std::int32_t* lastIndex, std::int16_t* firstSampleColumn, std::int16_t* lastSampleColumn,
    std::int16_t* firstDataColumn, std::int16_t* lastDataColumn);

// Items of the library template the library was started from; nothing uses them.
FENDREL_API std::int32_t AddNum(std::int32_t a, std::int32_t b);
FENDREL_API std::int32_t fnFendrel();
FENDREL_API extern std::int32_t nFendrel;

} // extern "C"

class FENDREL_API CFendrel {
public:
    CFendrel();
    CFendrel& operator=(const CFendrel& other);
};
