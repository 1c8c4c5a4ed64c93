/*
 * Keeps one atomic word that every draw steps and the setters overwrite. Single draws go through
 * Advance, while a row computes its numbers first and then claims them all with one exchange.
 * Relaxed ordering is enough because the word guards no other data.
 */
#include "engine/random/random_seed.h"

#include <atomic>
#include <cstddef>
#include <ctime>

#include "engine/random/random_word.h"

namespace canvora::engine {

namespace {

std::atomic<std::uint32_t> randomState{7};

std::uint32_t Advance() {
    std::uint32_t x = randomState.load(std::memory_order_relaxed);
    // A failed exchange reloads x with the current state, so the step is recomputed from it; on
    // success x still holds the old state, hence the step repeated in the return.
    while (!randomState.compare_exchange_weak(x, NextLcgWord(x), std::memory_order_relaxed)) {
    }
    return NextLcgWord(x);
}

}  // namespace

void SetRandomSeed(int seed) { randomState.store(static_cast<std::uint32_t>(seed), std::memory_order_relaxed); }

std::uint32_t SetRandomSeedTime() {
    const auto seed = static_cast<std::uint32_t>(std::time(nullptr)) * 1324822941u - 525377217u;
    randomState.store(seed, std::memory_order_relaxed);
    return seed;
}

std::uint32_t SetRandomSeedText(const char* text) {
    const std::uint32_t seed = SeedFromText(text).seed;
    randomState.store(seed, std::memory_order_relaxed);
    return seed;
}

double RandomUnit() { return UnitFromWord(Advance()); }

int RandomNext() { return static_cast<int>(Advance()); }

std::uint32_t RandomBits(int n) { return Advance() >> (n & 31); }

void RandomBitsRow(int n, std::span<std::uint32_t> out) {
    if (out.empty()) return;
    const int shift = n & 31;
    std::uint32_t start = randomState.load(std::memory_order_relaxed), x = start;
    // Two steps at once (x -> a^2 x + c (a + 1)) on two interleaved chains:
    // the draws of even and odd places no longer wait for each other.
    constexpr std::uint32_t kMultiplier = NextLcgWord(1) - NextLcgWord(0);
    constexpr std::uint32_t kTwoSteps = kMultiplier * kMultiplier, kTwoStepsAdd = NextLcgWord(NextLcgWord(0));
    const std::size_t count = out.size();
    // If another thread moved the state, start receives the new value and the whole row is
    // computed again over out.
    do {
        std::uint32_t even = NextLcgWord(start), odd = NextLcgWord(even);
        std::size_t i = 0;
        for (; i + 1 < count; i += 2) {
            out[i] = even >> shift;
            out[i + 1] = odd >> shift;
            x = odd;
            even = even * kTwoSteps + kTwoStepsAdd;
            odd = odd * kTwoSteps + kTwoStepsAdd;
        }
        // An odd count leaves one draw: for 3, the loop fills places 0 and 1, and even already
        // holds the third state.
        if (i < count) {
            out[i] = even >> shift;
            x = even;
        }
    } while (!randomState.compare_exchange_weak(start, x, std::memory_order_relaxed));
}

int RandomSigned(int a) { return SignedFromWord(Advance(), a); }

}  // namespace canvora::engine
