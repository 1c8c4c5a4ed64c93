// The last results of a per-colour rule, kept in a small table indexed by a
// hash of the colour: smoothed and quantized canvases repeat their colours
// over flat areas, so a pass over every pixel works out most of them once.
#pragma once

#include <cstdint>
#include <vector>

namespace canvora::engine {

template <class Value>
class RecentColours {
public:
    // 2^bits slots.
    explicit RecentColours(int bits = 14) : shift_(64 - bits), slots_(std::size_t{1} << bits) {}

    // The value of key (a colour, with whatever else the rule reads, below
    // 2^63): make() the first time, or when another key took its slot since.
    template <class Make>
    [[gnu::always_inline]] const Value& Find(std::uint64_t key, Make make) {
        Slot& slot = slots_[(key * 0x9E3779B97F4A7C15ull) >> shift_];
        // key + 1, so that an empty slot never matches.
        if (slot.key != key + 1) {
            slot.value = make();
            slot.key = key + 1;
        }
        return slot.value;
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        Value value{};
    };
    int shift_;
    std::vector<Slot> slots_;
};

// The key of a pixel's bytes B, G, R.
[[gnu::always_inline]] inline std::uint64_t ColourKey(int blue, int green, int red) {
    return static_cast<std::uint64_t>(red) << 16 | static_cast<std::uint64_t>(green) << 8 |
           static_cast<std::uint64_t>(blue);
}

}  // namespace canvora::engine
