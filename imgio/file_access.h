// Replacing a file only once its new contents are complete.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace canvora::imgio {

// Calls write with the path of a new temporary file in the folder of path,
// then flushes it to disk and renames it over path. When write fails (non-zero
// result) or anything after it does, the temporary file is removed and path
// is left as it was. A file the caller may not write is not replaced
// (kImgioCannotWrite); a replaced file keeps its owner, group and permission
// bits as far as the caller may set them. A symbolic link, dangling or not,
// keeps pointing at the file it names, which is written.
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
