#include "engine2/strokes/decoded_brushes.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

namespace canvora::engine2 {
namespace {

// Enough for every brush of a painter's program at the sizes they ship.
constexpr std::int64_t kMostBytes = std::int64_t{32} << 20;

struct Kept {
    std::vector<std::uint8_t> header, payload;
    std::shared_ptr<const DecodedBrush> brush;
    std::int64_t bytes = 0;
};

struct Store {
    std::mutex mutex;
    std::deque<Kept> kept;  // oldest first
    std::int64_t bytes = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

bool Equal(std::span<const std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

std::shared_ptr<const DecodedBrush> FindDecodedBrush(std::span<const std::uint8_t> header,
                                                     std::span<const std::uint8_t> payload) {
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    for (const Kept& k : store.kept)
        if (Equal(header, k.header) && Equal(payload, k.payload)) return k.brush;
    return nullptr;
}

void KeepDecodedBrush(std::span<const std::uint8_t> header, std::span<const std::uint8_t> payload,
                      std::shared_ptr<const DecodedBrush> brush) {
    if (!brush) return;
    std::int64_t bytes = static_cast<std::int64_t>(header.size() + payload.size());
    for (const Image& plane : brush->planes) bytes += std::int64_t{plane.rowBytes} * plane.height;
    if (bytes > kMostBytes) return;
    Kept k;
    // Keeping is only a saving: memory that cannot be had leaves the brush unkept.
    try {
        k.header.assign(header.begin(), header.end());
        k.payload.assign(payload.begin(), payload.end());
    } catch (const std::bad_alloc&) {
        return;
    }
    k.brush = std::move(brush);
    k.bytes = bytes;
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    // Two runs that decoded the same brush at once keep it once.
    for (const Kept& other : store.kept)
        if (Equal(header, other.header) && Equal(payload, other.payload)) return;
    store.bytes += bytes;
    store.kept.push_back(std::move(k));
    while (store.bytes > kMostBytes) {
        store.bytes -= store.kept.front().bytes;
        store.kept.pop_front();
    }
}

}  // namespace canvora::engine2
