// Screen pixels to colour words: each field's bits are put at the top of an 8-bit channel,
// with no rounding, table or gamma, so the low bits of every channel stay 0.
#include "mirsket.h"

namespace {

void TranslatePixels(const std::uint8_t* pixels, std::int32_t pixelCount, std::uint32_t* colours)
{
    for (std::int32_t i = 0; i < pixelCount; ++i) {
        const std::uint32_t p = pixels[i];
        colours[i] = ((p >> 6) & 3) * 64 | ((p >> 3) & 7) * 32 << 8 | (p & 7) * 32 << 16;
    }
}

} // namespace

extern "C" {

MIRSKET_API std::uint8_t TransClr(const std::uint8_t* pixels, std::int32_t pixelCount, std::uint32_t* colours)
{
    TranslatePixels(pixels, pixelCount, colours);
    return 0;
}

MIRSKET_API std::uint8_t TransMono(const std::uint8_t* pixels, std::int32_t pixelCount, std::uint32_t* colours)
{
    TranslatePixels(pixels, pixelCount, colours);
    return 0;
}

} // extern "C"
