// Whole-file reading with a size cap, and replacing a file only once its new
// contents are complete.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace canvora::imgio {

// Reads the file at path into bytes. kImgioOk, kImgioCannotOpen, or
// kImgioTooLarge when the file is longer than maxBytes.
int ReadWholeFile(const char* path, std::uint64_t maxBytes, std::vector<std::uint8_t>& bytes);

// Calls write with the path of a new temporary file in the folder of path,
// then flushes it to disk and renames it over path. When write fails (non-zero
// result) or anything after it does, the temporary file is removed and path
// is left as it was. An existing file keeps its permission bits; a symbolic
// link keeps pointing at the (replaced) file it names.
int WriteReplacing(const char* path, const std::function<int(const std::string& tempPath)>& write);

// A file opened for writing whose every failure (open, write, close) shows in
// the result of Close, so an encoder reports a full disk as a failed write.
class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    FILE* Stream() const { return file_; }
    bool Write(const void* data, std::size_t bytes);
    // True when the file was opened, every write succeeded and it closed cleanly.
    bool Close();

private:
    FILE* file_;
    bool failed_ = false;
};

}  // namespace canvora::imgio
