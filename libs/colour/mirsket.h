// Exports of the Mirsket library, delivered as libQX4400_Mirsket.so: the instrument's
// one-byte screen pixels to 32-bit colour words. Stateless. The program binds these by
// name at run time and takes the function types from here.
#pragma once

#include <cstdint>

#define MIRSKET_API __attribute__((visibility("default")))

extern "C" {

// Writes colour word i for pixel i, i = 0..pixelCount - 1 (nothing for a count below 1).
// A pixel's top two bits become the lowest byte (red, x 64), bits 5-3 the second byte
// (green, x 32), bits 2-0 the third byte (blue, x 32); the top byte is 0. Returns 0.
MIRSKET_API std::uint8_t TransClr(const std::uint8_t* pixels, std::int32_t pixelCount, std::uint32_t* colours);

// The same translation, for a monochrome instrument.
MIRSKET_API std::uint8_t TransMono(const std::uint8_t* pixels, std::int32_t pixelCount, std::uint32_t* colours);

} // extern "C"
