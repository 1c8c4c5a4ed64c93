/*
 * Gives the filter one way to make, lock, read and release handles, whoever owns the memory. The
 * constructor decides once between the editor's procs and the C heap, and the other methods follow
 * procs_. A handle must therefore be released through the same kind of FilterHandles that made it.
 */
#include "host/filter/filter_handles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace canvora::host::filter {

namespace {

// Checked once at construction, so the methods can call the procs without testing them for null.
bool Usable(const HandleProcs* p) {
    return p && p->version == 1 && p->numProcs > 6 && p->newProc && p->disposeProc && p->getSizeProc &&
           p->setSizeProc && p->lockProc && p->unlockProc;
}

HeapHandle* OnHeap(FilterHandle handle) { return reinterpret_cast<HeapHandle*>(handle); }

}  // namespace

FilterHandles::FilterHandles(const FilterRecord& record) {
    if (Usable(record.handleProcs)) procs_ = record.handleProcs;
}

FilterHandle FilterHandles::New(std::int32_t size) const {
    if (size < 0) return nullptr;
    if (procs_) {
        FilterHandle handle = procs_->newProc(size);
        // The editor's block is cleared here to keep the promise of zero-filled memory; a block of
        // size 0 has nothing to clear and is not locked.
        if (handle && size > 0) {
            void* data = procs_->lockProc(handle, 0);
            if (!data) {
                procs_->disposeProc(handle);
                return nullptr;
            }
            std::memset(data, 0, static_cast<std::size_t>(size));
            procs_->unlockProc(handle);
        }
        return handle;
    }
    auto* handle = static_cast<HeapHandle*>(std::malloc(sizeof(HeapHandle)));
    if (!handle) return nullptr;
    handle->size = static_cast<std::size_t>(size);
    // calloc may answer null for 0 bytes, so at least one is asked for and null can only mean
    // failure. The recorded size stays 0.
    handle->data = std::calloc(std::max<std::size_t>(handle->size, 1), 1);
    if (!handle->data) {
        std::free(handle);
        return nullptr;
    }
    return reinterpret_cast<FilterHandle>(handle);
}

void FilterHandles::Dispose(FilterHandle handle) const {
    if (!handle) return;
    if (procs_) {
        procs_->disposeProc(handle);
        return;
    }
    // The block goes first, because its address is kept in the record freed next.
    std::free(OnHeap(handle)->data);
    std::free(OnHeap(handle));
}

std::int32_t FilterHandles::Size(FilterHandle handle) const {
    if (!handle) return 0;
    if (procs_) return procs_->getSizeProc(handle);
    return static_cast<std::int32_t>(std::min<std::size_t>(OnHeap(handle)->size, INT32_MAX));
}

void* FilterHandles::Lock(FilterHandle handle) const {
    if (!handle) return nullptr;
    // Heap blocks do not move, so locking just yields the address and Unlock has nothing to undo.
    return procs_ ? procs_->lockProc(handle, 0) : OnHeap(handle)->data;
}

void FilterHandles::Unlock(FilterHandle handle) const {
    if (handle && procs_) procs_->unlockProc(handle);
}

// Empty text gives a handle of size 0, not null, so null means failure.
FilterHandle FilterHandles::NewText(const std::string& text, std::size_t limit) const {
    const std::size_t length = std::min(text.size(), limit);
    FilterHandle handle = New(static_cast<std::int32_t>(length));
    if (!handle) return nullptr;
    if (length > 0) {
        void* data = Lock(handle);
        if (!data) {
            Dispose(handle);
            return nullptr;
        }
        std::memcpy(data, text.data(), length);
        Unlock(handle);
    }
    return handle;
}

// A missing, empty or unlockable handle gives an empty string.
std::string FilterHandles::Text(FilterHandle handle, std::size_t limit) const {
    const std::int32_t size = Size(handle);
    if (size <= 0) return {};
    const void* data = Lock(handle);
    std::string text;
    if (data) text.assign(static_cast<const char*>(data), std::min<std::size_t>(static_cast<std::size_t>(size), limit));
    Unlock(handle);
    return text;
}

}  // namespace canvora::host::filter
