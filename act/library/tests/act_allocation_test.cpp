// Running out of memory part-way: the renderer frees what it built, Create
// gives null after the box, and a rendering that fails half-way ends in its
// own box. Every allocation of the process goes through the counting
// operator new below, which can be told to fail the n-th one from now;
// Act.dl's allocations come here too, as the program's operator new takes
// precedence over the C++ library's.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "act/client/act_lib.h"
#include "act/renderer/act_renderer.h"
#include "act/renderer/tests/picture_fixtures.h"
#include "platform/message_recorder.h"
#include "support/ka_failure.h"

namespace {

std::atomic<long> gLive{0};      // blocks allocated and not yet freed
std::atomic<long> gFailIn{0};    // fail the allocation when this counts down to 0; 0 is off
std::atomic<long> gFailures{0};  // allocations refused so far

void* Allocate(std::size_t size) {
    if (gFailIn.load() > 0 && gFailIn.fetch_sub(1) == 1) {
        ++gFailures;
        throw std::bad_alloc();
    }
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    ++gLive;
    return block;
}

// The nothrow forms are counted but never failed: their callers (a stable
// sort's scratch buffer) carry on without the memory, so there is no failure
// to see.
void* AllocateQuietly(std::size_t size) noexcept {
    void* block = std::malloc(size ? size : 1);
    if (block) ++gLive;
    return block;
}

void Free(void* block) noexcept {
    if (!block) return;
    --gLive;
    std::free(block);
}

// Fails the n-th allocation from now; returns whether it was reached.
class FailNth {
public:
    explicit FailNth(long n) : before_(gFailures.load()) { gFailIn = n; }
    ~FailNth() { gFailIn = 0; }
    bool Fired() const { return gFailures.load() != before_; }

private:
    long before_;
};

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateQuietly(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateQuietly(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }

namespace canvora::act {
namespace {

using namespace testing;

// Up to this many allocations are failed one by one; construction takes fewer.
constexpr long kMostAllocations = 5000;

TEST(ActAllocation, AConstructorFailingAtAnyAllocationFreesWhatItBuilt) {
    long n = 1;
    for (; n <= kMostAllocations; ++n) {
        const long live = gLive.load();
        bool built = false;
        {
            FailNth fail(n);
            try {
                ActRenderer renderer;
                built = !fail.Fired();
            } catch (const std::bad_alloc&) {
            } catch (const support::KaFailure& failure) {
                EXPECT_EQ(failure.code, support::kOutOfMemory);
            }
        }
        ASSERT_EQ(gLive.load(), live) << "allocation " << n;
        if (built) break;
    }
    EXPECT_GT(n, 1);  // the construction allocates, so the loop tried something
    EXPECT_LE(n, kMostAllocations);
}

TEST(ActAllocation, CreateGivesNullAfterTheOutOfMemoryBox) {
    const ActLib lib{CANVORA_PROGRAM_DIR};
    ASSERT_TRUE(lib.Loaded()) << lib.Failure();
    lib.Delete(lib.Create());  // the binding's list of renderers keeps its room
    const long live = gLive.load();
    {
        platform::MessageRecorder boxes;
        int refused = 0;
        for (long n = 1; n <= kMostAllocations; ++n) {
            FailNth fail(n);
            ActHandle handle = nullptr;
            try {
                handle = lib.Create();
            } catch (const std::bad_alloc&) {
                continue;  // the binding's own bookkeeping, before any renderer is made
            }
            if (!fail.Fired()) {
                ASSERT_NE(handle, nullptr);
                lib.Delete(handle);
                break;
            }
            if (handle) {
                lib.Delete(handle);
                continue;
            }
            ++refused;
            const auto shown = boxes.Messages();
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[0].caption, "Act");
            EXPECT_EQ(shown[0].text, "Out of Memory Error / Act.dll");
            EXPECT_EQ(shown[0].icon, platform::MessageIcon::Warning);
            EXPECT_EQ(shown[1].text, "create error / Act.dl");
            boxes.Forget();
        }
        EXPECT_GT(refused, 0);
    }
    EXPECT_EQ(gLive.load(), live);
}

TEST(ActAllocation, ARenderingFailingPartWayShowsItsBoxAndStillReturnsOne) {
    ActRenderer renderer;
    ASSERT_EQ(renderer.ReadBytes(CompilePicture(RedSquare())), 1);
    renderer.ApplyHeader();
    platform::MessageRecorder boxes;
    int failed = 0;
    for (long n = 1; n <= kMostAllocations; ++n) {
        Image target;
        GreyTarget(target, 64, 48);
        boxes.Forget();
        FailNth fail(n);
        EXPECT_EQ(renderer.Rendering(&target, {0, 0, 64, 48}), 1);
        if (!fail.Fired()) break;
        ++failed;
        const auto shown = boxes.Messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, "Act");
        EXPECT_EQ(shown[0].text, "Error / Rendering()");
        // The mode and view are restored after a failure too.
        EXPECT_EQ(renderer.Settings().modeFlags, kModeOutline);
    }
    // A renderer's first rendering grows its work buffers, so some failed.
    EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace canvora::act
