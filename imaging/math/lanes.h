// One vocabulary of vector lanes for the loops that work a row many pixels
// or bytes at a time: the compiler's vector types, named by element and
// count (I16x16: sixteen signed 16-bit lanes), and the few helpers those
// loops share. Reach for them where the plain loop's integer arithmetic can
// be written lane for lane, so the bytes are the same on every machine; put
// CANVORA_LANE_CLONES before the function that holds the loop, so it is also
// built for AVX2. Rows are never aligned: loads and stores go through memcpy.
#pragma once

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "support/lane_clones.h"

namespace canvora::imaging {

using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U8x32 = std::uint8_t __attribute__((vector_size(32)));
using I16x8 = std::int16_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using I16x16 = std::int16_t __attribute__((vector_size(32)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using I32x4 = std::int32_t __attribute__((vector_size(16)));
using I32x8 = std::int32_t __attribute__((vector_size(32)));
using F32x8 = float __attribute__((vector_size(32)));
using F32x16 = float __attribute__((vector_size(64)));
using U64x4 = std::uint64_t __attribute__((vector_size(32)));

template <class Vector>
[[gnu::always_inline]] inline Vector Load(const void* at) {
    Vector v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <class Vector>
[[gnu::always_inline]] inline void Store(void* at, const Vector& v) {
    std::memcpy(at, &v, sizeof v);
}

// Sixteen bytes widened to 16-bit lanes, room for sums of up to 128 of them.
[[gnu::always_inline]] inline I16x16 LoadI16x16(const std::uint8_t* at) {
    return __builtin_convertvector(Load<U8x16>(at), I16x16);
}

template <class Vector>
[[gnu::always_inline]] inline Vector Abs(Vector v) {
    return v < 0 ? -v : v;
}

// The high 16 bits of each lane's 32-bit product: one instruction with SSE2,
// which the compiler does not find in the plain form.
[[gnu::always_inline]] inline U16x8 MultiplyHigh(U16x8 a, U16x8 b) {
#if defined(__SSE2__)
    return reinterpret_cast<U16x8>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
#else
    return __builtin_convertvector(
        (__builtin_convertvector(a, U32x8) * __builtin_convertvector(b, U32x8)) >> 16, U16x8);
#endif
}

// Each lane held to 0..255, as the low eight bytes: one instruction with
// SSE2, where narrowing the plain way masks first.
[[gnu::always_inline]] inline U8x8 SaturatedBytes(I16x8 v) {
#if defined(__SSE2__)
    const __m128i packed = _mm_packus_epi16(reinterpret_cast<__m128i>(v), reinterpret_cast<__m128i>(v));
    return __builtin_shufflevector(reinterpret_cast<U8x16>(packed), reinterpret_cast<U8x16>(packed), 0, 1, 2, 3,
                                   4, 5, 6, 7);
#else
    v = v < 0 ? 0 : v;
    v = v > 255 ? 255 : v;
    return __builtin_convertvector(v, U8x8);
#endif
}

// Whether any lane of a comparison's mask is set.
[[gnu::always_inline]] inline bool Any(I16x16 mask) {
    const U64x4 words = reinterpret_cast<U64x4>(mask);
    return (words[0] | words[1] | words[2] | words[3]) != 0;
}

}  // namespace canvora::imaging
