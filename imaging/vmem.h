// A block of virtual memory under every Image and every large engine buffer.
// Mode 1 is committed memory, always addressable as a whole. Modes 2 and 3
// hold the block in a section (a memory file, or a temporary file "QZT*")
// seen through windows aligned to a fixed 65536-byte granularity: a window's
// offset, size and state are what callers see. Mapping and unmapping every
// window cost a walk over a picture more in the kernel than in its own work,
// so the section is mapped once, whole, on first use and a window is a view
// into that mapping (a window gets a mapping of its own only when the whole
// section cannot be mapped). A new or re-allocated block always reads as zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum VmemMode { VMEM_VIRTUAL = 1, VMEM_SECTION = 2, VMEM_TEMPFILE = 3 };

class Vmem {
public:
    static constexpr std::uint64_t kGranularity = 65536;
    // Largest block we hand out; bigger requests fail like a refused allocation.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 34;

    explicit Vmem(int mode);
    ~Vmem();
    Vmem(const Vmem&) = delete;
    Vmem& operator=(const Vmem&) = delete;

    // Releases the block (mode 3 keeps its temporary file open for reuse).
    void Clear();
    // Allocates bytes rounded up to the granularity: 0 on success, -2 when
    // refused (also for 0 bytes). Never raises.
    int Alloc(std::uint64_t bytes);
    // Records the row stride and the offset of row 0 (read by Image and Imgio).
    Vmem* SetLayout(int rowSize, int rowOffset);
    // Pointer to the whole block; null when nothing is allocated or mapping fails.
    std::uint8_t* Map();
    // Pointer to byte pos with [pos, pos + length) mapped; null on failure.
    std::uint8_t* MapRange(std::uint64_t pos, std::uint64_t length);
    // Closes the window (nothing in mode 1).
    void Unmap();

    void OpenTempFile();
    void CloseTempFile();

    bool HasBlock() const { return totalSize != 0; }
    // Exchanges the blocks (and files) of two stores of any modes.
    void Swap(Vmem& other) noexcept;

    // Fields, in the layout order every deliverable shares.
    int mode;
    int file = -1;                 // the temporary file of mode 3, -1 when none
    std::string temporaryFolder;
    std::string temporaryFileName;  // empty when there is none
    int section = -1;              // the section (modes 2, 3), -1 when none
    std::uint8_t* viewBase = nullptr;  // mapped view, or the whole block in mode 1
    std::uint8_t* data = nullptr;      // what the last Map or MapRange returned
    std::uint64_t granularity = kGranularity;
    std::uint64_t viewOffset = 0;
    std::uint64_t viewSize = 0;
    std::uint64_t totalSize = 0;
    int rowSize = 0;
    int rowOffset = 0;
    int viewState = 0;  // 0 nothing mapped, 1 a window, 2 the whole block

private:
    void UnmapView();
    // The whole section mapped once (modes 2 and 3), or null.
    std::uint8_t* MapWhole();

    std::uint8_t* whole_ = nullptr;  // the section's one mapping, totalSize bytes
    bool ownView_ = false;           // the window has a mapping of its own
};
