// Shares a number of items (samples, words, points) among a number of parts as evenly as
// whole items allow: each part gets total / parts, and one more wherever a running
// remainder, raised by total mod parts, reaches the part count. The parts then use up
// exactly the total, with the extra items spread where the remainder wraps.
#pragma once

#include <cstdint>

struct EvenShare {
    EvenShare(std::int64_t total, std::int64_t parts)
        : base(total / parts)
        , extra(total % parts)
        , parts(parts)
    {
    }

    // The size of the next part.
    std::int64_t Next()
    {
        remainder += extra;
        if (remainder < parts)
            return base;
        remainder -= parts;
        return base + 1;
    }

    std::int64_t base;
    std::int64_t extra;
    std::int64_t parts;
    std::int64_t remainder = 0;
};
