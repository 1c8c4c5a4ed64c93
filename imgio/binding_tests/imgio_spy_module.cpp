// A stand-in Imgio.dl that records the requests the binding passes and
// answers with a fixed 4 x 3 8-bit picture and palette.
#include <cstring>

#include "imgio/binding_tests/imgio_spy_record.h"
#include "platform/export.h"


namespace {
// Shared by all the exported functions. A later call of the same kind overwrites the earlier copy,
// so only the latest request of each kind can be inspected.
ImgioSpyRecord gRecord;
}

extern "C" CANVORA_EXPORT ImgioSpyRecord* ImgioSpyRecordOf() { return &gRecord; }

extern "C" CANVORA_EXPORT int Imgio_Type(const char*) { return 7; }

extern "C" CANVORA_EXPORT int Imgio_Info(const char*, ImgioRequest* request) {
    // Copied before the answers go in, or the record would show 4 x 3 instead of what the caller
    // passed. The copied request still points at the caller's descriptor, so that is copied by
    // value too.
    gRecord.atInfo = *request;
    gRecord.imageAtInfo = *request->image;
    request->image->width = 4;
    request->image->height = 3;
    request->image->bitsPerPixel = 8;
    return 0;
}

extern "C" CANVORA_EXPORT int Imgio_Read(const char*, ImgioRequest* request) {
    gRecord.atRead = *request;
    gRecord.imageAtRead = *request->image;
    for (int i = 0; i < 256; ++i) {
        // Entry 10 becomes 10, 7, 245, so swapped channels show up.
        request->palette[i][0] = static_cast<std::uint8_t>(i);
        request->palette[i][1] = 7;
        request->palette[i][2] = static_cast<std::uint8_t>(255 - i);
    }
    request->paletteFlag = 1;
    return 0;
}

extern "C" CANVORA_EXPORT int Imgio_Write(const char*, ImgioRequest* request) {
    gRecord.atWrite = *request;
    gRecord.imageAtWrite = *request->image;
    if (request->alpha) gRecord.alphaAtWrite = *request->alpha;
    return 0;
}
