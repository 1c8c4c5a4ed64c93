// The peer the painters' benchmarks stand beside: ImageMagick's
// `convert photo -paint 4 out.png`, held to one thread, from file to file.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_photo.h"

namespace canvora::bench {

inline constexpr char kConvertProgram[] = "/usr/bin/convert";

// Runs the peer once per iteration; false (the state skipped with the
// reason) without a photo, without convert or when it fails.
inline bool RunConvertPaint4(benchmark::State& state) {
    const std::string photo = BenchPhotoPath();
    if (photo.empty() || !std::filesystem::exists(kConvertProgram)) {
        state.SkipWithError("no photo (--photo=PATH) or no convert");
        return false;
    }
    const std::string out = (std::filesystem::temp_directory_path() / "canvora_paint4.png").string();
    const std::string command = std::string("MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1 ") + kConvertProgram + " '" +
                                photo + "' -paint 4 '" + out + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("convert failed");
            return false;
        }
    }
    std::filesystem::remove(out);
    return true;
}

}  // namespace canvora::bench
