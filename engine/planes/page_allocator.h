// An allocator that takes blocks of 2 MiB and more straight from the
// system's pages, for the large scratch planes a pass makes and throws away
// (marks, luminance, weights): such a block fills with huge pages instead of
// taking a page fault every 4 KiB, a thousand faults for a plane of a few
// megapixels. Smaller blocks come from the heap.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "platform/virtual_memory.h"

namespace canvora::engine {

template <typename T>
struct PageAllocator {
    using value_type = T;
    static constexpr std::size_t kLeastPagedBytes = std::size_t{2} << 20;

    PageAllocator() = default;
    template <typename U>
    PageAllocator(const PageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        if (n * sizeof(T) < kLeastPagedBytes) return std::allocator<T>().allocate(n);
        void* block = platform::MapAnonymous(n * sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kLeastPagedBytes) return std::allocator<T>().deallocate(p, n);
        platform::UnmapMemory(p, n * sizeof(T));
    }
    template <typename U>
    bool operator==(const PageAllocator<U>&) const noexcept { return true; }
};

// A plane of bytes (or of other plain values) for a whole picture.
template <typename T>
using PagedVector = std::vector<T, PageAllocator<T>>;

}  // namespace canvora::engine
