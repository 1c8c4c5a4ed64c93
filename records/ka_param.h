// The record a host passes to a painter module's Entry. The host owns it; a
// module copies it at the start of a run and never writes it back.
#pragma once

#include <cstdint>

#include "platform/window_endpoint.h"

class Image;

// Flag bits of KaParam::flags.
enum KaParamFlags : std::uint32_t {
    kKaSendProgress = 0x1,   // progress is sent synchronously, else posted
    kKaStoreAnalysis = 0x4,  // store the source analysis in cache
    kKaLoadAnalysis = 0x8,   // take the analysis from cache instead of analysing
};

struct KaParam {
    canvora::platform::WindowEndpoint* hwnd;  // receiver of progress messages; null = none
    std::uint32_t flags;
    std::uint32_t outWidth;   // width of the final painting (stroke and material scale)
    std::uint32_t outHeight;  // height of the final painting
    Image* image;             // the picture to paint; holds the painting after a completed run
    Image* AbstDib;           // reduced copy for the analysis, or null
    std::uint8_t* cache;      // the host's analysis cache buffer, or null
    const char* Script;       // "key=value" pairs separated by commas
    int* cancel;              // the caller's cancel word; non-zero asks the run to stop
    std::uint32_t message;    // progress message number; 0 = no progress messages
    std::uintptr_t progressWParam;  // wParam while the percent is below 100
    std::uintptr_t finalWParam;     // wParam once the percent has reached 100
    std::int32_t result;            // the caller's; a module never writes it
    std::uint32_t cacheBytes;       // size of the cache buffer; nothing is read or written past it
};
