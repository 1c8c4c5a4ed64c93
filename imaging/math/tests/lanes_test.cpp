// The lane helpers against the plain arithmetic they stand for, lane by
// lane over every value they are used with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "imaging/math/lanes.h"

namespace canvora::imaging {
namespace {

TEST(Lanes, MultiplyHighIsTheHighHalfOfTheProduct) {
    // Every first factor against eight second factors at a time, spread over
    // the whole 16-bit range and its ends.
    for (int a = 0; a < 65536; a += 7) {
        for (int b0 = 0; b0 < 65536; b0 += 8 * 509) {
            U16x8 x, y;
            for (int i = 0; i < 8; ++i) {
                x[i] = static_cast<std::uint16_t>(a);
                y[i] = static_cast<std::uint16_t>(std::min(65535, b0 + i * 509 + (i == 7 ? 65535 : 0)));
            }
            const U16x8 high = MultiplyHigh(x, y);
            for (int i = 0; i < 8; ++i)
                ASSERT_EQ(high[i], (std::uint32_t{x[i]} * y[i]) >> 16) << x[i] << " x " << y[i];
        }
    }
}

TEST(Lanes, SaturatedBytesHoldEachLaneToAByte) {
    for (int v0 = -32768; v0 < 32768; v0 += 8) {
        I16x8 v;
        for (int i = 0; i < 8; ++i) v[i] = static_cast<std::int16_t>(std::min(32767, v0 + i));
        const U8x8 bytes = SaturatedBytes(v);
        for (int i = 0; i < 8; ++i) ASSERT_EQ(bytes[i], std::clamp<int>(v[i], 0, 255)) << v[i];
    }
}

TEST(Lanes, LoadsWidenAndMasksAreSeen) {
    std::uint8_t row[17];
    for (int i = 0; i < 17; ++i) row[i] = static_cast<std::uint8_t>(250 + i);  // wraps past 255
    const I16x16 wide = LoadI16x16(row + 1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(wide[i], row[i + 1]);
    EXPECT_FALSE(Any(wide < 0));
    I16x16 one{};
    one[15] = -1;
    EXPECT_TRUE(Any(one < 0));
    EXPECT_EQ(Abs(one)[15], 1);
}

}  // namespace
}  // namespace canvora::imaging
