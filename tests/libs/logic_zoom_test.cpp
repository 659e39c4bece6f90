// Logic-analyser words onto screen points, through the loader.
#include "bound_export.h"
#include "libs/zoom/fendrel.h"

#include <cstdint>
#include <vector>

namespace {

// Checks three Fendrel exports that turn logic words into screen points: one condenses many words
// into AND/OR pairs, two spread few words over more points. The fixture binds them before each
// test, and its helpers build the input with a fill word in front and an output primed with the
// untouched value. The tables give the exact points expected plus one untouched element, so a
// write just past the end fails the comparison.
constexpr std::int16_t fill = 0x0F0F; // the word just before the first one

class LogicZoomTest : public testing::Test {
protected:
    // If a bind fails, GoogleTest does not run the test body, so the tests can call the pointers
    // without checking them.
    void SetUp() override
    {
        BindExport(zoomOut, "Fendrel", "LaWaveZoomOut");
        BindExport(zoomIn, "Fendrel", "LAZoomIn");
        BindExport(expand, "Fendrel", "LaWaveZoomIn");
    }

    // The words as the caller holds them: the fill word in front of the first word.
    static std::vector<std::int16_t> WithFill(const std::vector<std::int16_t>& words)
    {
        // The braces make a vector holding one element, the fill word; round brackets would make a
        // vector of that many zeros.
        std::vector<std::int16_t> held { fill };
        held.insert(held.end(), words.begin(), words.end());
        return held;
    }

    std::vector<std::int16_t> Spread(const std::vector<std::int16_t>& words, std::int32_t pointCount,
        std::int32_t firstColumn, std::int32_t lastColumn, std::size_t room)
    {
        // The export gets a pointer to the second element, so the word at index -1 is the fill
        // word. This also holds with no words at all, when index -1 is the only one that may be
        // read.
        const std::vector<std::int16_t> held = WithFill(words);
        // The caller chooses the room, normally the expected points plus one, and what the export
        // leaves alone keeps the untouched value.
        std::vector<std::int16_t> points(room, untouched);
        zoomIn(held.data() + 1, points.data(), 12345, static_cast<std::int32_t>(words.size()), pointCount,
            firstColumn, lastColumn);
        return points;
    }

    // Here the output size follows from the width, at two points a column: a width of 3 fills 6
    // points.
    std::vector<std::int16_t> Expand(const std::vector<std::int16_t>& words, std::int32_t firstColumn,
        std::int32_t lastColumn, std::int32_t width, std::size_t room)
    {
        const std::vector<std::int16_t> held = WithFill(words);
        std::vector<std::int16_t> points(room, untouched);
        expand(held.data() + 1, points.data(), static_cast<std::int32_t>(words.size()), firstColumn, lastColumn,
            width);
        return points;
    }

    decltype(LaWaveZoomOut)* zoomOut = nullptr;
    decltype(LAZoomIn)* zoomIn = nullptr;
    decltype(LaWaveZoomIn)* expand = nullptr;
};

TEST_F(LogicZoomTest, CondensesEachColumnIntoAndOrPairs)
{
    struct Case {
        const char* name;
        std::vector<std::int16_t> words;
        std::int32_t pointCount;
        std::vector<std::int16_t> pairs; // followed by one untouched element
    };
    // Each column gives two values, the AND and then the OR of its words. Five words on 4 points
    // make two columns of 2 words with 1 left over, which goes to the second: 1 and 2 give 0 and
    // 3, while 4, 8 and 16 give 0 and 28. With 3 words on four columns, the first column has no
    // word of its own and repeats word 1.
    const Case cases[] = {
        { "one column", { 0x0001, 0x0003 }, 2, { 0x0001, 0x0003 } },
        { "top line", { -0x7FFF, -0x7FFD }, 1, { -0x7FFF, -0x7FFD } }, // 0x8001 and 0x8003
        { "extra word on the column where the remainder wraps", { 1, 2, 4, 8, 16 }, 4, { 0, 3, 0, 28 } },
        { "empty stretches repeat the word at the read position", { 1, 2, 4 }, 8, { 1, 1, 1, 1, 2, 2, 4, 4 } },
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> pairs(c.pairs.size() + 1, untouched);
        zoomOut(c.words.data(), pairs.data(), static_cast<std::int32_t>(c.words.size()), c.pointCount);
        EXPECT_EQ(pairs, ThenUntouched(c.pairs)) << c.name;
    }
}

TEST_F(LogicZoomTest, CondensingWritesNothingWithoutPointsOrWords)
{
    const std::int16_t words[] = { 1, 2 };
    // Zero points, a negative point count and zero words must each return without writing, so all
    // four elements keep their primed value.
    for (const auto& [wordCount, pointCount] : { std::pair { 2, 0 }, std::pair { 2, -3 }, std::pair { 0, 4 } }) {
        std::vector<std::int16_t> pairs(4, untouched);
        zoomOut(words, pairs.data(), wordCount, pointCount);
        EXPECT_EQ(pairs, std::vector<std::int16_t>(4, untouched)) << wordCount << " words, " << pointCount << " points";
    }
}

TEST_F(LogicZoomTest, SpreadsFewerWordsThanPointsFromTheFirstColumn)
{
    struct Case {
        const char* name;
        std::vector<std::int16_t> words;
        std::int32_t pointCount, firstColumn, lastColumn;
        std::vector<std::int16_t> points; // followed by one untouched element
    };
    // In the third case 8 points for 3 words give 2 each with 2 left over, which go to the second
    // and third words: 2, 3 and 3 points. They follow two fill points for the column before
    // firstColumn, so 10 points are written although pointCount is 8.
    const Case cases[] = {
        { "one word fills every point", { 7 }, 4, 1, 2, { 7, 7, 7, 7 } },
        { "no words: the fill word", {}, 3, 0, 1, { fill, fill, fill } },
        { "fill before the first column, the remainder's extra points", { 1, 2, 3 }, 8, 1, 5,
            { fill, fill, 1, 1, 2, 2, 2, 3, 3, 3 } },
        { "rest after the last column: the last word used", { 1, 2, 3, 4 }, 8, 0, 2, { 1, 1, 2, 2, 2, 2, 2, 2 } },
        { "rest after the last column: the next word", { 1, 2, 3, 4, 5 }, 10, 0, 2,
            { 1, 1, 2, 2, 3, 3, 3, 3, 3, 3 } },
        { "columns beyond the words read no further", { 1, 2 }, 2, 0, 10, { 1, 2 } },
        { "no points to fill", { 1, 2 }, 0, 0, 5, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spread(c.words, c.pointCount, c.firstColumn, c.lastColumn, c.points.size() + 1),
            ThenUntouched(c.points))
            << c.name;
}

TEST_F(LogicZoomTest, ExpandsWordsOverTheColumnsAndFillsTheRestOfTheArea)
{
    struct Case {
        const char* name;
        std::vector<std::int16_t> words;
        std::int32_t firstColumn, lastColumn, width;
        std::vector<std::int16_t> points; // followed by one untouched element
    };
    // In the third case columns 1 to 3 hold 6 points, 2 for each of the 3 words. Column 0 before
    // them takes two fill points, and the last word runs on to the end of the area, point 10 for a
    // width of 5.
    const Case cases[] = {
        { "one word after the fill", { 7 }, 1, 2, 3, { fill, fill, 7, 7, 7, 7 } },
        { "no words: the fill word", {}, 0, 1, 2, { fill, fill, fill, fill } },
        { "even spread, last word to the end", { 1, 2, 3 }, 1, 3, 5, { fill, fill, 1, 1, 2, 2, 3, 3, 3, 3 } },
        { "remainder's extra point", { 1, 2, 3, 4 }, 0, 2, 3, { 1, 2, 3, 3, 4, 4 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.words, c.firstColumn, c.lastColumn, c.width, c.points.size() + 1),
            ThenUntouched(c.points))
            << c.name;
}

TEST_F(LogicZoomTest, NegativeFirstColumnNeverWritesBeforeTheOutput)
{
    // At two points a column, column -2 would start at point -4, ahead of the buffer. The output
    // must begin at point 0 instead, and the single word covers all 4 points of the width of 2.
    EXPECT_EQ(Expand({ 5 }, -2, 1, 2, 5), ThenUntouched({ 5, 5, 5, 5 }));
}

} // namespace
