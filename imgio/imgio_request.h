// The fixed interface between a host and the image-file library Imgio.dl:
// the request block, the image descriptor built from an Image, and the four
// functions the library exports by name. The library writes and reads pixels
// straight through the described Image's pixel store (its Vmem), at the row
// layout the store records: row y (bottom-up) at rowOffset + y * rowSize.
#pragma once

#include <cstdint>

#include "imaging/image.h"

// Progress callback: called with the percent done; its result is unused.
using ImgioProgress = int (*)(int percent);

// What the library needs to know of one Image, fields in contract order.
struct ImgioImageDesc {
    Vmem* store;  // the image's pixel store: header, palette, rows
    std::int64_t dibBytes;
    int paletteBytes;
    std::int64_t pixelBytes;
    int width;
    int height;
    int rowBytes;
    int bytesPerPixel;
    int bitsPerPixel;
    int paletteCount;
};

// Alpha-table flag value: the per-index alpha table is valid.
inline constexpr int kImgioAlphaTableValid = 2;

struct ImgioRequest {
    ImgioImageDesc* image;
    ImgioImageDesc* alpha;  // an 8-bit alpha plane of the same size, or null
    // Reading: the library sets 1 when it returns a palette. Writing: 1 = the
    // image is written with the palette below (else the store's own palette).
    int paletteFlag;
    int writeFlag;       // 1 on writing
    int alphaTableFlag;  // kImgioAlphaTableValid when alphaTable is valid, else 0
    int option;          // writing: the JPEG quality 1..100 (others: 90)
    std::uint8_t palette[256][4];  // B, G, R, 0
    std::uint8_t alphaTable[256];  // per palette index, 0 transparent .. 255 opaque
    ImgioProgress progress;        // or null
};

// Results of Imgio_Info, Imgio_Read and Imgio_Write: 0 is success.
enum ImgioResult {
    kImgioOk = 0,
    kImgioBadRequest = 1,     // null or inconsistent request or descriptor
    kImgioCannotOpen = 2,     // the file cannot be read
    kImgioUnknownFormat = 3,  // not a picture format the library knows
    kImgioCorrupt = 4,        // truncated or malformed file
    kImgioTooLarge = 5,       // sizes beyond what an Image may hold
    kImgioUnsupported = 6,    // a valid file in a variant the library refuses
    kImgioCannotWrite = 7,    // the file could not be written completely
    kImgioOutOfMemory = 8,
};

// Why a result code failed, for logs and debug boxes.
inline const char* ImgioResultText(int result) {
    switch (result) {
        case kImgioOk: return "done";
        case kImgioBadRequest: return "bad request";
        case kImgioCannotOpen: return "cannot open the file";
        case kImgioUnknownFormat: return "unknown file format";
        case kImgioCorrupt: return "truncated or corrupt file";
        case kImgioTooLarge: return "picture too large";
        case kImgioUnsupported: return "unsupported kind of file";
        case kImgioCannotWrite: return "cannot write the file";
        case kImgioOutOfMemory: return "out of memory";
        default: return "unknown failure";
    }
}

// Above 0 when the library handles files with this name's extension.
using ImgioTypeFunction = int (*)(const char* path);
// Fills width, height and bits per pixel of the request's image descriptor.
using ImgioInfoFunction = int (*)(const char* path, ImgioRequest* request);
// Writes the picture into the described stores, the palette into the request.
using ImgioReadFunction = int (*)(const char* path, ImgioRequest* request);
// Writes the described picture to path (format from the extension).
using ImgioWriteFunction = int (*)(const char* path, ImgioRequest* request);

inline constexpr char kImgioLibraryName[] = "Imgio.dl";
inline constexpr char kImgioTypeName[] = "Imgio_Type";
inline constexpr char kImgioInfoName[] = "Imgio_Info";
inline constexpr char kImgioReadName[] = "Imgio_Read";
inline constexpr char kImgioWriteName[] = "Imgio_Write";

// The descriptor of an Image as it is now (re-describe after Create).
inline ImgioImageDesc DescribeImage(Image& image) {
    return ImgioImageDesc{&image.pixels,     image.dibBytes, image.paletteBytes,
                          image.pixelBytes,  image.width,    image.height,
                          image.rowBytes,    image.bytesPerPixel,
                          image.bitsPerPixel, image.paletteCount};
}
