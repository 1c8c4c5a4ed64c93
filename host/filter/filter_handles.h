// The handles of one filter call: through the editor's handle procs when it
// offers the suite main uses (version 1 with more than 6 procs, and the new,
// dispose, size, set-size, lock and unlock procs), else main's own on the C
// heap in the form filter_record.h gives (HeapHandle).
#pragma once

#include <cstdint>
#include <string>

#include "host/filter/filter_record.h"

namespace canvora::host::filter {

class FilterHandles {
public:
    explicit FilterHandles(const FilterRecord& record);

    bool UsesEditorProcs() const { return procs_ != nullptr; }
    // A zero-filled handle of size bytes; none when it cannot be had.
    FilterHandle New(std::int32_t size) const;
    void Dispose(FilterHandle handle) const;
    std::int32_t Size(FilterHandle handle) const;
    // The block's address while it is locked; none for no handle.
    void* Lock(FilterHandle handle) const;
    void Unlock(FilterHandle handle) const;

    // A handle holding text's characters (no terminator), at most limit.
    FilterHandle NewText(const std::string& text, std::size_t limit) const;
    // The characters of a text handle, at most limit.
    std::string Text(FilterHandle handle, std::size_t limit) const;

private:
    const HandleProcs* procs_ = nullptr;
};

}  // namespace canvora::host::filter
