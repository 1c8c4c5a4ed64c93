/*
 * Exercises the block store in its three modes and the element store built on it. The tests read
 * the public fields as well as the returned pointers, which pins rounding and window arithmetic to
 * exact numbers. One object is reused through a test, so the order of calls matters: Alloc
 * discards the previous block, and MapRange chooses between the current window and a new one from
 * the state the last call left. The Vmemory cases check which bytes survive a re-allocation and
 * how a refusal reaches the caller.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/ka_failure.h"
#include "imaging/vmem.h"
#include "imaging/vmemory.h"
#include "platform/message_recorder.h"

TEST(Vmem, AllocRoundsToTheGranularity) {
    for (int mode : {1, 2, 3}) {
        Vmem block(mode);
        ASSERT_EQ(block.Alloc(1), 0);
        EXPECT_EQ(block.totalSize, 65536u);
        // One byte over a granule costs a second one: 65537 rounds up to 2 x 65536 = 131072.
        ASSERT_EQ(block.Alloc(65537), 0);
        EXPECT_EQ(block.totalSize, 131072u);
        // A refused Alloc still drops the block held before, because clearing comes first; hence
        // the total of 0 afterwards.
        EXPECT_EQ(block.Alloc(0), -2);
        EXPECT_EQ(block.totalSize, 0u);
        EXPECT_EQ(block.Alloc(Vmem::kMaxBytes + 1), -2);
    }
}

TEST(Vmem, WindowsFollowTheGranularity) {
    for (int mode : {2, 3}) {
        Vmem block(mode);
        ASSERT_EQ(block.Alloc(196608), 0);
        // 70000 lies in the granule that starts at 65536, so the pointer is 70000 - 65536 = 4464
        // bytes into the window.
        std::uint8_t* p = block.MapRange(70000, 100);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(block.viewOffset, 65536u);
        EXPECT_EQ(block.viewSize, 65536u);
        EXPECT_EQ(p, block.viewBase + 4464);
        std::uint8_t* base = block.viewBase;
        // Inside the current window: no remap.
        EXPECT_EQ(block.MapRange(70100, 10), base + 4564);
        EXPECT_EQ(block.viewBase, base);

        // The range ends at 132000, past the window's end at 131072. The new window starts at
        // 65536 again and needs 65464 + 1000 = 66464 bytes, which is two granules.
        p = block.MapRange(131000, 1000);
        EXPECT_EQ(block.viewOffset, 65536u);
        EXPECT_EQ(block.viewSize, 131072u);
        EXPECT_EQ(p, block.viewBase + 65464);

        // After a whole mapping the next range maps a window again.
        ASSERT_NE(block.Map(), nullptr);
        EXPECT_EQ(block.viewState, 2);
        block.MapRange(10, 10);
        EXPECT_EQ(block.viewState, 1);
        EXPECT_EQ(block.viewSize, 65536u);

        EXPECT_EQ(block.MapRange(196608, 1), nullptr) << "past the end";
    }
    Vmem committed(1);
    ASSERT_EQ(committed.Alloc(10), 0);
    // 65530 + 6 is exactly the 65536 bytes that Alloc(10) was rounded to, so the limit is the
    // rounded size and not the 10 bytes requested.
    EXPECT_NE(committed.MapRange(65530, 6), nullptr);
    EXPECT_EQ(committed.MapRange(65530, 7), nullptr) << "a range reaching past the block";
}

TEST(Vmem, BytesWrittenThroughOneWindowAreSeenThroughAnother) {
    for (int mode : {1, 2, 3}) {
        Vmem block(mode);
        ASSERT_EQ(block.Alloc(300000), 0);
        std::memcpy(block.MapRange(200000, 4), "abcd", 4);
        // Moves the window away from the written bytes, so the next MapRange has to build it anew
        // instead of reusing it.
        block.MapRange(0, 10);
        EXPECT_EQ(std::memcmp(block.MapRange(200000, 4), "abcd", 4), 0);
        EXPECT_EQ(std::memcmp(block.Map() + 200000, "abcd", 4), 0);
    }
}

// Windows keep the design's numbers, but the system maps a section once:
// a window is a view into that one mapping, so walking a picture window by
// window costs no mapping calls.
TEST(Vmem, WindowsAreViewsOfOneMappingOfTheSection) {
    for (int mode : {2, 3}) {
        Vmem block(mode);
        ASSERT_EQ(block.Alloc(300000), 0);
        std::uint8_t* first = block.MapRange(10, 10);
        std::uint8_t* far = block.MapRange(200010, 10);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(far, nullptr);
        // 200010 / 65536 is 3, and 3 x 65536 = 196608 is where the window starts.
        EXPECT_EQ(block.viewOffset, 196608u);
        EXPECT_EQ(block.viewSize, 65536u);
        EXPECT_EQ(far - first, 200000) << "both windows lie in one mapping";
        EXPECT_EQ(block.MapRange(10, 10), first) << "the same bytes keep their address";
        EXPECT_EQ(block.Map() + 10, first);
        block.Unmap();
        EXPECT_EQ(block.viewState, 0);
        EXPECT_EQ(block.MapRange(200010, 10), far);

        std::memset(far, 'x', 10);
        // Alloc unmaps the old block, so first and far must not be used from here on; the range is
        // mapped again before it is read.
        ASSERT_EQ(block.Alloc(300000), 0);  // a new block reads as zeros again
        std::uint8_t* fresh = block.MapRange(200010, 10);
        ASSERT_NE(fresh, nullptr);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(fresh[i], 0);
    }
}

TEST(Vmem, TemporaryFileIsDeletedWithTheBlock) {
    std::string name;
    {
        // The constructor already creates the file, so its name is known before Alloc. The inner
        // scope ends the block's life while the name is kept for the last check.
        Vmem block(3);
        name = block.temporaryFileName;
        ASSERT_FALSE(name.empty());
        EXPECT_NE(name.find("QZT"), std::string::npos);
        ASSERT_EQ(block.Alloc(10), 0);
        FILE* f = std::fopen(name.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    EXPECT_EQ(std::fopen(name.c_str(), "rb"), nullptr);
}

TEST(Vmemory, CountsAndKeepsBytes) {
    Vmemory store(1, -5);
    EXPECT_EQ(store.elementSize, 1);
    store.Alloc(0, 0);
    EXPECT_EQ(store.count, 1);
    EXPECT_EQ(store.byteSize, 1);

    Vmemory ints(2, 4);
    ints.Alloc(100000, 0);  // 400000 bytes, 7 granules
    ints.MapAs<int>()[99999] = 7;
    ints.MapAs<int>()[5] = 5;
    // Ten ints are 40 bytes, rounded to one granule. The copy takes whole granules, so the element
    // at byte 20 survives.
    ints.Alloc(10, 1);  // shrink: keeps the first granule
    EXPECT_EQ(ints.MapAs<int>()[5], 5);
    ints.Alloc(200000, 1);  // grow: keeps the first granule only
    EXPECT_EQ(ints.MapAs<int>()[5], 5);
    // Element 99999 sits at byte 399996. The shrink cut it off with everything past byte 65536, so
    // after growing it reads as zero and not as the earlier 7.
    EXPECT_EQ(ints.MapAs<int>()[99999], 0);
    ints.Free();
    EXPECT_EQ(ints.count, 0);
    EXPECT_EQ(ints.byteSize, 0);
}

TEST(Vmemory, RefusedAllocationShowsTheDebugBoxAndRaises) {
    canvora::platform::MessageRecorder recorder;
    Vmemory store(1, 1 << 30);
    try {
        // The product is formed in 64 bits and exceeds the 2^34 limit, so the request is refused
        // before the system is asked for memory.
        store.Alloc(1 << 10, 0);  // 2^40 bytes: beyond what a block may hold
        FAIL() << "expected -1";
    } catch (const canvora::support::KaFailure& failure) {
        EXPECT_EQ(failure.code, -1);
    }
    auto boxes = recorder.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Debug");
    EXPECT_EQ(boxes[0].text, "Alloc error 1 / Vmemory");
}
