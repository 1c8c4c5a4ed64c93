/*
 * Plays the editor's side of a row filter: Run calls the module's FilterProc, which fetches rows
 * from picture through Get and returns them to written through Put. The callbacks receive no
 * context pointer, so they find their host through the shared current_, set just for the length of
 * Run. That allows one Run at a time across all hosts. SetPicture comes first, as it sizes both
 * buffers.
 */
#include "tests/host/row_host.h"

#include <cstring>

namespace canvora::tests {

RowHost* RowHost::current_ = nullptr;

RowHost::RowHost(const std::string& mainPath) : main(mainPath) {
    filterProc = main.Function<decltype(filterProc)>("FilterProc");
    getTitle = main.Function<decltype(getTitle)>("FilterGetTitle");
    option = main.Function<decltype(option)>("FilterOption");
}

void RowHost::SetPicture(int w, int h, std::vector<std::uint8_t> bgr) {
    width = w;
    height = h;
    picture = std::move(bgr);
    written.assign(picture.size(), 0);
}

int RowHost::Get(int y, int firstX, int lastX, unsigned char* row, int) {
    RowHost& host = *current_;
    host.gets.push_back({y, firstX, lastX});
    // Only a full-width row inside the picture is copied; other requests are still noted and
    // answered with 1. Rows are packed without padding: at width 3, row 1 starts at byte 9.
    if (y >= 0 && y < host.height && firstX == 0 && lastX == host.width - 1)
        std::memcpy(row, &host.picture[std::size_t(y) * host.width * 3], std::size_t(host.width) * 3);
    return 1;
}

int RowHost::Put(int y, int firstX, int lastX, unsigned char* row, int) {
    RowHost& host = *current_;
    host.puts.push_back({y, firstX, lastX});
    if (y >= 0 && y < host.height && firstX == 0 && lastX == host.width - 1)
        std::memcpy(&host.written[std::size_t(y) * host.width * 3], row, std::size_t(host.width) * 3);
    return 1;
}

int RowHost::Run(const host::rows::LineImageInfo* info, bool withGet, bool withPut) {
    current_ = this;
    gets.clear();
    puts.clear();
    host::rows::LineProcCell get{&Get}, put{&Put};
    host::rows::LineImageInfo copy{};
    // The filter takes a non-const pointer, so it gets a copy and the caller's info cannot change.
    if (info) copy = *info;
    // The put cell goes before the get cell here, the reverse of Run's own parameters.
    const int result = filterProc(nullptr, info ? &copy : nullptr, withPut ? &put : nullptr, withGet ? &get : nullptr);
    current_ = nullptr;
    return result;
}

}  // namespace canvora::tests
