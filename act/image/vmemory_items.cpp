/*
 * Turns a range of elements into a byte view of the store's block, forcing the range inside the
 * store before scaling it by the element size.
 */
#include "act/image/vmemory_items.h"

#include <algorithm>

#include "support/ka_failure.h"

namespace canvora::act {

std::uint8_t* MapItems(Vmemory& store, int first, int count) {
    // Must come before the clamp: with no elements its upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (store.count < 1) support::RaiseFailure(support::kOutOfMemory);
    first = std::clamp(first, 0, store.count - 1);
    count = std::min(std::max(count, 1), store.count - first);
    const std::uint64_t size = static_cast<std::uint64_t>(store.elementSize);
    // Both factors are 64-bit, so the byte offset is not limited to the range of int.
    std::uint8_t* view = store.block->MapRange(std::uint64_t(first) * size, std::uint64_t(count) * size);
    if (!view) support::RaiseFailure(support::kOutOfMemory);
    return view;
}

void Unmap(Vmemory& store) { store.block->Unmap(); }

}  // namespace canvora::act
