// Binds a support-library export through the program's own loader, exactly as the
// program does, for the library tests.
#pragma once

#include "common/library_loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Binds `function`; a failed bind fails the calling test (or fixture set-up) with the
// loader's reason.
template <typename Function>
void BindExport(Function*& function, const char* library, const char* name)
{
    function = BindLibraryFunction<Function>(library, name);
    ASSERT_NE(function, nullptr) << LibraryLoaderError();
}

// Value that output arrays are primed with, to tell untouched elements from written ones.
constexpr std::int16_t untouched = 0x5A5A;

// `values` followed by one untouched element: an output that holds exactly these points
// and nothing written past them.
inline std::vector<std::int16_t> ThenUntouched(std::vector<std::int16_t> values)
{
    values.push_back(untouched);
    return values;
}
