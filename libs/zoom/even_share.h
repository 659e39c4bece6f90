// Shares a number of items (samples, words, points) among a number of groups as evenly as
// whole items allow: each group gets total / groups, and one more wherever a running
// remainder, raised by total mod groups, reaches the group count. The groups then use up
// exactly the total, with the extra items spread where the remainder wraps.
#pragma once

#include <cstdint>

struct EvenShare {
    EvenShare(std::int64_t total, std::int64_t groups)
        : base(total / groups)
        , extra(total % groups)
        , groups(groups)
    {
    }

    // The size of the next group.
    std::int64_t Next()
    {
        remainder += extra;
        if (remainder < groups)
            return base;
        remainder -= groups;
        return base + 1;
    }

    std::int64_t base;
    std::int64_t extra;
    std::int64_t groups;
    std::int64_t remainder = 0;
};
