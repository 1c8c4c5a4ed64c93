#include "engine/random/random_seed.h"

#include <atomic>

#include "engine/random/random_word.h"

namespace canvora::engine {

namespace {

std::atomic<std::uint32_t> randomState{7};

std::uint32_t Advance() {
    std::uint32_t x = randomState.load(std::memory_order_relaxed);
    while (!randomState.compare_exchange_weak(x, NextLcgWord(x), std::memory_order_relaxed)) {
    }
    return NextLcgWord(x);
}

}  // namespace

void SetRandomSeed(int seed) { randomState.store(static_cast<std::uint32_t>(seed), std::memory_order_relaxed); }

int RandomNext() { return static_cast<int>(Advance()); }

std::uint32_t RandomBits(int n) { return Advance() >> (n & 31); }

int RandomSigned(int a) { return SignedFromWord(Advance(), a); }

}  // namespace canvora::engine
