// The module's process-wide random state: one 32-bit word per deliverable (the
// static library is linked into each, never exported), stepped by
// x = x * 1566083941 + 1. Setup seeds it with the ImageID so a painting repeats.
// Threads drawing at once interleave their sequences but never tear the word.
#pragma once

#include <cstdint>
#include <span>

namespace canvora::engine {

// Sets the state (initially 7).
void SetRandomSeed(int seed);
// Sets the state from the clock (time x 1324822941 - 525377217); the new state.
// Only for pictures that should differ from run to run: nothing a painting
// repeats may be seeded this way.
std::uint32_t SetRandomSeedTime();
// Sets the state to the seed the text names (SeedFromText: its first 31
// characters); the new state. A null or empty text gives 1.
std::uint32_t SetRandomSeedText(const char* text);
// Advances the state; the new state as a signed int.
int RandomNext();
// Advances the state; the new state / 4294967295, from 0 to 1 inclusive.
double RandomUnit();
// Advances the state; the new state shifted right by n (n taken modulo 32).
std::uint32_t RandomBits(int n);
// The numbers out.size() calls of RandomBits(n) in a row give, in order, for
// one claim of the state: a row of draws costs one atomic exchange, and
// another thread's draws fall before or after the row, never inside it.
void RandomBitsRow(int n, std::span<std::uint32_t> out);
// Advances the state; a * ((x >> 17) - 16384) / 16384, truncated: -a .. a-1 for a >= 0.
int RandomSigned(int a);

}  // namespace canvora::engine
