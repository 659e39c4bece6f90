// Parameter-block copy and screen-pixel colour translation, through the loader.
#include "bound_export.h"
#include "libs/colour/mirsket.h"
#include "libs/paramcopy/lobrith.h"

#include <array>
#include <cstdint>

namespace {

// The source holds 1 to 90 and the destination is filled with 0xEE (238), a value the source
// lacks, so each byte shows whether it was copied. A null on either side must give result 0 and
// leave a given destination as it was.
TEST(ParameterCopy, CopiesExactly84BytesOnlyWhenBothAddressesAreSet)
{
    decltype(ParaConv)* paraConv = nullptr;
    BindExport(paraConv, "Lobrith", "ParaConv");
    ASSERT_NE(paraConv, nullptr);

    // Both buffers are six bytes longer than the 84 copied, so an overrun shows as a changed fill
    // byte instead of corrupting memory.
    std::array<std::uint8_t, 90> source {};
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<std::uint8_t>(i + 1);

    struct Case {
        const char* name;
        bool withSource;
        bool withDestination;
        std::int32_t result;
    };
    for (const Case& c : { Case { "both set", true, true, 1 }, Case { "null source", false, true, 0 },
             Case { "null destination", true, false, 0 }, Case { "both null", false, false, 0 } }) {
        SCOPED_TRACE(c.name);
        std::array<std::uint8_t, 90> destination;
        destination.fill(0xEE);
        EXPECT_EQ(paraConv(c.withSource ? source.data() : nullptr, c.withDestination ? destination.data() : nullptr),
            c.result);
        for (std::size_t i = 0; i < destination.size(); ++i) {
            // Byte 83 is the last one copied and must be 84; byte 84 must still be 0xEE although
            // the source holds 85 there.
            const bool copied = c.result == 1 && i < 84;
            EXPECT_EQ(destination[i], copied ? source[i] : 0xEE) << "byte " << i;
        }
    }
}

class ColourTranslation : public testing::Test {
protected:
    void SetUp() override
    {
        BindExport(transClr, "QX4400_Mirsket", "TransClr");
        BindExport(transMono, "QX4400_Mirsket", "TransMono");
    }

    decltype(TransClr)* transClr = nullptr;
    decltype(TransMono)* transMono = nullptr;
};

TEST_F(ColourTranslation, PutsEachFieldAtTheTopOfItsChannel)
{
    struct Case {
        std::uint8_t pixel;
        // Red comes from the pixel's top two bits, green from the next three, blue from the low
        // three, each moved to the top of its byte. 0x92 is 10 010 010 in binary, which gives 128,
        // 64 and 64.
        std::uint32_t red, green, blue; // bytes 0, 1 and 2 of the word
    };
    const Case cases[] = {
        { 0xFF, 192, 224, 224 }, { 0x07, 0, 0, 224 }, { 0x38, 0, 224, 0 }, { 0xC0, 192, 0, 0 },
        { 0x41, 64, 0, 32 }, { 0x00, 0, 0, 0 }, { 0x80, 128, 0, 0 }, { 0x92, 128, 64, 64 },
    };
    for (const Case& c : cases) {
        // Starting from all ones makes the comparison fail if the call leaves the top byte or a
        // channel's low bits unwritten.
        std::uint32_t word = 0xFFFFFFFF;
        EXPECT_EQ(transClr(&c.pixel, 1, &word), 0);
        EXPECT_EQ(word, c.red | c.green << 8 | c.blue << 16) << "pixel " << int(c.pixel);
    }
}

TEST_F(ColourTranslation, MonochromeMatchesColourForEveryPixelAndLeavesTheTopByteZero)
{
    std::array<std::uint8_t, 256> pixels;
    for (int p = 0; p < 256; ++p)
        pixels[p] = static_cast<std::uint8_t>(p);
    std::array<std::uint32_t, 256> colour;
    std::array<std::uint32_t, 256> mono;
    // The two buffers start from opposite values, so a bit that either function fails to write
    // makes them differ.
    colour.fill(0xFFFFFFFF);
    mono.fill(0);
    EXPECT_EQ(transClr(pixels.data(), 256, colour.data()), 0);
    EXPECT_EQ(transMono(pixels.data(), 256, mono.data()), 0);
    EXPECT_EQ(colour, mono);
    for (std::uint32_t word : colour)
        EXPECT_EQ(word & 0xFF1F1F3Fu, 0u) << std::hex << word; // top byte and the low bits of each channel
}

TEST_F(ColourTranslation, WritesNothingForAnEmptyOrNegativeCount)
{
    const std::uint8_t pixels[] = { 0xFF, 0xFF };
    // The last count is minus the size of a whole screen image, 320 * 234 = 74880. Return values
    // are left unchecked here.
    for (std::int32_t count : { 0, -1, -74880 }) {
        std::array<std::uint32_t, 2> words = { 7, 7 };
        transClr(pixels, count, words.data());
        transMono(pixels, count, words.data());
        EXPECT_EQ(words, (std::array<std::uint32_t, 2> { 7, 7 })) << "count " << count;
    }
}

TEST_F(ColourTranslation, TranslatesAWholeScreenImageInOrder)
{
    constexpr int screenPixels = 320 * 234;
    std::array<std::uint8_t, screenPixels> image;
    for (int i = 0; i < screenPixels; ++i)
        image[i] = static_cast<std::uint8_t>(i * 7);
    // The extra word at the end keeps its fill value if the call stops at the given count.
    std::array<std::uint32_t, screenPixels + 1> words;
    words.fill(0xDEADBEEF);
    transClr(image.data(), screenPixels, words.data());
    std::uint32_t expectedLast = 0;
    // The last pixel is translated again by itself as the reference. Its value is 74879 * 7 modulo
    // 256 = 121, binary 01 111 001, so both words should be 0x20E040.
    transClr(&image[screenPixels - 1], 1, &expectedLast);
    EXPECT_EQ(words[screenPixels - 1], expectedLast);
    EXPECT_EQ(words[screenPixels], 0xDEADBEEF);
}

} // namespace
