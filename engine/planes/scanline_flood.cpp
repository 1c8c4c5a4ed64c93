#include "engine/planes/scanline_flood.h"

#include <algorithm>
#include <climits>

#include "support/ka_failure.h"

namespace canvora::engine {

FloodStore::FloodStore(int seedCapacity, int spanCapacity)
    : seedStore_(VMEM_VIRTUAL, sizeof(FloodSeed)),
      spanStore_(VMEM_VIRTUAL, sizeof(FloodSpan)),
      seedStep_(std::max(seedCapacity, 16)),
      spanStep_(std::max(spanCapacity, 16)) {
    seedStore_.Alloc(seedStep_, 0);
    spanStore_.Alloc(spanStep_, 0);
    seeds_ = seedStore_.MapAs<FloodSeed>();
    spans_ = spanStore_.MapAs<FloodSpan>();
}

template <typename T>
T* FloodStore::Grow(Vmemory& store, int used, int step) {
    // At least the fixed step, and half again what is held: a region of
    // millions of spans must not cost a copy per step.
    const std::int64_t wanted = std::int64_t{used} + std::max<std::int64_t>(step, used / 2);
    if (wanted > INT_MAX / store.elementSize) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    store.Alloc(static_cast<int>(wanted), 1);
    return store.MapAs<T>();
}

void FloodStore::PushSeed(int x, int y) {
    if (seedLimit_ > 0 && seedTop_ >= seedLimit_) return;
    if (seedTop_ >= seedStore_.count) seeds_ = Grow<FloodSeed>(seedStore_, seedTop_, seedStep_);
    seeds_[seedTop_++] = {x, y};
}

bool FloodStore::PopSeed(FloodSeed& seed) {
    if (seedTop_ == 0) return false;
    seed = seeds_[--seedTop_];
    return true;
}

void FloodStore::AddSpan(int x0, int x1, int y) {
    if (spanCount_ >= spanStore_.count) spans_ = Grow<FloodSpan>(spanStore_, spanCount_, spanStep_);
    spans_[spanCount_++] = {x0, x1, y};
}

}  // namespace canvora::engine
