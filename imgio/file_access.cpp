/*
 * Writes a file through a temporary path, and keeps the first failure of a stream until it is
 * closed.
 */
#include "imgio/file_access.h"

#include <cstdio>
#include <string>

#include "imgio/imgio_request.h"
#include "platform/file_replace.h"

namespace canvora::imgio {

int WriteReplacing(const char* path, const std::function<int(const std::string& tempPath)>& write) {
    if (!path || !*path) return kImgioBadRequest;
    int result = kImgioOk;
    // Returning false here makes ReplaceFile give up. If write succeeded or never ran, result is
    // still kImgioOk and replaced alone decides.
    const bool replaced = platform::ReplaceFile(path, [&](const std::string& tempPath) {
        result = write(tempPath);
        return result == kImgioOk;
    });
    // A failed write keeps its own code.
    if (result != kImgioOk) return result;
    return replaced ? kImgioOk : kImgioCannotWrite;
}

OutputFile::OutputFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Write(const void* data, std::size_t bytes) {
    if (!file_ || failed_) return false;
    if (bytes && std::fwrite(data, 1, bytes, file_) != bytes) failed_ = true;
    return !failed_;
}

bool OutputFile::Close() {
    if (!file_) return false;
    // ferror also catches failed writes an encoder made through Stream, and must be asked before
    // fclose ends the stream. fclose can fail too, when it flushes buffered bytes.
    const bool ok = !failed_ && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    failed_ = !(ok && closed);
    return ok && closed;
}

}  // namespace canvora::imgio
