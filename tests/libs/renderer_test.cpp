// Pelvane's renderer through the loader: the colour table and intensity level, vectors with
// their split joins, X-Y dots, the grade counts and colours, the persistence display and the
// four kinds of stopped trace, and samples off the grid that write nothing.
#include "bound_export.h"
#include "libs/rescale/pelvane.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// None of the colours drawn by these tests equals this value, so a pixel that still holds it was
// not drawn.
constexpr std::uint32_t Background = 0xABCDEF;
constexpr int GridColumns = 660;
// Grade cells are laid out row after row, 660 to a row, and the grid's last pixel is (659, 539).
constexpr int GridRows = 540;

// A bitmap of its own size, every pixel the background.
struct Bitmap {
    // The height only sizes the storage and is not kept. At does no bounds check, so an x past the
    // width reads from the next row.
    Bitmap(int width, int height) : width(width), pixels(static_cast<std::size_t>(width) * height, Background) {}
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // The renderer takes the row length in bytes, at four bytes a pixel: 660 columns give 2640.
    std::int32_t Pitch() const { return width * 4; }
    bool Untouched() const
    {
        for (const std::uint32_t pixel : pixels) {
            if (pixel != Background)
                return false;
        }
        return true;
    }
    int width;
    std::vector<std::uint32_t> pixels;
};

// Hit counts for the whole grid, starting at zero. At takes the row first, the reverse of
// Bitmap::At, so the cell At(5, 10) belongs to the pixel At(10, 5).
struct Grade {
    Grade() : cells(static_cast<std::size_t>(GridRows) * GridColumns, 0) {}
    std::uint32_t& At(int row, int column) { return cells[static_cast<std::size_t>(row) * GridColumns + column]; }
    std::vector<std::uint32_t> cells;
};

// Colour i is 0x1000 + i, so a pixel tells which entry drew it.
std::array<std::uint32_t, 128> Numbered()
{
    std::array<std::uint32_t, 128> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i)
        table[i] = 0x1000 + i;
    return table;
}

// Packs the six words the plotting calls read, in this order. First and last are inclusive: eight
// samples from the start are 0 and 7. The drawn columns are given apart from the columns the
// samples are spread over.
std::array<std::uint32_t, 6> RangeRecord(std::uint32_t first, std::uint32_t last, int firstColumn, int lastColumn,
                                         int firstDrawn, int lastDrawn)
{
    return {first, last, static_cast<std::uint32_t>(firstColumn), static_cast<std::uint32_t>(lastColumn),
            static_cast<std::uint32_t>(firstDrawn), static_cast<std::uint32_t>(lastDrawn)};
}

class RendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        BindExport(setColorTable, "Pelvane", "SetColorTable");
        BindExport(plotVect, "Pelvane", "PlotVect");
        BindExport(plotXY, "Pelvane", "PlotXY");
        BindExport(plotDXO, "Pelvane", "PlotDXO");
        BindExport(clrGrade, "Pelvane", "ClrGrade");
        BindExport(plotGrade, "Pelvane", "PlotGrade");
        BindExport(copyGrade, "Pelvane", "CopyGrade");
        BindExport(plotStop, "Pelvane", "PlotStop");
    }

    // The intensity level, as the colour of a plain dot drawn with `table`.
    int IntensityLevel()
    {
        // One sample of value 0 in column 0 puts its dot at (0, 0). Numbered colours let the level
        // be read back by subtracting 0x1000. If nothing were drawn, the background would give a
        // number far above 127 and the caller's comparison would fail.
        Bitmap bitmap(2, 2);
        const std::int16_t sample = 0;
        const auto table = Numbered();
        const auto range = RangeRecord(0, 0, 0, 0, 0, 0);
        plotStop(&sample, bitmap.pixels.data(), table.data(), bitmap.Pitch(), range.data(), 1);
        return static_cast<int>(bitmap.At(0, 0)) - 0x1000;
    }

    decltype(SetColorTable)* setColorTable = nullptr;
    decltype(PlotVect)* plotVect = nullptr;
    decltype(PlotXY)* plotXY = nullptr;
    decltype(PlotDXO)* plotDXO = nullptr;
    decltype(ClrGrade)* clrGrade = nullptr;
    decltype(PlotGrade)* plotGrade = nullptr;
    decltype(CopyGrade)* copyGrade = nullptr;
    decltype(PlotStop)* plotStop = nullptr;
};

// SetColorTable does two things: it fills the caller's table and sets a level inside the library,
// which later PlotStop calls use for plain traces. The level is the intensity times 128,
// truncated, so 0.5 gives 64.
TEST_F(RendererTest, TheColourTableRampsToTheFullColourAndSetsTheIntensity)
{
    std::array<std::uint32_t, 128> table{};
    setColorTable(table.data(), 0x40C8FF, 0.5f);
    EXPECT_EQ(table[0], 0x20647Fu);  // each byte halved, truncated
    EXPECT_EQ(table[64], 0x40C8FFu); // 0.5 + 64 / 128 reaches the full colour
    EXPECT_EQ(table[127], 0x40C8FFu);
    EXPECT_EQ(IntensityLevel(), 64);

    // Below 0.1 counts as 0.1, above 1 as 1.
    setColorTable(table.data(), 0xFFFFFF, 0.05f);
    // The raised intensity of 0.1 gives 12.8, truncated to 12, and the first entry's bytes are 255
    // * 0.1 = 25.5, truncated to 0x19.
    EXPECT_EQ(IntensityLevel(), 12);
    EXPECT_EQ(table[0], 0x191919u);
    setColorTable(table.data(), 0x123456, 2.0f);
    // An intensity of 1 would give 128, one past the last entry, so the level stops at 127.
    EXPECT_EQ(IntensityLevel(), 127);
    for (const std::uint32_t entry : table)
        EXPECT_EQ(entry, 0x123456u);
}

// Each column has two samples and is drawn between them. A gap to the next column is split at its
// middle: from 10 to 30 the meeting row is 20, drawn in both columns. Column 2 begins at 30, where
// column 1 ended, so it needs no join.
TEST_F(RendererTest, VectorsDrawEachJoinHalfInEachColumn)
{
    Bitmap bitmap(4, 40);
    // Column 0 at row 10, column 1 at row 30, column 2 from 30 to 34.
    const std::int16_t points[] = {10, 10, 30, 30, 30, 34};
    plotVect(points, bitmap.pixels.data(), 7, bitmap.Pitch(), 0, 2);
    for (int y = 0; y < 40; ++y) {
        EXPECT_EQ(bitmap.At(0, y) == 7, y >= 10 && y <= 20) << "column 0 row " << y;
        EXPECT_EQ(bitmap.At(1, y) == 7, y >= 20 && y <= 30) << "column 1 row " << y;
        EXPECT_EQ(bitmap.At(2, y) == 7, y >= 30 && y <= 34) << "column 2 row " << y;
        // Column 3 lies past the last column asked for and must stay clear.
        EXPECT_NE(bitmap.At(3, y), 7u);
    }

    Bitmap wide(2, 2);
    // Two samples for each of the columns 0 to 661, so the range that must be refused still has
    // data behind it.
    std::vector<std::int16_t> flat(2 * 662, 0);
    plotVect(flat.data(), wide.pixels.data(), 7, wide.Pitch(), 0, 661);
    plotVect(flat.data(), wide.pixels.data(), 7, wide.Pitch(), 1, 0);
    EXPECT_TRUE(wide.Untouched()) << "a range past 660 columns or a reversed one draws nothing";
}

// At this width a dot lands on x + 60, held to columns 55 to 605. So 270 goes to 330, while -6
// would land on 54 and moves to 55, and 546 would land on 606 and moves to 605. A y of -3 is
// raised to row 0.
TEST_F(RendererTest, XYDotsStayInTheMiddleOfTheBitmap)
{
    Bitmap bitmap(GridColumns, GridRows);
    const std::int16_t x[] = {270, -6, 546, 0};
    const std::int16_t y[] = {100, 5, 7, -3};
    plotXY(x, y, 4, bitmap.pixels.data(), bitmap.Pitch(), GridColumns, GridRows, 9);
    EXPECT_EQ(bitmap.At(330, 100), 9u);
    EXPECT_EQ(bitmap.At(55, 5), 9u);
    EXPECT_EQ(bitmap.At(605, 7), 9u);
    EXPECT_EQ(bitmap.At(60, 0), 9u);
}

TEST_F(RendererTest, GradeCountsHitsInEachOfTheThreeCases)
{
    // With 8 samples on 3 columns each column gets two and one extra goes to column 2, so the last
    // sample, 17, is expected nowhere. With 3 samples on 5 columns, columns 2 and 4 stay without a
    // hit.
    const struct {
        const char* name;
        std::vector<std::int16_t> samples;
        int lastColumn;
        // (row, column) of every hit, in turn; the sample value is the row.
        std::vector<std::pair<int, int>> hits;
    } cases[] = {
        {"two per column", {5, 6, 7, 8}, 1, {{5, 0}, {6, 0}, {7, 1}, {8, 1}}},
        {"more: 8 over 3, the extra after a remainder of 3", {10, 11, 12, 13, 14, 15, 16, 17}, 2,
         {{10, 0}, {11, 0}, {12, 1}, {13, 1}, {14, 2}, {15, 2}, {16, 2}}},
        {"fewer: 3 over 5, one more column after the remainder", {20, 21, 22}, 4, {{20, 0}, {21, 1}, {22, 3}}},
    };
    for (const auto& c : cases) {
        Grade grade;
        // A count left from before, which ClrGrade has to remove. No expected hit lies in row 0,
        // so a leftover 99 fails the comparison.
        grade.At(0, 0) = 99;
        clrGrade(grade.cells.data());
        const auto range = RangeRecord(0, static_cast<std::uint32_t>(c.samples.size() - 1), 0, c.lastColumn, 0, 0);
        plotGrade(c.samples.data(), grade.cells.data(), range.data(), 0);
        // Comparing the complete grid also catches hits counted in a wrong cell, not just missing
        // ones.
        Grade expected;
        for (const auto& [row, column] : c.hits)
            ++expected.At(row, column);
        EXPECT_EQ(grade.cells, expected.cells) << c.name;
    }
}

// The last argument of CopyGrade is the full scale, 64 here. A count of 65 is above it and leaves
// the pixel as it was, while an empty cell is painted in the same colour as a count of 1. Cells
// are set by row and column but read back by x and y, so cell (0, 3) is pixel (3, 0).
TEST_F(RendererTest, GradeColoursGoByTheFullScale)
{
    Grade grade;
    grade.At(0, 0) = 1;
    grade.At(0, 1) = 2;
    grade.At(0, 2) = 33;
    grade.At(0, 3) = 65;
    grade.At(0, 4) = 16;
    Bitmap bitmap(GridColumns, GridRows);
    copyGrade(grade.cells.data(), bitmap.pixels.data(), bitmap.Pitch(), 64);
    EXPECT_EQ(bitmap.At(0, 0), 0x00FF00u);
    EXPECT_EQ(bitmap.At(1, 0), 0xFF0000u);
    EXPECT_EQ(bitmap.At(2, 0), 0xFFFFFFu);
    EXPECT_EQ(bitmap.At(3, 0), Background);
    EXPECT_EQ(bitmap.At(4, 0), 0x4080FFu);
    EXPECT_EQ(bitmap.At(659, 539), 0x00FF00u) << "an empty cell takes level 0";
}

TEST_F(RendererTest, PersistenceKeepsTheLastSixteenFrames)
{
    const auto table = Numbered();
    // Seventeen frames of four samples, one more than the display keeps, so the last call has to
    // drop a frame.
    std::vector<std::int16_t> history(17 * 4);
    // Two columns per frame: column 0 at rows 50 and 90, column 1 at rows 60 + k and 95.
    for (int k = 0; k < 17; ++k) {
        history[k * 4 + 0] = 50;
        history[k * 4 + 1] = 90;
        // Each frame has a row of its own in column 1, from 60 for frame 0 to 76 for frame 16, so
        // the counts there tell which frames are still included. Row 50 in column 0 is shared by
        // all frames and shows the sum.
        history[k * 4 + 2] = static_cast<std::int16_t>(60 + k);
        history[k * 4 + 3] = 95;
    }
    Bitmap bitmap(4, 100);
    // The grade carries the counts from one call to the next, so the same one has to be passed for
    // every frame, in order.
    Grade grade;
    const auto range = RangeRecord(0, 0, 0, 0, 0, 1);
    for (int frame = 0; frame < 17; ++frame)
        plotDXO(history.data(), bitmap.pixels.data(), table.data(), bitmap.Pitch(), grade.cells.data(), 0,
                static_cast<std::int16_t>(frame), static_cast<std::int16_t>(frame + 1), 4, range.data(), 1);
    // Sixteen frames of 8 on one row reach the full colour; the seventeenth frame took the
    // oldest (frame 0) out and put its own in.
    EXPECT_EQ(grade.At(50, 0), 16u * 8);
    // The count of 128 is one past the table's last index, so the last entry is drawn.
    EXPECT_EQ(bitmap.At(0, 50), table[127]);
    EXPECT_EQ(grade.At(60, 1), 0u);
    EXPECT_EQ(grade.At(61, 1), 8u);
    EXPECT_EQ(grade.At(76, 1), 8u);
    EXPECT_EQ(bitmap.At(1, 76), table[8]);

    // Two calls that must change neither counts nor pixels follow: one whose drawn columns end at
    // 661, past the grid, and one whose frame span runs from 0 to 0 and is therefore empty.
    const std::vector<std::uint32_t> before = grade.cells;
    Bitmap untouched(4, 100);
    const auto tooWide = RangeRecord(0, 0, 0, 0, 0, 661);
    plotDXO(history.data(), untouched.pixels.data(), table.data(), untouched.Pitch(), grade.cells.data(), 0, 0, 5, 4,
            tooWide.data(), 1);
    plotDXO(history.data(), untouched.pixels.data(), table.data(), untouched.Pitch(), grade.cells.data(), 0, 0, 0, 4,
            range.data(), 0);
    EXPECT_EQ(grade.cells, before);
    EXPECT_TRUE(untouched.Untouched());
}

// Brightness starts at 128 in the middle row and drops by thirds of 128, truncated: 42 one row
// away, 85 two rows away. The half above the middle starts afresh at 128 in row 13, so row 14
// loses 42. The samples come as 14 then 10, so the span must not depend on their order.
TEST_F(RendererTest, PersistenceVectorsFadeFromTheMiddleOfAColumn)
{
    const auto table = Numbered();
    // One frame, one column from row 10 to row 14: middle 12, reciprocal of 2 is 10923.
    const std::int16_t frame[] = {14, 10};
    Bitmap bitmap(2, 20);
    Grade grade;
    const auto range = RangeRecord(0, 0, 0, 0, 0, 0);
    // The frame span 0 to 1 is one frame of two samples, and the final 0 asks for vectors where
    // the test before used 1 for dots.
    plotDXO(frame, bitmap.pixels.data(), table.data(), bitmap.Pitch(), grade.cells.data(), 0, 0, 1, 2, range.data(),
            0);
    EXPECT_EQ(grade.At(12, 0), 128u);
    EXPECT_EQ(grade.At(11, 0), 128u - 42);
    EXPECT_EQ(grade.At(10, 0), 128u - 85);
    EXPECT_EQ(grade.At(13, 0), 128u);
    EXPECT_EQ(grade.At(14, 0), 128u - 42);
    EXPECT_EQ(grade.At(15, 0), 0u);
    EXPECT_EQ(bitmap.At(0, 12), table[127]) << "an index of 128 draws the full colour";
    EXPECT_EQ(bitmap.At(0, 11), table[86]);
}

TEST_F(RendererTest, StoppedTracesInTheirFourModes)
{
    const auto table = Numbered();
    // This table is thrown away. The call is made for the intensity level it leaves in the
    // library, and it must come before the PlotStop calls, whose plain traces are drawn with entry
    // 32 of the numbered table.
    std::array<std::uint32_t, 128> levels{};
    setColorTable(levels.data(), 0xFFFFFF, 0.25f); // intensity level 32
    const auto plain = table[32];
    // A density of 128 is full brightness but one past the table, so anything from 128 up takes
    // the last entry.
    const auto entry = [&](int index) { return index >= 128 ? table[127] : table[index]; };
    const struct {
        const char* name;
        std::uint8_t mode;
        // Density is a row's share of its column's samples, times 128. In 2, 2, 2, 4 three of four
        // lie on row 2, which gives 96. The join from 4 to 6 meets at row 5, in both columns. With
        // 8 samples on 3 columns the quotient is 2, and the last column's three fives would give 3
        // * 64 = 192, held at 128; the closing 9 is not drawn.
        std::vector<std::int16_t> samples;
        int lastColumn, lastDrawn;
        std::vector<std::tuple<int, int, std::uint32_t>> pixels; // x, y, colour
    } cases[] = {
        {"plain dots, 3 samples over 4 columns", 1, {3, 4, 5}, 3, 3, {{0, 3, plain}, {1, 4, plain}, {2, 5, plain}}},
        {"density dots: 3 of 4 on one row", 1, {2, 2, 2, 5}, 0, 0, {{0, 2, entry(96)}, {0, 5, entry(32)}}},
        {"plain vectors with their join", 0, {3, 3, 8, 8}, 1, 1,
         {{0, 3, plain}, {0, 4, plain}, {0, 5, plain}, {1, 5, plain}, {1, 6, plain}, {1, 7, plain}, {1, 8, plain}}},
        {"density vectors: joins, then spans", 0, {2, 2, 2, 4, 6, 6, 6, 6}, 1, 1,
         {{0, 2, entry(96)}, {0, 3, entry(32)}, {0, 4, entry(32)}, {0, 5, entry(32)}, {1, 5, entry(128)},
          {1, 6, entry(128)}}},
        {"density vectors: a column of q + 1 samples of one value holds at the full colour", 0,
         {1, 1, 3, 3, 5, 5, 5, 9}, 2, 2,
         {{0, 1, entry(128)}, {0, 2, entry(128)}, {1, 2, entry(128)}, {1, 3, entry(128)}, {1, 4, entry(128)},
          {2, 4, entry(128)}, {2, 5, entry(128)}}},
    };
    for (const auto& c : cases) {
        Bitmap bitmap(4, 10);
        const auto range =
            RangeRecord(0, static_cast<std::uint32_t>(c.samples.size() - 1), 0, c.lastColumn, 0, c.lastDrawn);
        std::vector<std::int16_t> samples = c.samples;
        samples.push_back(samples.back()); // the renderer's column mapping may look one past
        plotStop(samples.data(), bitmap.pixels.data(), table.data(), bitmap.Pitch(), range.data(), c.mode);
        // All pixels that a case does not list must still be background, so the comparison also
        // catches stray drawing.
        std::vector<std::uint32_t> expected(bitmap.pixels.size(), Background);
        for (const auto& [x, y, colour] : c.pixels)
            expected[static_cast<std::size_t>(y) * 4 + x] = colour;
        EXPECT_EQ(bitmap.pixels, expected) << c.name;
    }
}

// All calls draw into one bitmap and one grade of exactly the grid's size, so their results add up
// and are checked together at the end. Each plotting call has at least one value or column outside
// the grid.
TEST_F(RendererTest, SamplesOffTheGridWriteNothing)
{
    const auto table = Numbered();
    Bitmap bitmap(GridColumns, GridRows);
    Grade grade;
    // Values beyond the 600 a column counts, and rows beyond the 540 of the grid.
    const std::int16_t stray[] = {700, -3, 32767, 600, 5, 700};
    // Samples 0 to 4 all fall on column 10, and the 5 is the one value with a row on the grid. The
    // sixth element lies after the range.
    const auto one = RangeRecord(0, 4, 10, 10, 10, 10);
    plotStop(stray, bitmap.pixels.data(), table.data(), bitmap.Pitch(), one.data(), 1);
    plotStop(stray, bitmap.pixels.data(), table.data(), bitmap.Pitch(), one.data(), 0);
    plotGrade(stray, grade.cells.data(), one.data(), 0);
    const std::int16_t x[] = {0};
    const std::int16_t y[] = {10};
    // The width given, 2000, is larger than the bitmap's 660 columns, and y equals the given
    // height of 10. No pixel of colour 3 may come from this call.
    plotXY(x, y, 1, bitmap.pixels.data(), bitmap.Pitch(), 2000, 10, 3);
    // Column 659 clipped to the grid's rows; column 660 is beyond it.
    const std::int16_t points[] = {-20, 900, 600, 700};
    // Two samples for each of the columns 659 and 660. The first pair runs from -20 to 900 and
    // must fill column 659 from row 0 to row 539 without going outside it.
    plotVect(points, bitmap.pixels.data(), 3, bitmap.Pitch(), 659, 660);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const std::uint32_t pixel = bitmap.At(column, row);
            const bool drawn = pixel != Background;
            const bool expected = (column == 10 && row == 5) || column == 659;
            EXPECT_EQ(drawn, expected) << column << ", " << row;
            // Stops at the first wrong pixel, as a misplaced column could otherwise report
            // hundreds of failures.
            if (drawn != expected)
                return;
        }
    }
    EXPECT_EQ(grade.At(5, 10), 1u);
    // Only sample 5 was counted: one in one, the full colour.
    EXPECT_EQ(bitmap.At(10, 5), table[127]);
}

} // namespace
