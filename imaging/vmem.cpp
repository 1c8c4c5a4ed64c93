/*
 * Hands out pointers into a block backed by anonymous memory in mode 1 and by a file descriptor in
 * modes 2 and 3. Alloc clears the old block and sets up the new one; in the section modes nothing
 * is mapped until Map or MapRange asks. Both try the single mapping kept in whole_ first, and the
 * view fields describe the part last handed out. Since viewBase may point into whole_ or at a
 * mapping of its own, ownView_ decides what UnmapView may release. Pointers end with Clear, Alloc
 * or destruction.
 */
#include "imaging/vmem.h"

#include "platform/message_hook.h"
#include "platform/virtual_memory.h"

#include <utility>


Vmem::Vmem(int m) : mode(m) {
    if (mode < VMEM_VIRTUAL || mode > VMEM_TEMPFILE) mode = VMEM_VIRTUAL;
    Clear();
    if (mode == VMEM_TEMPFILE) OpenTempFile();
}

Vmem::~Vmem() {
    // The mappings go before the file is closed and removed. In mode 3 section is the same
    // descriptor as file, so Clear leaves it open and CloseTempFile closes it once.
    Clear();
    if (mode == VMEM_TEMPFILE) CloseTempFile();
}

void Vmem::OpenTempFile() {
    if (file >= 0) return;
    temporaryFileName.clear();
    temporaryFolder = canvora::platform::TempFolder();
    std::string path;
    int fd = canvora::platform::CreateTempFile("QZT", path);
    if (fd < 0) return;  // the block then works as mode 2
    file = fd;
    temporaryFileName = path;
}

void Vmem::CloseTempFile() {
    if (file >= 0) canvora::platform::CloseFile(file);
    file = -1;
    if (!temporaryFileName.empty()) canvora::platform::RemoveFile(temporaryFileName);
    temporaryFileName.clear();
}

void Vmem::UnmapView() {
    // A window inside whole_ is just forgotten here; unmapping it would tear a hole in the shared
    // mapping.
    if (viewBase && ownView_) canvora::platform::UnmapMemory(viewBase, viewSize);
    ownView_ = false;
    viewBase = nullptr;
    data = nullptr;
    viewOffset = 0;
    viewSize = 0;
    viewState = 0;
}

void Vmem::Clear() {
    if (mode == VMEM_VIRTUAL) {
        // In mode 1 viewBase stays at the start of the block, even after MapRange, so it can be
        // unmapped with totalSize. That size must not be reset before this point.
        if (viewBase) canvora::platform::UnmapMemory(viewBase, totalSize);
        viewBase = nullptr;
    } else {
        UnmapView();
        if (whole_) canvora::platform::UnmapMemory(whole_, totalSize);
        whole_ = nullptr;
        if (section >= 0 && section != file) canvora::platform::CloseFile(section);
    }
    section = -1;
    viewBase = nullptr;
    data = nullptr;
    viewState = 0;
    totalSize = 0;
    viewOffset = 0;
    viewSize = 0;
    rowSize = 0;
    rowOffset = 0;
}

int Vmem::Alloc(std::uint64_t bytes) {
    Clear();
    if (bytes == 0 || bytes > kMaxBytes) return -2;
    // Rounds up to whole granules: 65537 becomes 131072. The limit checked above keeps the sum far
    // from overflowing.
    std::uint64_t total = (bytes + granularity - 1) / granularity * granularity;
    if (mode == VMEM_VIRTUAL) {
        void* block = canvora::platform::MapAnonymous(total);
        if (!block) return -2;
        totalSize = total;
        viewBase = data = static_cast<std::uint8_t*>(block);
        viewSize = total;
        viewState = 2;
        return 0;
    }
    int fd = (file >= 0) ? file : canvora::platform::CreateMemoryFile();
    if (fd < 0) return -2;
    // In mode 3 the descriptor still belongs to the previous block's file, and no other step here
    // wipes its bytes. The promise that a new block reads as zeros rests on this call.
    if (!canvora::platform::ResetFileSize(fd, total)) {
        // A memory file made for this call is closed on failure; the temporary file stays open for
        // a later Alloc.
        if (fd != file) canvora::platform::CloseFile(fd);
        return -2;
    }
    section = fd;
    totalSize = total;
    return 0;
}

Vmem* Vmem::SetLayout(int size, int offset) {
    rowSize = size;
    rowOffset = offset;
    return this;
}

std::uint8_t* Vmem::MapWhole() {
    // A failed mapping leaves whole_ null, so the next call tries again.
    if (!whole_ && section >= 0)
        whole_ = static_cast<std::uint8_t*>(canvora::platform::MapFileWindow(section, 0, totalSize));
    return whole_;
}

std::uint8_t* Vmem::Map() {
    // In mode 1 section stays -1, so this returns data, which MapRange leaves at the block's start
    // in that mode.
    if (viewState == 2 || section < 0) return data;
    UnmapView();
    std::uint8_t* whole = MapWhole();
    if (!whole) return nullptr;
    viewBase = data = whole;
    viewOffset = 0;
    viewSize = totalSize;
    viewState = 2;
    return data;
}

std::uint8_t* Vmem::MapRange(std::uint64_t pos, std::uint64_t length) {
    if (mode == VMEM_VIRTUAL) {
        // Comparing length with what remains after pos avoids the sum pos + length, which could
        // wrap for huge values.
        if (!viewBase || pos > totalSize || length > totalSize - pos) return nullptr;
        viewState = 1;
        return viewBase + pos;
    }
    if (section < 0) return nullptr;
    if (pos >= totalSize || length > totalSize - pos) return nullptr;
    // Reuse needs state 1: after Map the window counts as the whole block, and a range request has
    // to set up its own offset and size.
    if (viewState == 1 && pos >= viewOffset && pos + length <= viewOffset + viewSize) {
        data = viewBase + (pos - viewOffset);
        return data;
    }
    UnmapView();
    std::uint64_t offset = pos / granularity * granularity;
    std::uint64_t rest = pos - offset;
    // For pos 131000 and length 1000, offset is 65536 and rest 65464, so 66464 bytes round up to
    // 131072.
    std::uint64_t size = (rest + length + granularity - 1) / granularity * granularity;
    // A zero length at a granule boundary would give an empty window; it gets one granule.
    if (size == 0) size = granularity;
    if (size > totalSize - offset) size = totalSize - offset;
    if (std::uint8_t* whole = MapWhole()) {
        viewBase = whole + offset;
    } else {
        void* view = canvora::platform::MapFileWindow(section, offset, size);
        if (!view) return nullptr;
        viewBase = static_cast<std::uint8_t*>(view);
        ownView_ = true;
    }
    viewOffset = offset;
    viewSize = size;
    viewState = 1;
    data = viewBase + rest;
    return data;
}

void Vmem::Unmap() {
    if (mode == VMEM_VIRTUAL) return;
    UnmapView();
}

// Mapping pointers, their sizes, ownView_ and the descriptors must move together, or one side
// would later unmap or close what the other holds. Pointers already handed out stay valid and
// belong to the other object afterwards.
void Vmem::Swap(Vmem& other) noexcept {
    std::swap(mode, other.mode);
    std::swap(file, other.file);
    std::swap(temporaryFolder, other.temporaryFolder);
    std::swap(temporaryFileName, other.temporaryFileName);
    std::swap(section, other.section);
    std::swap(viewBase, other.viewBase);
    std::swap(data, other.data);
    std::swap(granularity, other.granularity);
    std::swap(viewOffset, other.viewOffset);
    std::swap(viewSize, other.viewSize);
    std::swap(totalSize, other.totalSize);
    std::swap(rowSize, other.rowSize);
    std::swap(rowOffset, other.rowOffset);
    std::swap(viewState, other.viewState);
    std::swap(whole_, other.whole_);
    std::swap(ownView_, other.ownView_);
}
