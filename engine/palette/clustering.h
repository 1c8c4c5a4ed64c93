// k-means over fixed-length byte vectors with some centres fixed in advance.
// The low-colour palette feeds it a grid of colour samples (3 bytes each),
// lets it find the centres, then asks for the nearest centre of every pixel.
// The centres can be saved into a small byte record and loaded again, which
// is how the standard palette travels in the analysis cache.
//
// Distances are squared Euclidean sums over the D bytes. Centres 0..F-1 are
// the fixed ones; after Exe the free centres are sorted by how many samples
// they took, most first. At most 256 centres, so an index fits a byte.
//
// Calling order: Init, SetFixed for each fixed centre, AddSample for each
// sample, Exe, then Nearest / NearestValid / Save; or Load, then Nearest.
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/vmemory.h"

namespace canvora::engine {

class Clustering {
public:
    static constexpr int kMaxDimension = 256;
    static constexpr int kMaxCentres = 256;

    Clustering();
    ~Clustering();
    Clustering(const Clustering&) = delete;
    Clustering& operator=(const Clustering&) = delete;

    // D = dimension (1..256), F = fixed, free centres = free, K = F + free
    // (2..256), capacity = samples (at least 10). Empties everything and
    // allocates the stores. Returns 1; raises -1 when memory is refused.
    int Init(int dimension, int fixed, int free, int samples, int keepMaximum);
    // Copies vector into fixed centre index (0..F-1). 1, or 0 with a debug box.
    int SetFixed(int index, const std::uint8_t* vector);
    // Adds a sample; the first distinct samples become the starting free
    // centres. 0 when the capacity is reached; a null vector discards the
    // samples so far and returns 1.
    int AddSample(const std::uint8_t* vector);
    // k-means with at most `iterations` rounds, then merges centres closer
    // than mergeRadius per byte, then sorts. Returns the round in which it
    // stopped (iterations when it never settled), 0 on failure.
    int Exe(int iterations, int mergeRadius, int tolerance);
    // Index of the nearest centre, scanning in order and stopping at the
    // first centre whose distance is within its radius. Optional outputs:
    // the distance, and distance / largest assigned distance when kept.
    int Nearest(const std::uint8_t* vector, unsigned* distance = nullptr,
                double* ratio = nullptr) const;
    // The same over the first allowed x K / 256 centres (at least 1).
    int NearestValid(const std::uint8_t* vector, int allowed) const;

    // Bytes of a saved record of count centres of dimension bytes: 8 + K x (D + 4).
    static std::int64_t RecordBytes(int dimension, int count) {
        return 8 + std::int64_t{count} * (std::int64_t{dimension} + 4);
    }
    // Bytes of this object's saved record.
    std::int64_t SavedBytes() const { return RecordBytes(dimension_, centreCount_); }
    // Writes D, K, the centres and the radii (little-endian). 0 with a debug
    // box when length is too small; nothing is written then.
    int Save(std::uint8_t* buffer, std::int64_t length) const;
    // Reads a saved record of at most length bytes. A record whose D is
    // outside 1..256, whose K is outside 2..256 or that does not fit in
    // length is refused (0, debug box) and the object is left as it was.
    // Afterwards only Nearest and NearestValid are meaningful.
    int Load(const std::uint8_t* buffer, std::int64_t length);

    int Dimension() const { return dimension_; }
    int CentreCount() const { return centreCount_; }
    int FixedCount() const { return fixedCount_; }
    int FreeCount() const { return freeCount_; }
    int SampleCount() const { return sampleCount_; }
    const std::uint8_t* Centre(int index) const { return centres_ + std::int64_t{index} * dimension_; }
    int Radius(int index) const { return radii_[index]; }
    int Count(int index) const { return counts_[index]; }

private:
    unsigned Distance(const std::uint8_t* a, const std::uint8_t* b) const;
    int NearestAmong(const std::uint8_t* vector, int limit, unsigned* distance) const;
    void EmptyStores();
    // Largest assigned distance is kept per centre only when asked.
    bool KeepsMaximum() const { return maxima_ != nullptr; }
    // One assignment and update round; true when some centre moved by more than tolerance.
    bool Iterate(int tolerance);
    void MergeClose(int radius);
    void RemoveCentre(int index);
    void Finish();
    void SwapCentres(int a, int b);

    int dimension_ = 1;
    int centreCount_ = 0;
    int capacity_ = 0;
    int sampleCount_ = 0;
    int fixedCount_ = 0;
    int freeCount_ = 0;
    std::unique_ptr<Vmemory> assignmentStore_, sampleStore_, centreStore_, radiusStore_, countStore_,
        maximumStore_;
    std::uint8_t* assignments_ = nullptr;
    std::uint8_t* samples_ = nullptr;
    std::uint8_t* centres_ = nullptr;
    int* radii_ = nullptr;
    int* counts_ = nullptr;
    int* maxima_ = nullptr;
    int seedCount_ = 0;
};

}  // namespace canvora::engine
