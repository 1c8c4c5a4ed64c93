// The four functions Imgio.dl exports. Nothing may escape into the host: an
// exception becomes a result code.
#include <new>

#include "platform/export.h"
#include "imgio/imgio_operations.h"

using namespace canvora::imgio;

namespace {
// C++ exceptions must not cross the C interface. A failed allocation keeps its own code, and
// everything else thrown counts as a corrupt picture.
template <typename Operation>
int Guarded(Operation operation) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return kImgioOutOfMemory;
    } catch (...) {
        return kImgioCorrupt;
    }
}
}  // namespace

extern "C" CANVORA_EXPORT int Imgio_Type(const char* path) {
    return Guarded([&] { return TypeOfFile(path); });
}

extern "C" CANVORA_EXPORT int Imgio_Info(const char* path, ImgioRequest* request) {
    // The size limits are set here, not by the host, and ReadPicture gets the same ones, so both
    // calls judge a file by equal limits.
    return Guarded([&] { return ReadInfo(path, request, DefaultImgioLimits()); });
}

extern "C" CANVORA_EXPORT int Imgio_Read(const char* path, ImgioRequest* request) {
    return Guarded([&] { return ReadPicture(path, request, DefaultImgioLimits()); });
}

extern "C" CANVORA_EXPORT int Imgio_Write(const char* path, ImgioRequest* request) {
    // Writing takes no limits, since the picture is already in the host's memory.
    return Guarded([&] { return WritePicture(path, request); });
}
