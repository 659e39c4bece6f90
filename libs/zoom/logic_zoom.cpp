// Logic-analyser words (bit k = digital line k) onto screen points: condensed into AND/OR
// pairs when there are more words than points, spread over the points otherwise.
#include "fendrel.h"

#include "even_share.h"

namespace {

// Writes `value` to points from..to-1; a position before the output's first element is
// never written.
void FillPoints(std::int16_t* points, std::int64_t from, std::int64_t to, std::int16_t value)
{
    for (std::int64_t point = from < 0 ? 0 : from; point < to; ++point)
        points[point] = value;
}

} // namespace

extern "C" {

FENDREL_API void LaWaveZoomOut(const std::int16_t* words, std::int16_t* pairs, std::int32_t wordCount,
    std::int32_t pointCount)
{
    if (pointCount < 1 || wordCount < 1)
        return;
    const std::int64_t columns = (static_cast<std::int64_t>(pointCount) + 1) / 2;
    EvenShare share(wordCount, columns);
    std::int64_t position = 0;
    for (std::int64_t j = 0; j < columns; ++j) {
        const std::int64_t end = position + share.Next();
        // The word at the read position always counts, so a column with an empty stretch
        // repeats the word the next column starts with.
        std::uint16_t allHigh = static_cast<std::uint16_t>(words[position]);
        std::uint16_t anyHigh = allHigh;
        for (std::int64_t i = position + 1; i < end; ++i) {
            allHigh &= static_cast<std::uint16_t>(words[i]);
            anyHigh |= static_cast<std::uint16_t>(words[i]);
        }
        pairs[2 * j] = static_cast<std::int16_t>(allHigh);
        pairs[2 * j + 1] = static_cast<std::int16_t>(anyHigh);
        position = end;
    }
}

FENDREL_API void LAZoomIn(const std::int16_t* words, std::int16_t* points, std::int32_t, std::int32_t wordCount,
    std::int32_t pointCount, std::int32_t firstColumn, std::int32_t lastColumn)
{
    if (pointCount < 0)
        return;
    if (wordCount == 1) {
        FillPoints(points, 0, pointCount, words[0]);
        return;
    }
    if (wordCount <= 0) {
        FillPoints(points, 0, pointCount, words[-1]);
        return;
    }
    const std::int64_t start = 2 * static_cast<std::int64_t>(firstColumn);
    const std::int64_t stop = 2 * static_cast<std::int64_t>(lastColumn);
    if (start > 0)
        FillPoints(points, 0, start, words[-1]);
    EvenShare share(pointCount, wordCount);
    std::int64_t point = start;
    std::int64_t used = 0;
    // Each word fills its whole stretch, the last one even past the last column; the loop
    // never reads past the words it was given, whatever the column range.
    while (point < stop && used < wordCount) {
        const std::int64_t length = share.Next();
        FillPoints(points, point, point + length, words[used]);
        point += length;
        ++used;
    }
    const std::int64_t tailWord = 2 * used >= wordCount ? used - 1 : used;
    FillPoints(points, stop, pointCount, words[tailWord]);
}

FENDREL_API void LaWaveZoomIn(const std::int16_t* words, std::int16_t* points, std::int32_t wordCount,
    std::int32_t firstColumn, std::int32_t lastColumn, std::int32_t width)
{
    const std::int64_t start = 2 * static_cast<std::int64_t>(firstColumn);
    const std::int64_t stop = 2 * static_cast<std::int64_t>(lastColumn);
    const std::int64_t end = 2 * static_cast<std::int64_t>(width);
    if (wordCount <= 0) {
        FillPoints(points, 0, end, words[-1]);
        return;
    }
    if (start > 0)
        FillPoints(points, 0, start, words[-1]);
    if (wordCount == 1) {
        FillPoints(points, start, end, words[0]);
        return;
    }
    // The first wordCount - 1 words cover the span between the two columns exactly; the
    // last word fills the rest of the trace area.
    const std::int64_t spread = wordCount - 1;
    EvenShare share(stop - start, spread);
    std::int64_t point = start;
    for (std::int64_t i = 0; i < spread; ++i) {
        const std::int64_t length = share.Next();
        FillPoints(points, point, point + length, words[i]);
        point += length;
    }
    FillPoints(points, stop, end, words[wordCount - 1]);
}

} // extern "C"
