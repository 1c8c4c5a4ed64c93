#include "engine2/paint_context.h"

#include <atomic>
#include <cstdio>

namespace ka2 {

void PaintContext::SetTag(const char* name) { std::snprintf(tag, sizeof tag, "%s", name ? name : ""); }

bool PaintContext::Cancelled() const {
    return cancel && std::atomic_ref<int>(*cancel).load(std::memory_order_relaxed) != 0;
}

}  // namespace ka2
