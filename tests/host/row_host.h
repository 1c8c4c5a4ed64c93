// A row-callback image editor of our own: it loads a Main.dll, hands over a
// 24-bit picture (blue, green, red, top row first) through its get
// procedure and keeps the rows main puts back, noting every call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/rows/row_filter.h"
#include "platform/loaded_module.h"

namespace canvora::tests {

class RowHost {
public:
    struct RowCall {
        int y, firstX, lastX;
        bool operator==(const RowCall&) const = default;
    };

    explicit RowHost(const std::string& mainPath);
    bool Ready() const { return filterProc && getTitle && option; }

    void SetPicture(int width, int height, std::vector<std::uint8_t> bgr);
    // FilterProc over the picture with info; pass no procedure to leave one out.
    int Run(const host::rows::LineImageInfo* info, bool withGet = true, bool withPut = true);

    std::vector<RowCall> gets, puts;
    std::vector<std::uint8_t> picture, written;
    int width = 0, height = 0;

    platform::LoadedModule main;
    int (*filterProc)(void*, host::rows::LineImageInfo*, host::rows::LineProcCell*,
                      host::rows::LineProcCell*) = nullptr;
    int (*getTitle)(void*, char*, int*, int*) = nullptr;
    int (*option)() = nullptr;

private:
    static int Get(int y, int firstX, int lastX, unsigned char* row, int zero);
    static int Put(int y, int firstX, int lastX, unsigned char* row, int zero);
    static RowHost* current_;
};

}  // namespace canvora::tests
