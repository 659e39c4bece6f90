// Entry of every test suite.
#include <gtest/gtest.h>

#include "test_application.h"

int main(int argc, char** argv)
{
    TestApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
