// The resource search's expression matcher against the names the program meets.
#include "platform/visa/resource_expression.h"

#include <gtest/gtest.h>

namespace {

// Runs the matcher over a table of expression, name and expected answer. The matcher returns an
// optional, which keeps "does not match" (false) apart from "not a valid expression" (empty). The
// first test therefore asserts that a value is present before comparing it, and the second expects
// no value for unbalanced parentheses.
struct MatchCase
{
    const char* expression;
    const char* name;
    bool matches;
};

// Matching ignores case and must cover the whole name, so a leading X or a trailing RAW fails. A
// '?' takes exactly one character and '*' any run, even an empty one, so "?*" needs at least one
// character. In "*::INSTR" against "A::INSTR::INSTR" the star has to take in the first "::INSTR"
// too.
constexpr MatchCase kMatchCases[] = {
    {"(USB0|ASRL)?*INSTR", "USB0::0x5345::0x1234::QX4400KM01::INSTR", true},
    {"(USB0|ASRL)?*INSTR", "ASRL/dev/pts/3::INSTR", true},
    {"(USB0|ASRL)?*INSTR", "ASRL1::INSTR", true},
    {"(USB0|ASRL)?*INSTR", "usb0::0x5345::0x1234::qx4400km01::instr", true},
    {"(USB0|ASRL)?*INSTR", "TCPIP0::192.168.1.5::INSTR", false},
    {"(USB0|ASRL)?*INSTR", "GPIB0::1::INSTR", false},
    {"(USB0|ASRL)?*INSTR", "USB1::0x5345::0x1234::QX4400KM01::INSTR", false},
    {"(USB0|ASRL)?*INSTR", "USB0::0x5345::0x1234::QX4400KM01::RAW", false},
    {"(USB0|ASRL)?*INSTR", "USB0INSTR", false},  // '?' needs one character
    {"(USB0|ASRL)?*INSTR", "XUSB0::1::INSTR", false},
    {"USB?*INSTR", "USB0::0x5345::0x1234::QX4400KM01::INSTR", true},
    {"USB?*INSTR", "ASRL/dev/ttyUSB0::INSTR", false},
    {"ASRL?::INSTR", "ASRL1::INSTR", true},
    {"ASRL?::INSTR", "ASRL10::INSTR", false},
    {"*::INSTR", "A::INSTR::INSTR", true},
    {"?*", "", false},
    {"*", "", true},
    {"GPIB?*|USB?*", "USB0::1::INSTR", true},
    {"GPIB?*|USB?*", "GPIB0::1::INSTR", true},
    {"GPIB?*|USB?*", "ASRL1::INSTR", false},
    {"((USB|GPIB)0|ASRL)::*", "GPIB0::1::INSTR", true},
    {"((USB|GPIB)0|ASRL)::*", "GPIB1::1::INSTR", false},
    {"(USB0|)::INSTR", "::INSTR", true},
    {"TCPIP0::192.168.1.5::INSTR", "TCPIP0::192x168.1.5::INSTR", false},  // '.' is a plain character
};

TEST(ResourceExpression, MatchesNamesLikeTheVisaSearch)
{
    for (const MatchCase& c : kMatchCases) {
        const auto result = MatchResourceExpression(c.expression, c.name);
        ASSERT_TRUE(result.has_value()) << c.expression;
        EXPECT_EQ(*result, c.matches) << c.expression << " against " << c.name;
    }
}

TEST(ResourceExpression, UnbalancedParenthesesAreNoExpression)
{
    // The counts in ")(" are equal but the order is wrong, so counting parentheses alone would not
    // be enough.
    for (const char* expression : {"(USB0|ASRL?*INSTR", "USB0)?*", ")(", "((USB0)"})
        EXPECT_FALSE(MatchResourceExpression(expression, "USB0::1::INSTR").has_value()) << expression;
}

} // namespace
