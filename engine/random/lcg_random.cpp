/*
 * Supplies the starting state, from the clock or a text, that the inline draws then step.
 */
#include "engine/random/lcg_random.h"

#include <ctime>

namespace canvora::engine {

LcgRandom::LcgRandom() : seed(static_cast<std::uint32_t>(std::time(nullptr))) {}

int LcgRandom::SeedText(const char* text) {
    const TextSeed t = SeedFromText(text);
    seed = t.seed;
    return t.used;
}

}  // namespace canvora::engine
