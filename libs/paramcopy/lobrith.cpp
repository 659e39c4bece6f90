// The parameter-block copy: 84 bytes, no interpretation.
#include "lobrith.h"

#include <cstring>

extern "C" {

LOBRITH_API std::int32_t ParaConv(const void* source, void* destination)
{
    constexpr std::size_t parameterBlockBytes = 84;
    if (source == nullptr || destination == nullptr)
        return 0;
    std::memmove(destination, source, parameterBlockBytes);
    return 1;
}

} // extern "C"
