/*
 * Reads a shared stop flag with a relaxed atomic load, which orders no other memory.
 */
#include "engine/frame/cancel_word.h"

#include <atomic>

namespace canvora::engine {

bool CancelRequested(const int* cancelWord) {
    // The atomic reference is made over a non-const int, hence the cast; the word is only loaded.
    return cancelWord && std::atomic_ref<int>(*const_cast<int*>(cancelWord)).load(std::memory_order_relaxed) != 0;
}

}  // namespace canvora::engine
