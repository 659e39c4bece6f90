// Pelvane's renderer: vectors, X-Y dots, the persistence and grade displays and the stopped
// trace, drawn into the caller's bitmap and grade buffer. The working colour table and the
// intensity level are the library's one piece of state.
#include "pelvane.h"

#include "column_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Spreads samples over a fixed 660 x 540 grid and writes them as 32-bit pixels or as sums in a
// grade buffer of the same shape. PlotDXO keeps running sums, adding the current frame and, with a
// full history, taking the oldest out first; PlotGrade only counts, and CopyGrade colours the
// counts later. SetColorTable fills a table the caller passes back to the plots and sets the
// intensity they read, so it belongs before them. Plots that load the shared working table must
// not overlap in time, or one would draw with another's colours.
constexpr int BitmapColumns = 660;
constexpr int BitmapRows = 540;
constexpr int TableColours = 128;
// Sample values a stopped trace counts per column.
constexpr int CountedValues = 600;
constexpr int FullIndex = 128;
// One slot more than the frames summed: the extra slot still holds the frame that has to be taken
// out when a new one comes in.
constexpr int HistoryFrames = 17;
constexpr int PersistenceFrames = 16;
// A dot hit in 16 frames sums to 16 x 8 = 128, which is exactly the full index.
constexpr int DotWeight = 8;
// Largest move, in rows, of a column's middle from the previous column's that still gets the
// shaded drawing.
constexpr int SmallJump = 20;
// Ordered from the lowest grade step to the highest, matching the thresholds in CopyGrade.
constexpr std::uint32_t GradeColours[7] = {0x00FF00, 0xFF0000, 0xFF00FF, 0x0000FF, 0x4080FF, 0x00FFFF, 0xFFFFFF};

// The caller's 128 colours with the full colour repeated at 128, so that an index of 128
// draws the full colour.
std::uint32_t WorkingTable[TableColours + 1] = {};
// Stays 0 until SetColorTable runs, and lies between 12 and 127 afterwards.
std::int16_t IntensityLevel = 0;

// The caller's table must hold 128 entries. Copying it on each call lets the caller change or free
// it between calls.
void LoadWorkingTable(const std::uint32_t* table)
{
    std::memcpy(WorkingTable, table, TableColours * sizeof(std::uint32_t));
    WorkingTable[TableColours] = table[TableColours - 1];
}

// The working colour of a density or persistence index; an index past the table (more hits
// than the divisor expects) takes the full colour.
std::uint32_t WorkingColour(std::int64_t index)
{
    // The clamp matters because a column that took one extra sample can exceed the scale: 9 hits
    // against a divisor of 8 give 144, drawn as 128.
    return WorkingTable[std::clamp<std::int64_t>(index, 0, FullIndex)];
}

bool OnGrid(int x, int y)
{
    return x >= 0 && x < BitmapColumns && y >= 0 && y < BitmapRows;
}

// Pixels off the grid are dropped, so callers may pass raw sample values as rows. The pitch is in
// bytes and signed, hence the byte pointer.
void SetPixel(std::uint32_t* bitmap, std::int32_t pitch, int x, int y, std::uint32_t colour)
{
    if (!OnGrid(x, y))
        return;
    auto* row = reinterpret_cast<std::uint8_t*>(bitmap) + static_cast<std::ptrdiff_t>(y) * pitch;
    std::memcpy(row + 4 * static_cast<std::ptrdiff_t>(x), &colour, sizeof colour);
}

// Rows from..to of column x, inclusive, in either order.
void FillColumn(std::uint32_t* bitmap, std::int32_t pitch, int x, int from, int to, std::uint32_t colour)
{
    if (from > to)
        std::swap(from, to);
    // Clipping the ends first keeps the loop short when a sample value lies far off the grid.
    for (int y = std::max(from, 0); y <= std::min(to, BitmapRows - 1); ++y)
        SetPixel(bitmap, pitch, x, y, colour);
}

// The buffer is row-major with 660 cells to a row and no padding, whatever the bitmap's pitch.
// Null means off the grid, and callers must test for it.
std::uint32_t* GradeCell(std::uint32_t* grade, int row, int column)
{
    return OnGrid(column, row) ? grade + static_cast<std::ptrdiff_t>(row) * BitmapColumns + column : nullptr;
}

struct Range {
    std::uint32_t firstSample, lastSample;
    std::int16_t firstColumn, lastColumn, firstDrawn, lastDrawn;
};

// The record is six 32-bit words. The last four keep only their low 16 bits, read as signed, so
// 0xFFFF becomes column -1.
Range ReadRange(const std::uint32_t* record)
{
    return {record[0], record[1], static_cast<std::int16_t>(record[2]), static_cast<std::int16_t>(record[3]),
            static_cast<std::int16_t>(record[4]), static_cast<std::int16_t>(record[5])};
}

// Hands out `n` samples over `p` columns, n > p: each column takes n div p, and one more
// after a column whose running remainder (raised by n mod p) reached p. The first column
// never takes the extra one.
class ColumnShare {
public:
    // Needs p of at least 1. With n = 10 and p = 4 the takes are 2, 2, 3, 2: an extra earned by
    // the last column is not handed out, so the total stays within n and callers do not read past
    // their last sample.
    ColumnShare(std::int64_t n, std::int64_t p) : q_(n / p), r_(n % p), p_(p) {}
    std::int64_t Next()
    {
        const std::int64_t take = q_ + (extra_ ? 1 : 0);
        remainder_ += r_;
        extra_ = remainder_ >= p_;
        if (extra_)
            remainder_ -= p_;
        return take;
    }
    std::int64_t Quotient() const { return q_; }

private:
    std::int64_t q_, r_, p_;
    std::int64_t remainder_ = 0;
    bool extra_ = false;
};

// Steps a column over `p` columns for `n` samples, n <= 2p: p div n per sample, and one more
// whenever a running remainder raised by p mod n reaches n.
class SampleSpread {
public:
    // Needs n of at least 1. Five columns for three samples step 1, 2, 2, putting the samples at
    // offsets 0, 1 and 3. With more samples than columns the quotient is 0 and neighbours share a
    // column: three columns for five samples give offsets 0, 0, 1, 1, 2.
    SampleSpread(std::int64_t p, std::int64_t n) : q_(p / n), r_(p % n), n_(n) {}
    std::int64_t Step()
    {
        remainder_ += r_;
        if (remainder_ >= n_) {
            remainder_ -= n_;
            return q_ + 1;
        }
        return q_;
    }

private:
    std::int64_t q_, r_, n_;
    std::int64_t remainder_ = 0;
};

// The persistence vectors' reciprocals: 32768 / (n + 1), rounded, for n up to 540.
std::int64_t Reciprocal(int n)
{
    // Outside the range a small constant is used, which makes the shading fall off very slowly.
    if (n < 0 || n > BitmapRows)
        return 50;
    return std::lround(32768.0 / (n + 1));
}

// One pass over one frame. The adding and the removing pass share this code so that both work out
// the same increments.
struct Persistence {
    const std::int16_t* frame;
    std::uint32_t* bitmap;
    std::int32_t pitch;
    std::uint32_t* grade;
    int firstDrawn, lastDrawn;
    // +1 adds the frame and draws its cells, -1 takes it out and draws nothing.
    int sign;
    // Must be at least 1, as Touch divides by it.
    std::int64_t divisor;
};

// The sum is unsigned, so taking out a frame that was not added before would wrap to a huge value.
// The colour is looked up after the addition, so it includes this hit.
void Touch(const Persistence& run, int row, int column, std::int64_t increment)
{
    std::uint32_t* cell = GradeCell(run.grade, row, column);
    if (cell == nullptr)
        return;
    *cell = static_cast<std::uint32_t>(*cell + run.sign * increment);
    if (run.sign > 0)
        SetPixel(run.bitmap, run.pitch, column, row, WorkingColour(*cell / run.divisor));
}

void PersistenceDots(const Persistence& run)
{
    for (int x = run.firstDrawn; x <= run.lastDrawn; ++x) {
        // Dot frames are indexed by screen column, unlike the vector frames, whose first pair
        // belongs to firstDrawn. Equal points in a pair add the weight twice.
        for (const int k : {2 * x, 2 * x + 1})
            Touch(run, run.frame[k], x, DotWeight);
    }
}

// Draws each column either as a bridge to the previous one or as a bar that is brightest in the
// middle. The increments depend on the frame, the drawn range and the intensity, so these must be
// unchanged when the frame is taken out again, or a residue stays in the sums.
void PersistenceVectors(const Persistence& run, std::int16_t intensity)
{
    int hiBefore = 0, loBefore = 0, midBefore = 0;
    for (int x = run.firstDrawn; x <= run.lastDrawn; ++x) {
        const int j = x - run.firstDrawn;
        const int a = run.frame[2 * j], b = run.frame[2 * j + 1];
        const int hi = std::max(a, b), lo = std::min(a, b), mid = (hi + lo) / 2;
        // The first column has no neighbour, so it is compared with itself and takes the shaded
        // branch.
        if (j == 0) {
            hiBefore = hi;
            loBefore = lo;
            midBefore = mid;
        }
        const int jump = std::abs(mid - midBefore);
        // Bridged when the column does not overlap the previous one or its middle moved by more
        // than 20 rows.
        if (lo > hiBefore || hi < loBefore || jump > SmallJump) {
            int from = lo, to = hi;
            // The bar is stretched to the near edge of the previous column so that no gap shows.
            // After 10..20, a column of 30..35 covers 20..35.
            if (hi < loBefore) {
                to = loBefore;
            } else if (lo > hiBefore || jump <= SmallJump) {
                from = hiBefore;
            }
            // A short jump shares the intensity over the column's own rows: 127 over 8 rows adds
            // 15 each, and over more than 127 rows adds 0. A long jump adds 1 per row, leaving
            // only a faint edge.
            const std::int64_t increment = jump <= SmallJump ? intensity / (hi - lo + 1) : 1;
            for (int row = from; row <= to; ++row)
                Touch(run, row, x, increment);
        } else {
            // Weights fall linearly from the middle. For 4..10 the middle is 7 and the reciprocal
            // 8192, so rows 7, 6, 5, 4 add 128, 96, 64, 32 and rows 8, 9, 10 add 128, 96, 64.
            const std::int64_t reciprocal = Reciprocal(hi - mid);
            for (int row = mid, t = 0; row >= lo; --row, ++t)
                Touch(run, row, x, FullIndex - ((reciprocal * t) >> 8));
            for (int row = mid + 1, t = 0; row <= hi; ++row, ++t)
                Touch(run, row, x, FullIndex - ((reciprocal * t) >> 8));
        }
        hiBefore = hi;
        loBefore = lo;
        midBefore = mid;
    }
}

// One column's record of the density vectors: its first and last value taken and a counter
// per value.
struct DensityColumn {
    // 0 also means that no value has been taken yet.
    int first = 0;
    int last = 0;
    std::uint32_t counts[CountedValues] = {};
};

bool Counted(int value)
{
    return value >= 0 && value < CountedValues;
}

// Counts how often each column takes each value, joins neighbouring columns, then draws every
// column shaded by its counts. The samples are shared over the drawn columns, not over
// firstColumn..lastColumn.
void DensityVectors(const std::int16_t* samples, std::uint32_t* bitmap, std::int32_t pitch, const Range& range,
                    std::int64_t n)
{
    const int columns = range.lastDrawn - range.firstDrawn + 1;
    // At least two samples per column also keeps the quotient, the divisor of the colour scale,
    // above 0.
    if (columns < 1 || n < 2 * std::int64_t{columns})
        return;
    // About 2.4 KB per column, some 1.6 MB for 660 columns, so it goes on the heap. If the
    // allocation fails nothing is drawn.
    std::unique_ptr<DensityColumn[]> table(new (std::nothrow) DensityColumn[columns]);
    if (!table)
        return;
    ColumnShare share(n, columns);
    const std::int64_t q = share.Quotient();
    std::int64_t s = range.firstSample;
    for (int j = 0; j < columns; ++j) {
        for (std::int64_t take = share.Next(); take > 0; --take, ++s) {
            const int v = samples[s];
            // A value outside 0..599 is skipped but still uses up its place in the column's share,
            // so later samples keep their columns.
            if (!Counted(v))
                continue;
            DensityColumn& column = table[j];
            if (column.first == 0)
                column.first = v;
            ++column.counts[v];
            column.last = v;
        }
    }
    // Density against the usual share: 3 hits with a quotient of 8 give index 48.
    const auto colour = [q](std::uint32_t count) { return WorkingColour(std::int64_t{count} * FullIndex / q); };
    for (int j = 0; j + 1 < columns; ++j) {
        const int x = range.firstDrawn + j;
        const int last = table[j].last, first = table[j + 1].first;
        // Each column draws the half of the join next to its own value. From 100 to 60 the left
        // column fills 80..100 and the right one 60..80.
        const int mid = (last + first) / 2;
        const std::uint32_t a = colour(table[j].counts[last]), b = colour(table[j + 1].counts[first]);
        if (last > first) {
            FillColumn(bitmap, pitch, x, mid, last, a);
            FillColumn(bitmap, pitch, x + 1, first, mid, b);
        } else {
            FillColumn(bitmap, pitch, x, last, mid, a);
            FillColumn(bitmap, pitch, x + 1, mid, first, b);
        }
    }
    // Runs after the joins so that the columns' own shading lies on top of them.
    for (int j = 0; j < columns; ++j) {
        const int x = range.firstDrawn + j;
        const DensityColumn& column = table[j];
        int before = -1;
        for (int v = 0; v < CountedValues; ++v) {
            if (column.counts[v] == 0)
                continue;
            if (before < 0) {
                // This full colour survives only in a column with a single distinct value, since a
                // second value repaints from this row on.
                SetPixel(bitmap, pitch, x, v, WorkingTable[FullIndex]);
            } else {
                // The gap between two taken values is split at the middle. Between 10 and 14, rows
                // 10 and 11 take the lower value's colour and rows 12 to 14 the upper's.
                const int middle = (before + v) / 2;
                const std::uint32_t lower = colour(column.counts[before]), upper = colour(column.counts[v]);
                for (int y = before; y < middle; ++y)
                    SetPixel(bitmap, pitch, x, y, lower);
                for (int y = middle; y <= v; ++y)
                    SetPixel(bitmap, pitch, x, y, upper);
            }
            before = v;
        }
    }
}

} // namespace

extern "C" {

PELVANE_API void SetColorTable(std::uint32_t* table, std::uint32_t colour, float startLevel)
{
    float f = startLevel;
    if (f > 1.0f)
        f = 1.0f;
    // A level that is not a number is taken as the dimmest.
    if (!(f >= 0.1f))
        f = 0.1f;
    // Level 0.5 gives 64. Level 1.0 would give 128, so it is held to 127, the last index of the
    // caller's table.
    IntensityLevel = static_cast<std::int16_t>(std::min(static_cast<int>(f * 128), TableColours - 1));
    const float c0 = colour & 0xFF, c1 = (colour >> 8) & 0xFF, c2 = (colour >> 16) & 0xFF;
    for (int i = 0; i < TableColours; ++i) {
        table[i] = static_cast<std::uint32_t>(c2 * f) << 16 | static_cast<std::uint32_t>(c1 * f) << 8
                   | static_cast<std::uint32_t>(c0 * f);
        // The step is 1/128, so a table started at 0.5 reaches the full colour at entry 64 and
        // stays there.
        f = std::min(f + 0.0078125f, 1.0f);
    }
}

// Points are pairs, the first pair belonging to firstColumn. Each column is filled between its two
// points and joined to the column before it.
PELVANE_API void PlotVect(const std::int16_t* points, std::uint32_t* bitmap, std::uint32_t colour,
    std::int32_t pitch, std::int16_t firstColumn, std::int16_t lastColumn)
{
    if (lastColumn < firstColumn || lastColumn - firstColumn > BitmapColumns)
        return;
    FillColumn(bitmap, pitch, firstColumn, points[0], points[1], colour);
    for (int x = firstColumn + 1; x <= lastColumn; ++x) {
        const int j = x - firstColumn;
        // The join runs from the previous pair's second point to this pair's first, so the order
        // within a pair matters. From 60 to 100, the previous column fills 60..80 and this one
        // 80..100.
        const int g = points[2 * j], e = points[2 * j - 1];
        const int lo = std::min(e, g), hi = std::max(e, g), mid = (lo + hi) / 2;
        FillColumn(bitmap, pitch, x - 1, lo, mid, colour);
        FillColumn(bitmap, pitch, x, mid, hi, colour);
        FillColumn(bitmap, pitch, x, points[2 * j], points[2 * j + 1], colour);
    }
}

PELVANE_API void PlotXY(const std::int16_t* x, const std::int16_t* y, std::int16_t count, std::uint32_t* bitmap,
    std::int32_t pitch, std::uint16_t width, std::uint16_t height, std::uint32_t colour)
{
    const int w = width, h = height;
    for (int i = 0; i < count; ++i) {
        // Centres a square as wide as the area is high. For 660 x 540 the offset is 60 and columns
        // are held to 55..605, so points beyond pile up on the edge instead of vanishing.
        const int column = std::clamp(x[i] + w / 2 - h / 2, w / 12, w * 11 / 12);
        const int row = std::clamp<int>(y[i], 0, std::max(h - 1, 0));
        SetPixel(bitmap, pitch, column, row, colour);
    }
}

PELVANE_API void PlotDXO(const std::int16_t* history, std::uint32_t* bitmap, const std::uint32_t* colourTable,
    std::int32_t pitch, std::uint32_t* grade, std::int32_t, std::int16_t currentIndex, std::int16_t frameCount,
    std::int16_t pointsPerFrame, const std::uint32_t* range, std::uint8_t mode)
{
    const Range r = ReadRange(range);
    if (r.lastDrawn < r.firstDrawn || r.lastDrawn - r.firstDrawn > BitmapColumns || frameCount < 1)
        return;
    LoadWorkingTable(colourTable);
    const auto frame = [&](int index) { return history + static_cast<std::ptrdiff_t>(index) * pointsPerFrame; };
    // Vectors colour a cell by its value over the frames counted; dots by the value itself.
    const auto run = [&](int index, int sign, std::int64_t frames) {
        // Dividing by the frames counted keeps a steady trace equally bright while the history
        // fills. Dots are not divided, so they brighten with each frame.
        const Persistence p{frame(index), bitmap, pitch, grade, r.firstDrawn, r.lastDrawn, sign,
                            mode == 0 ? frames : 1};
        if (mode == 0)
            PersistenceVectors(p, IntensityLevel);
        else
            PersistenceDots(p);
    };
    // Up to 16 frames nothing has to leave the sums yet.
    if (frameCount <= PersistenceFrames) {
        run(currentIndex, 1, frameCount);
        return;
    }
    // The slot after the current one in a ring of 17, where index 16 wraps to 0.
    const int oldest = currentIndex + 1 > PersistenceFrames ? 0 : currentIndex + 1;
    static_assert(HistoryFrames == PersistenceFrames + 1);
    // The removal comes first because the adding pass draws from the sums, which must then hold 16
    // frames and not 17.
    run(oldest, -1, PersistenceFrames);
    run(currentIndex, 1, PersistenceFrames);
}

PELVANE_API void ClrGrade(std::uint32_t* grade)
{
    // The buffer must have room for all 356,400 cells.
    std::memset(grade, 0, sizeof(std::uint32_t) * BitmapRows * BitmapColumns);
}

PELVANE_API void PlotGrade(const std::int16_t* samples, std::uint32_t* grade, const std::uint32_t* range,
    std::int32_t)
{
    const Range r = ReadRange(range);
    if (r.lastColumn < r.firstColumn || r.lastSample < r.firstSample)
        return;
    const std::int64_t n = std::int64_t{r.lastSample} - r.firstSample + 1;
    const std::int64_t p = r.lastColumn - r.firstColumn + 1;
    std::int64_t s = r.firstSample;
    const auto hit = [&](int x) {
        // The sample index moves on even when the value is off the grid, so one stray value does
        // not shift the rest.
        if (std::uint32_t* cell = GradeCell(grade, samples[s], x))
            ++*cell;
        ++s;
    };
    // At exactly two samples per column both ways would place the samples alike.
    if (n >= 2 * p) {
        ColumnShare share(n, p);
        for (int x = r.firstColumn; x <= r.lastColumn; ++x) {
            for (std::int64_t take = share.Next(); take > 0; --take)
                hit(x);
        }
    } else {
        SampleSpread spread(p, n);
        std::int64_t x = r.firstColumn;
        while (s <= r.lastSample && x <= r.lastColumn) {
            hit(static_cast<int>(x));
            x += spread.Step();
        }
    }
}

PELVANE_API void CopyGrade(const std::uint32_t* grade, std::uint32_t* bitmap, std::int32_t pitch,
    std::uint32_t fullScale)
{
    std::uint32_t thresholds[7];
    // Each threshold is double the one before, apart from rounding: a full scale of 640 gives 10,
    // 20, 40 and so on up to 640.
    for (int k = 0; k < 7; ++k)
        thresholds[k] = fullScale >> (6 - k);
    for (int y = 0; y < BitmapRows; ++y) {
        for (int x = 0; x < BitmapColumns; ++x) {
            const std::uint32_t cell = grade[y * BitmapColumns + x];
            for (int k = 0; k < 7; ++k) {
                // The first threshold that holds the count wins, so 25 takes the third colour and
                // an empty cell the first. A count above the full scale leaves its pixel as it
                // was.
                if (cell <= thresholds[k]) {
                    SetPixel(bitmap, pitch, x, y, GradeColours[k]);
                    break;
                }
            }
        }
    }
}

PELVANE_API void PlotStop(const std::int16_t* samples, std::uint32_t* bitmap, const std::uint32_t* colourTable,
    std::int32_t pitch, const std::uint32_t* range, std::uint8_t mode)
{
    const Range r = ReadRange(range);
    if (r.lastColumn < r.firstColumn || r.lastSample < r.firstSample)
        return;
    const std::int64_t p = r.lastColumn - r.firstColumn + 1;
    const std::int64_t n = std::int64_t{r.lastSample} - r.firstSample + 1;
    // Sparse traces use this one colour, since with so few samples per column there is no density
    // to show.
    const std::uint32_t plain = colourTable[std::clamp<int>(IntensityLevel, 0, TableColours - 1)];
    if (mode == 1 && n <= 2 * p) {
        SampleSpread spread(p, n);
        std::int64_t x = r.firstColumn;
        for (std::int64_t s = r.firstSample; s <= r.lastSample; ++s) {
            if (x < BitmapColumns)
                SetPixel(bitmap, pitch, static_cast<int>(x), samples[s], plain);
            x += spread.Step();
        }
    } else if (mode == 1) {
        LoadWorkingTable(colourTable);
        // Here the share is over firstColumn..lastColumn, while the density vectors use the drawn
        // columns.
        ColumnShare share(n, p);
        std::int64_t s = r.firstSample;
        for (int x = r.firstColumn; x <= r.lastColumn; ++x) {
            std::uint32_t counts[CountedValues] = {};
            std::int64_t counted = 0;
            for (std::int64_t take = share.Next(); take > 0; --take, ++s) {
                const int v = samples[s];
                if (Counted(v)) {
                    ++counts[v];
                    ++counted;
                }
            }
            for (int v = 0; v < CountedValues; ++v) {
                // The scale is the column's own counted samples, so 3 of 8 give index 48 and a
                // lone value the full colour. A positive count implies that counted is not 0.
                if (counts[v] > 0)
                    SetPixel(bitmap, pitch, x, v, WorkingColour(std::int64_t{counts[v]} * FullIndex / counted));
            }
        }
    } else if (n <= 2 * p) {
        // The renderer's column mapping writes whole column pairs of a 660-column buffer.
        if (r.firstColumn < 0 || r.lastColumn >= BitmapColumns || r.firstDrawn < 0 || r.lastDrawn >= BitmapColumns
            || r.lastDrawn < r.firstDrawn)
            return;
        // The extra element is needed because interpolation also writes the point just after the
        // last column, which is index 1320 when that column is 659.
        std::int16_t buffer[2 * BitmapColumns + 1] = {};
        // The mapping can read one sample past lastSample, for instance when it interpolates and
        // lastColumn is below 659, so the caller's array must hold it.
        MapSamplesToColumns(samples, buffer, static_cast<std::int32_t>(r.firstSample),
                            static_cast<std::int32_t>(r.lastSample), r.firstColumn, r.lastColumn, BitmapColumns,
                            ColumnMappingVariant::Renderer);
        PlotVect(buffer + 2 * r.firstDrawn, bitmap, plain, pitch, r.firstDrawn, r.lastDrawn);
    } else {
        LoadWorkingTable(colourTable);
        // Checks the sample count again, because the drawn range can be wider than the columns
        // tested here; nothing is drawn if it has under two samples per column.
        DensityVectors(samples, bitmap, pitch, r, n);
    }
}

} // extern "C"
