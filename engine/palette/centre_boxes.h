// The nearest-centre search of a colour clustering (3-byte vectors), narrowed
// by boxes of the colour cube. It gives exactly what Clustering::Nearest and
// NearestValid give, for a fraction of the distances.
//
// Why a box may drop a centre: the search scans the centres in order and
// changes its answer only at a centre nearer than every centre before it
// (and stops there when that centre's radius holds). A centre j farther from
// every colour of a box than some earlier centre i is from any colour of it
// (the box's nearest distance to j above its farthest distance to i) is never
// such a centre there (nor when the two distances may tie, since only a
// nearer centre changes the answer); scanning without it leaves every step
// that counts as it was. Each box keeps the centres that remain, in order, made when a
// colour of the box is first asked for.
//
// The object copies the centres and radii: it stays valid after the
// clustering changes, and answers for the centres it was made from.
#pragma once

#include <cstdint>
#include <vector>

namespace canvora::engine {

class Clustering;

class CentreBoxes {
public:
    // The clustering's centres; a clustering of vectors other than 3 bytes,
    // or one without centres, gives a search that always answers 0.
    explicit CentreBoxes(const Clustering& clustering);

    // Clustering::Nearest(colour) without the optional outputs.
    int Nearest(const std::uint8_t colour[3]) { return Among(colour, count_); }
    // Clustering::NearestValid(colour, allowed).
    int NearestValid(const std::uint8_t colour[3], int allowed);

    // How many centres the box of colour keeps (made on first use); for tests.
    int Candidates(const std::uint8_t colour[3]) { return static_cast<int>(Box(colour).count); }

private:
    static constexpr int kBoxBits = 3;  // 8 levels a side, 32 x 32 x 32 boxes
    static constexpr int kSide = 256 >> kBoxBits;
    struct Range {
        std::uint32_t start = 0;
        std::uint32_t count = 0;  // 0 until made: a made box keeps at least one centre
    };
    int Among(const std::uint8_t colour[3], int limit);
    const Range& Box(const std::uint8_t colour[3]);
    void Make(Range& range, int b0, int b1, int b2);

    int count_ = 0;
    std::vector<int> channel0_, channel1_, channel2_;  // the centres, byte by byte
    // Per channel and box level, each centre's nearest and farthest squared
    // distance to the levels of that box: a box is made from three lookups per centre.
    struct Span {
        unsigned nearest, farthest;
    };
    std::vector<Span> spans_[3];                        // [level * count_ + centre]
    std::vector<unsigned> radius_;                      // as the search compares them
    std::vector<Range> boxes_;
    std::vector<std::uint8_t> candidates_;              // every made box's centres, box after box
};

}  // namespace canvora::engine
