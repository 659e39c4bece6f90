// Analogue samples onto screen columns: Fendrel's WaveZoom and the renderer library's
// variant of it, through the loader.
#include "bound_export.h"
#include "libs/rescale/pelvane.h"
#include "libs/zoom/fendrel.h"

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// The stretch of samples and the columns it is mapped to, both inclusive, and the number of
// columns on the screen. Two points are written per column, so columns 0 to 299 need 600 elements.
struct Range {
    std::int32_t first, last;
    std::int16_t firstColumn, lastColumn, width;
};

class WaveZoomTest : public testing::Test {
protected:
    void SetUp() override
    {
        BindExport(zoom, "Fendrel", "WaveZoom");
        BindExport(rendererZoom, "Pelvane", "WaveZoom");
    }

    // Output of Fendrel's mapping, `room` elements primed with `untouched`.
    std::vector<std::int16_t> Zoom(const std::vector<std::int16_t>& samples, const Range& range, std::size_t room,
        std::int32_t* result = nullptr)
    {
        // The room must cover all points the mapping writes. Tests ask for one element more, so
        // that a write past the end is seen in the primed value.
        std::vector<std::int16_t> points(room, untouched);
        const std::int32_t done = zoom(samples.data(), points.data(), range.first, range.last, range.firstColumn,
            range.lastColumn, range.width);
        if (result != nullptr)
            *result = done;
        return points;
    }

    std::vector<std::int16_t> RendererZoom(const std::vector<std::int16_t>& samples, const Range& range,
        std::size_t room)
    {
        std::vector<std::int16_t> points(room, untouched);
        rendererZoom(samples.data(), points.data(), range.first, range.last, range.firstColumn, range.lastColumn,
            range.width);
        return points;
    }

    decltype(WaveZoom)* zoom = nullptr;
    // Both libraries export the name WaveZoom. The declaration used above gives Fendrel's
    // signature, so the renderer's function needs a type of its own.
    PelvaneWaveZoomFunction* rendererZoom = nullptr;
};

// Sample i has the value i + 1, so a value in the output names the sample it came from.
std::vector<std::int16_t> Ascending(int count)
{
    std::vector<std::int16_t> samples(count);
    std::iota(samples.begin(), samples.end(), std::int16_t { 1 });
    return samples;
}

// With exactly two samples for each column the output is a plain copy, and no 601st point is
// written.
TEST_F(WaveZoomTest, CopiesTwoSamplesPerColumnUnchanged)
{
    const std::vector<std::int16_t> samples = Ascending(600);
    std::int32_t result = 0;
    const std::vector<std::int16_t> points = Zoom(samples, { 0, 599, 0, 299, 300 }, 601, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::vector<std::int16_t>(points.begin(), points.begin() + 600), samples);
    EXPECT_EQ(points[600], untouched);
}

// With rising samples each column's pair is its first and last sample, which shows how
// many samples the running remainder gave it.
TEST_F(WaveZoomTest, DecimationPutsTheExtraSamplesWhereTheRemainderWraps)
{
    // 601 samples on 300 columns are two each with one left over. The running remainder grows by 1
    // per column and reaches 300 in the last one, which therefore takes samples 599 to 601 and
    // shows 599 and 601.
    const std::vector<std::int16_t> points = Zoom(Ascending(601), { 0, 600, 0, 299, 300 }, 601);
    for (int j = 0; j < 299; ++j) {
        EXPECT_EQ(points[2 * j], 2 * j + 1) << "column " << j;
        EXPECT_EQ(points[2 * j + 1], 2 * j + 2) << "column " << j;
    }
    EXPECT_EQ(points[598], 599);
    EXPECT_EQ(points[599], 601);
    EXPECT_EQ(points[600], untouched);

    // Seven samples on three columns also leave one over, so the last column covers 5 to 7.
    EXPECT_EQ(Zoom(Ascending(7), { 0, 6, 0, 2, 3 }, 7),
        ThenUntouched({ 1, 2, 3, 4, 5, 7 }));
}

// A column of three samples is reduced to its minimum and maximum, in the order they occur. In 2,
// 9, 1 the maximum comes before the minimum, so the points are 9, 1. The minimum search starts at
// 1000, so in a column wholly above that the minimum stays 1000 and is written first.
TEST_F(WaveZoomTest, DecimatedColumnDrawsTheLaterExtremeSecond)
{
    struct Case {
        std::vector<std::int16_t> column;
        std::int16_t firstPoint, secondPoint;
    };
    const Case cases[] = {
        { { 5, 3, 4 }, 5, 3 },
        { { 3, 5, 5 }, 3, 5 },
        { { 4, 4, 4 }, 4, 4 },
        { { 2, 9, 1 }, 9, 1 },
        { { 1500, 1200, 1100 }, 1000, 1500 }, // the minimum starts at 1000
        { { -1, 5, 7 }, -1, 5 },              // 0xFFFF is read as 65535, the maximum
    };
    for (const Case& c : cases) {
        // The output starts at element 0 even though the column is 5: points are counted from the
        // first column mapped.
        const std::vector<std::int16_t> points = Zoom(c.column, { 0, 2, 5, 5, 300 }, 3);
        EXPECT_EQ(points, (std::vector<std::int16_t> { c.firstPoint, c.secondPoint, untouched }))
            << c.column[0] << ", " << c.column[1] << ", " << c.column[2];
    }
}

// Sample 1 alone is stretched over columns 4 to 6, six points in all. Its neighbours 0 and 99 must
// not show up in them.
TEST_F(WaveZoomTest, SingleSampleFillsEveryPoint)
{
    EXPECT_EQ(Zoom({ 0, 77, 99 }, { 1, 1, 4, 6, 300 }, 7),
        ThenUntouched({ 77, 77, 77, 77, 77, 77 }));
}

TEST_F(WaveZoomTest, EmptyRangesReturnZeroAndWriteNothing)
{
    const std::vector<std::int16_t> samples = Ascending(10);
    // In turn: samples reversed, columns reversed, width zero, width negative, and a span of 65536
    // columns, a count that does not fit in 16 bits.
    for (const Range& range : { Range { 5, 4, 0, 10, 300 }, Range { 0, 9, 3, 2, 300 }, Range { 0, 9, 0, 4, 0 },
             Range { 0, 9, 0, 4, -1 }, Range { 0, 9, -32768, 32767, 300 } }) {
        std::int32_t result = -1;
        const std::vector<std::int16_t> points = Zoom(samples, range, 8, &result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(points, std::vector<std::int16_t>(8, untouched));
    }
}

// Fewer samples than two per column are joined by straight lines. From 10 to 20 over four points
// the step is 2.5, so the points are 10, 12, 15, 17 after truncation, and 20 follows the last
// column. With a column to spare on the right the tail goes on from the next segment: from 20 to
// 40 the step is 5, so it starts at 25, not at 20.
TEST_F(WaveZoomTest, InterpolatesInFixedPointWithLeadInTailAndFlatZeroSteps)
{
    struct Case {
        const char* name;
        // These may hold a sample before or after the mapped stretch, which the lead-in and the
        // tail read for their slope.
        std::vector<std::int16_t> samples;
        Range range;
        std::vector<std::int16_t> points; // followed by one untouched element
    };
    const Case cases[] = {
        { "rising ramp, point after the last column written", { 10, 20 }, { 0, 1, 0, 1, 2 }, { 10, 12, 15, 17, 20 } },
        { "falling ramp", { 20, 10 }, { 0, 1, 0, 1, 2 }, { 20, 17, 15, 12, 10 } },
        { "step from a 0 sample stays flat", { 0, 10 }, { 0, 1, 0, 1, 2 }, { 0, 0, 0, 0, 10 } },
        { "step to a 0 sample stays flat", { 10, 0 }, { 0, 1, 0, 1, 2 }, { 10, 10, 10, 10, 0 } },
        { "three samples on two columns", { 10, 20, 40 }, { 0, 2, 0, 1, 2 }, { 10, 15, 20, 30, 40 } },
        { "lead-in continues the segment before the stretch", { 30, 10, 20 }, { 1, 2, 1, 2, 3 },
            { 20, 15, 10, 12, 15, 17, 20 } },
        { "no lead-in when the stretch starts the memory", { 10, 20 }, { 0, 1, 1, 2, 3 }, { 10, 12, 15, 17, 20 } },
        { "tail continues the segment after the stretch", { 10, 20, 40 }, { 0, 1, 0, 1, 3 },
            { 10, 12, 15, 17, 25, 30 } },
    };
    for (const Case& c : cases) {
        std::int32_t result = 0;
        EXPECT_EQ(Zoom(c.samples, c.range, c.points.size() + 1, &result), ThenUntouched(c.points)) << c.name;
        EXPECT_EQ(result, 1) << c.name;
    }
}

// Going left from 20 in steps of 2.5, point 12 is exactly 0 and point 11 is -2.5, which must
// become -3 where truncation would give -2. Point 0 is 20 - 20 * 2.5 = -30.
TEST_F(WaveZoomTest, LeadInBelowZeroFloorsInsteadOfTruncating)
{
    // Rising from 10 to 20 over four points (step 640 / 256): continued leftwards over
    // twenty points it passes below 0.
    const std::vector<std::int16_t> points = Zoom({ 10, 20, 20 }, { 1, 2, 10, 11, 12 }, 25);
    EXPECT_EQ(points[19], 17);
    EXPECT_EQ(points[12], 0);
    EXPECT_EQ(points[11], -3);
    EXPECT_EQ(points[10], -5);
    EXPECT_EQ(points[0], -30);
    // The four points of the two mapped columns and the one after them, all 20 because both
    // samples are 20.
    EXPECT_EQ(std::vector<std::int16_t>(points.begin() + 20, points.end()), std::vector<std::int16_t>(5, 20));
}

TEST_F(WaveZoomTest, LastColumnOfTheScreenWritesOnePointPastItAndReadsNoFurther)
{
    // Exactly the 300 samples mapped: a read of the sample after the last would be caught.
    const std::vector<std::int16_t> samples = Ascending(300);
    const std::vector<std::int16_t> points = Zoom(samples, { 0, 299, 0, 299, 300 }, 602);
    // Columns 0 to 299 fill points 0 to 599, so this is the one extra point, and it holds the last
    // sample.
    EXPECT_EQ(points[600], 300);
    EXPECT_EQ(points[601], untouched);
}

// The mapped stretch is one sample, but the sample after it sets the slope: the difference divided
// by the columns less one. For 10 and 20 on three columns the step is 5 and the first point is
// already one step on, at 15. With a single column that divisor would be zero, so the sample is
// repeated instead.
TEST_F(WaveZoomTest, RendererRampsOneSampleTowardsTheNext)
{
    struct Case {
        std::vector<std::int16_t> samples;
        std::int16_t lastColumn;
        std::vector<std::int16_t> points;
    };
    const Case cases[] = {
        { { 10, 20 }, 2, { 15, 20, 25, 30, 35, 40 } },
        { { 20, 11 }, 2, { 15, 11, 6, 2, -3, -7 } }, // floored below 0
        { { 9, 9 }, 2, { 9, 9, 9, 9, 9, 9 } },
        { { 10, 20 }, 0, { 10, 10 } }, // one column: nothing to ramp over
    };
    for (const Case& c : cases)
        EXPECT_EQ(RendererZoom(c.samples, { 0, 0, 0, c.lastColumn, 300 }, c.points.size() + 1), ThenUntouched(c.points))
            << c.samples[0] << " then " << c.samples[1];
}

// Fendrel's mapping turns the same samples and range into the ramp 10, 12, 15, 17, 20. The
// renderer's stays at the first sample and writes no point past the last column.
TEST_F(WaveZoomTest, RendererFillsTwoSamplesFlatAtTheFirst)
{
    EXPECT_EQ(RendererZoom({ 10, 20 }, { 0, 1, 0, 1, 2 }, 5),
        ThenUntouched({ 10, 10, 10, 10 }));
}

TEST_F(WaveZoomTest, RendererMatchesFendrelOnEveryOtherRange)
{
    std::vector<std::int16_t> samples(700);
    // The values jump up and down between 0 and 199, so each column has distinct extremes to get
    // right, and they stay below the 1000 at which the minimum search starts.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>((i * 37) % 200);
    const Range ranges[] = {
        { 0, 599, 0, 299, 300 },  // copy
        { 3, 650, 0, 299, 300 },  // decimation
        { 10, 60, 20, 280, 300 }, // interpolation with lead-in and tail
        { 0, 2, 0, 4, 5 },        // three samples
    };
    // Both outputs are primed alike and compared over all 605 elements, so the two mappings must
    // also stop writing at the same point.
    for (const Range& range : ranges)
        EXPECT_EQ(RendererZoom(samples, range, 605), Zoom(samples, range, 605)) << range.first << ".." << range.last;

    // A reversed sample range leaves the renderer's output untouched as well.
    EXPECT_EQ(RendererZoom(samples, { 5, 4, 0, 10, 300 }, 4), std::vector<std::int16_t>(4, untouched));
}

} // namespace
