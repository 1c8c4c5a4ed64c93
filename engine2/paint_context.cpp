#include "engine2/paint_context.h"

#include <atomic>
#include <cstdio>

namespace canvora::engine2 {

void PaintContext::SetTag(const char* name) { std::snprintf(tag, sizeof tag, "%s", name ? name : ""); }

bool CancelRequested(const int* cancelWord) {
    return cancelWord && std::atomic_ref<int>(*const_cast<int*>(cancelWord)).load(std::memory_order_relaxed) != 0;
}

}  // namespace canvora::engine2
