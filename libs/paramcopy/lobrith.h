// Export of the Lobrith library: the copy of the instrument's 84-byte parameter block out
// of a receive buffer. Stateless. The program binds it by name at run time and takes the
// function type from here.
#pragma once

#include <cstdint>

#define LOBRITH_API __attribute__((visibility("default")))

extern "C" {

// Copies the 84 bytes at `source` to `destination`, as they stand, and returns 1; returns 0
// and writes nothing when either pointer is null.
LOBRITH_API std::int32_t ParaConv(const void* source, void* destination);

} // extern "C"
