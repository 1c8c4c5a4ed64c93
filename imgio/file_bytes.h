// The bytes of a picture file as a decoder reads them: a piece at a time at
// the offsets the file's own header names, so a huge (or sparsely padded)
// file costs no more to measure or read than the picture it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace canvora::imgio {

class FileBytes {
public:
    virtual ~FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // The file's length when it was opened.
    std::uint64_t Size() const { return size_; }
    // Copies up to n bytes from offset into out and returns how many: fewer
    // only at the end of the file or when reading fails.
    virtual std::size_t Read(std::uint64_t offset, void* out, std::size_t n) = 0;
    bool ReadExactly(std::uint64_t offset, void* out, std::size_t n) { return Read(offset, out, n) == n; }

protected:
    explicit FileBytes(std::uint64_t size) : size_(size) {}

private:
    std::uint64_t size_;
};

// Bytes already in memory (the fuzz targets' input).
class MemoryBytes final : public FileBytes {
public:
    explicit MemoryBytes(std::span<const std::uint8_t> bytes) : FileBytes(bytes.size()), bytes_(bytes) {}
    std::size_t Read(std::uint64_t offset, void* out, std::size_t n) override;

private:
    std::span<const std::uint8_t> bytes_;
};

// A regular file, read through a small cache so that a decoder's many short
// reads cost few system calls.
class InputFile final : public FileBytes {
public:
    // Opens path for reading. A named pipe, a device or a folder is refused
    // without waiting for a writer: kImgioCannotOpen, like a missing file.
    static int Open(const char* path, std::unique_ptr<InputFile>& file);
    ~InputFile() override;

    std::size_t Read(std::uint64_t offset, void* out, std::size_t n) override;

private:
    InputFile(int fd, std::uint64_t size) : FileBytes(size), fd_(fd) {}
    // Reads up to n bytes at offset straight from the file.
    std::size_t ReadFile(std::uint64_t offset, std::uint8_t* out, std::size_t n);

    int fd_;
    std::unique_ptr<std::uint8_t[]> cache_;
    std::uint64_t cacheOffset_ = 0;
    std::size_t cacheBytes_ = 0;
};

}  // namespace canvora::imgio
