// CANVORA_LANE_CLONES before a function built from wide vector lanes: on
// x86-64 it is compiled twice, for AVX2 and for the baseline, and the loader
// picks one; the results are the same integers either way. A file that
// includes this also passes wide vectors between its inlined lane helpers
// without the note that the calling convention depends on the target.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CANVORA_LANE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CANVORA_LANE_CLONES
#endif

#pragma GCC diagnostic ignored "-Wpsabi"
