// The photo a benchmark measures on: --photo=PATH on the command line, else
// the environment's CANVORA_BENCH_PHOTO, else the build's CANVORA_BENCH_PHOTO
// cache variable. Empty when none is given: benchmarks then use a synthetic picture.
#pragma once

#include <string>

namespace canvora::bench {

// Takes --photo=PATH out of the arguments (before benchmark::Initialize sees them).
void TakePhotoArgument(int* argc, char** argv);
const std::string& BenchPhotoPath();

}  // namespace canvora::bench

// A benchmark main that accepts --photo=PATH.
#define CANVORA_BENCHMARK_MAIN()                                        \
    int main(int argc, char** argv) {                                   \
        canvora::bench::TakePhotoArgument(&argc, argv);                 \
        benchmark::Initialize(&argc, argv);                             \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                            \
        benchmark::Shutdown();                                          \
        return 0;                                                       \
    }
