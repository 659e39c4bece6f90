// Entry of the benchmark programs that need nothing but the test application.
#include <benchmark/benchmark.h>

#include "test_application.h"

int main(int argc, char** argv)
{
    TestApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
