// A store of counted, fixed-size elements on a Vmem block, re-allocated on
// demand. Allocation failures show the "Debug" box and raise -1.
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/vmem.h"

class Vmemory {
public:
    Vmemory(int mode, int elementSize);
    Vmemory(int mode, int elementSize, int count);
    ~Vmemory();
    Vmemory(const Vmemory&) = delete;
    Vmemory& operator=(const Vmemory&) = delete;

    // Releases the block; the store stays usable.
    void Free();
    // Makes room for count elements (at least 1); with keep = 1 the old bytes
    // that fit are carried over. Returns 1; raises -1 when memory is refused.
    int Alloc(int count, int keep);
    // Pointer to the whole store; raises -1 when it cannot be mapped.
    std::uint8_t* Map();

    template <typename T>
    T* MapAs() {
        return reinterpret_cast<T*>(Map());
    }

    // Fields, in layout order.
    std::unique_ptr<Vmem> block;
    std::int64_t byteSize = 0;  // count x element size
    int elementSize = 1;
    int count = 0;
};
