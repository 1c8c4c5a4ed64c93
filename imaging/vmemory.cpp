/*
 * Keeps a resizable element store by replacing its whole Vmem on each Alloc: the fresh block comes
 * first, old bytes are copied if asked, then the old block is dropped. The block pointer is set in
 * the constructor and stays non-null, so Free and Map use it unchecked. Pointers from Map do not
 * survive a later Alloc or Free.
 */
#include "imaging/vmemory.h"

#include <algorithm>
#include <cstring>

#include "support/debug_message.h"
#include "support/ka_failure.h"


Vmemory::Vmemory(int mode, int size)
    : block(std::make_unique<Vmem>(mode)), elementSize(size > 0 ? size : 1) {}

Vmemory::Vmemory(int mode, int size, int n) : Vmemory(mode, size) { Alloc(n, 0); }

Vmemory::~Vmemory() { Free(); }

void Vmemory::Free() {
    block->Clear();
    count = 0;
    byteSize = 0;
}

int Vmemory::Alloc(int n, int keep) {
    if (n < 1) n = 1;
    const std::int64_t bytes = std::int64_t{n} * elementSize;
    auto fresh = std::make_unique<Vmem>(block->mode);
    // On refusal the exception leaves before block, count or byteSize change, so the old contents
    // remain.
    if (fresh->Alloc(static_cast<std::uint64_t>(bytes)) != 0) {
        canvora::support::DebugMessage("Alloc error 1 / Vmemory");
        canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    }
    if (keep == 1 && block->totalSize && fresh->totalSize) {
        // Sizes are whole granules, so bytes past the last element may be carried over too.
        std::uint64_t common = std::min(block->totalSize, fresh->totalSize);
        std::uint8_t* from = block->Map();
        std::uint8_t* to = fresh->Map();
        if (from && to) std::memcpy(to, from, common);
        block->Unmap();
        fresh->Unmap();
    }
    block = std::move(fresh);
    count = n;
    byteSize = bytes;
    if (block->totalSize < static_cast<std::uint64_t>(byteSize)) {
        Free();
        canvora::support::DebugMessage("Alloc error 2 / Vmemory");
        canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    }
    return 1;
}

std::uint8_t* Vmemory::Map() {
    std::uint8_t* p = block->Map();
    if (!p) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    return p;
}
