// Operating-system memory for the image library's blocks: committed anonymous
// memory, and file-backed sections (memory file or temporary file) seen
// through mapped windows. Every function reports failure; none throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace canvora::platform {

// Zero-filled committed memory; null on failure. Blocks of 2 MiB or more ask
// for huge pages, which a picture fills with far fewer page faults.
void* MapAnonymous(std::size_t bytes);
void UnmapMemory(void* address, std::size_t bytes);

// A memory-backed file (for page-file sections); -1 on failure.
int CreateMemoryFile();
// A temporary file "<tmp>/<prefix>XXXXXX"; -1 on failure, path set on success.
int CreateTempFile(const char* prefix, std::string& path);
void CloseFile(int fd);
void RemoveFile(const std::string& path);
// The temporary folder ($TMPDIR or /tmp), without trailing '/'.
std::string TempFolder();

// Sets the file to exactly bytes of zeros with the space reserved, so a full
// disk fails here rather than as a fault on first touch. False on failure.
bool ResetFileSize(int fd, std::uint64_t bytes);

// Maps [offset, offset + bytes) of the file read-write and shared, every page
// at once (its space is reserved, so it is about to be used); null on failure.
void* MapFileWindow(int fd, std::uint64_t offset, std::size_t bytes);

}  // namespace canvora::platform
