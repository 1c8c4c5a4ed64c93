// The module's process-wide random state: one 32-bit word per deliverable (the
// static library is linked into each, never exported), stepped by
// x = x * 1566083941 + 1. Setup seeds it with the ImageID so a painting repeats.
// Threads drawing at once interleave their sequences but never tear the word.
#pragma once

#include <cstdint>

namespace canvora::engine {

// Sets the state (initially 7).
void SetRandomSeed(int seed);
// Advances the state; the new state as a signed int.
int RandomNext();
// Advances the state; the new state shifted right by n (n taken modulo 32).
std::uint32_t RandomBits(int n);
// Advances the state; a * ((x >> 17) - 16384) / 16384, truncated: -a .. a-1 for a >= 0.
int RandomSigned(int a);

}  // namespace canvora::engine
