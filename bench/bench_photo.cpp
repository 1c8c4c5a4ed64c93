/*
 * Keeps one path for the whole process, set on first use and overwritten by each matching
 * argument, so the last one wins.
 */
#include "bench/bench_photo.h"

#include <cstdlib>
#include <cstring>

namespace canvora::bench {
namespace {

std::string& ChosenPhoto() {
    // Runs once, so later environment changes are not noticed. An empty variable counts as unset.
    static std::string path = [] {
        if (const char* env = std::getenv("CANVORA_BENCH_PHOTO"); env && *env) return std::string(env);
        return std::string(CANVORA_BENCH_PHOTO);
    }();
    return path;
}

}  // namespace

void TakePhotoArgument(int* argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp(argv[i], "--photo=", 8) == 0)
            ChosenPhoto() = argv[i] + 8;
        else
            argv[kept++] = argv[i];
    }
    *argc = kept;
}

const std::string& BenchPhotoPath() { return ChosenPhoto(); }

}  // namespace canvora::bench
