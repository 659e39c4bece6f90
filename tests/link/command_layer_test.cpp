// The command layer's identity hook; its sends and queries are exercised over the
// simulator in the transport's tests.
#include <gtest/gtest.h>

#include "link/command_layer.h"

TEST(CommandLayer, PassTextReturnsItsArgument)
{
    for (const char* text : {"10X", "", ":STOP", "500mV"})
        EXPECT_EQ(PassText(text), text);
}
