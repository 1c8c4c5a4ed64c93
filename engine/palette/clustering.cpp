/*
 * Groups byte vectors around centres and then answers which centre a vector belongs to. The stores
 * own the memory and the raw pointers are mapped views into them, so both are cleared together
 * before Init or Load maps new ones. AddSample gathers the samples and picks starting centres from
 * them; Exe alternates assignment and averaging, merges close centres, then derives radii and
 * sorts. Lookups need only the centres and radii, which is why Save writes just these and a loaded
 * object can answer queries but not run Exe.
 */
#include "engine/palette/clustering.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "support/little_endian.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::engine {
namespace {

// Allocates count elements in a fresh store and maps it; raises -1.
template <typename T>
T* AllocateView(std::unique_ptr<Vmemory>& store, std::int64_t count) {
    // The count arrives in 64 bits so that a product such as 10,000,000 samples x 256 bytes is
    // still exact here. Dividing the limit avoids an overflow in the test and keeps the total
    // bytes, not just the count, within an int: at 4 bytes per element the largest count is
    // 536,870,911.
    if (count > INT_MAX / store->elementSize) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    store->Alloc(static_cast<int>(count), 0);
    return reinterpret_cast<T*>(store->Map());
}

}  // namespace

// Only the element sizes are set here, 1 for byte data and 4 for ints. The views stay null until
// Init or Load, and Exe, Save and the lookups test for that.
Clustering::Clustering()
    : assignmentStore_(std::make_unique<Vmemory>(VMEM_VIRTUAL, 1)),
      sampleStore_(std::make_unique<Vmemory>(VMEM_VIRTUAL, 1)),
      centreStore_(std::make_unique<Vmemory>(VMEM_VIRTUAL, 1)),
      radiusStore_(std::make_unique<Vmemory>(VMEM_VIRTUAL, 4)),
      countStore_(std::make_unique<Vmemory>(VMEM_VIRTUAL, 4)),
      maximumStore_(std::make_unique<Vmemory>(VMEM_VIRTUAL, 4)) {}

Clustering::~Clustering() = default;

// Views are cleared with their stores because null is what marks a part as absent, maxima_
// included. dimension_ is left alone; Init and Load both set it afterwards.
void Clustering::EmptyStores() {
    for (auto* store : {assignmentStore_.get(), sampleStore_.get(), centreStore_.get(), radiusStore_.get(),
                        countStore_.get(), maximumStore_.get()})
        store->Free();
    assignments_ = samples_ = centres_ = nullptr;
    radii_ = counts_ = maxima_ = nullptr;
    centreCount_ = capacity_ = sampleCount_ = fixedCount_ = freeCount_ = seedCount_ = 0;
}

int Clustering::Init(int dimension, int fixed, int free, int samples, int keepMaximum) {
    EmptyStores();
    dimension_ = std::clamp(dimension, 1, kMaxDimension);
    fixedCount_ = std::clamp(fixed, 0, kMaxCentres);
    // At least two centres, and never more than a byte can index.
    const int wanted = std::clamp(fixedCount_ + std::clamp(free, 0, kMaxCentres), 2, kMaxCentres);
    // The free count is what remains after clamping, not what was asked for: 2 fixed and 1000 free
    // give 256 centres with 254 free, while 0 and 0 give 2 free ones.
    centreCount_ = wanted;
    freeCount_ = wanted - fixedCount_;
    capacity_ = std::max(samples, 10);
    samples_ = AllocateView<std::uint8_t>(sampleStore_, std::int64_t{capacity_} * dimension_);
    assignments_ = AllocateView<std::uint8_t>(assignmentStore_, capacity_);
    centres_ = AllocateView<std::uint8_t>(centreStore_, std::int64_t{centreCount_} * dimension_);
    radii_ = AllocateView<int>(radiusStore_, centreCount_);
    counts_ = AllocateView<int>(countStore_, centreCount_);
    if (keepMaximum) maxima_ = AllocateView<int>(maximumStore_, centreCount_);
    return 1;
}

int Clustering::SetFixed(int index, const std::uint8_t* vector) {
    if (!vector) {
        canvora::support::DebugMessage("SetFixed / data == NULL");
        return 0;
    }
    if (index < 0 || index >= fixedCount_ || !centres_) {
        canvora::support::DebugMessage("SetFixed / index:%d", index);
        return 0;
    }
    std::memcpy(centres_ + std::int64_t{index} * dimension_, vector, dimension_);
    return 1;
}

int Clustering::AddSample(const std::uint8_t* vector) {
    if (!vector) {
        canvora::support::DebugMessage("AddSample err / data == NULL");
        sampleCount_ = 0;
        return 1;
    }
    // After Load samples_ is null, so a sample is refused here instead of being written through a
    // null view.
    if (!samples_ || sampleCount_ >= capacity_) {
        canvora::support::DebugMessage("AddSample err / NumberOfSample:%d", sampleCount_);
        return 0;
    }
    std::memcpy(samples_ + std::int64_t{sampleCount_} * dimension_, vector, dimension_);
    ++sampleCount_;
    // A sample becomes a seed only if it differs from the free seeds so far. Fixed centres are not
    // compared, so a sample equal to one of them can still seed a free centre.
    if (seedCount_ < freeCount_) {
        for (int i = 0; i < seedCount_; ++i)
            if (std::memcmp(Centre(fixedCount_ + i), vector, dimension_) == 0) return 1;
        std::memcpy(centres_ + std::int64_t{fixedCount_ + seedCount_} * dimension_, vector, dimension_);
        ++seedCount_;
    }
    return 1;
}

// Cannot overflow: the largest sum is 256 x 255 x 255 = 16,646,400, which also fits the int arrays
// that keep radii and maxima.
unsigned Clustering::Distance(const std::uint8_t* a, const std::uint8_t* b) const {
    unsigned sum = 0;
    for (int i = 0; i < dimension_; ++i) {
        const int d = int{a[i]} - int{b[i]};
        sum += static_cast<unsigned>(d * d);
    }
    return sum;
}

bool Clustering::Iterate(int tolerance) {
    // Starting at 1 keeps the division in Nearest away from zero when all samples of a centre
    // coincide with it.
    if (maxima_) std::fill(maxima_, maxima_ + centreCount_, 1);
    // Without a free centre, index fixedCount_ below would lie past the last centre.
    if (freeCount_ <= 0) return false;
    for (int s = 0; s < sampleCount_; ++s) {
        const std::uint8_t* sample = samples_ + std::int64_t{s} * dimension_;
        // The search starts at the first free centre, so fixed centres attract no samples during
        // the rounds; they can gain some only through MergeClose.
        int best = fixedCount_;
        unsigned bestDistance = Distance(sample, Centre(best));
        for (int j = fixedCount_ + 1; j < centreCount_; ++j) {
            const unsigned d = Distance(sample, Centre(j));
            // Strictly less, so on a tie the lower index wins. Of several identical centres only
            // the first takes samples, and the others stay empty until a merge removes them.
            if (d < bestDistance) {
                best = j;
                bestDistance = d;
            }
        }
        assignments_[s] = static_cast<std::uint8_t>(best);
        if (maxima_ && bestDistance > static_cast<unsigned>(maxima_[best]))
            maxima_[best] = static_cast<int>(bestDistance);
    }
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(centreCount_) * dimension_, 0);
    std::vector<int> taken(centreCount_, 0);
    for (int s = 0; s < sampleCount_; ++s) {
        const int c = assignments_[s];
        ++taken[c];
        const std::uint8_t* sample = samples_ + std::int64_t{s} * dimension_;
        std::uint64_t* sum = sums.data() + static_cast<std::size_t>(c) * dimension_;
        for (int i = 0; i < dimension_; ++i) sum[i] += sample[i];
    }
    bool changed = false;
    for (int c = fixedCount_; c < centreCount_; ++c) {
        // An empty centre keeps its place, which also avoids dividing by zero.
        if (taken[c] == 0) continue;
        std::uint8_t* centre = centres_ + std::int64_t{c} * dimension_;
        const std::uint64_t* sum = sums.data() + static_cast<std::size_t>(c) * dimension_;
        for (int i = 0; i < dimension_; ++i) {
            // The mean is rounded down: bytes 10 and 11 sum to 21 and give 10. It is stored even
            // when the move is within tolerance; tolerance only decides whether another round
            // follows.
            const int mean = static_cast<int>(sum[i] / static_cast<std::uint64_t>(taken[c]));
            if (std::abs(mean - int{centre[i]}) > tolerance) changed = true;
            centre[i] = static_cast<std::uint8_t>(mean);
        }
    }
    return changed;
}

// Closes the gap by moving the later centres down one place; for the last centre the tail is 0 and
// nothing moves. Radii and counts are not shifted because Finish computes them afresh, and
// assignments_ must be renumbered by the caller. Only valid for a free index, since freeCount_
// drops too.
void Clustering::RemoveCentre(int index) {
    const std::int64_t tail = centreCount_ - 1 - index;
    std::memmove(centres_ + std::int64_t{index} * dimension_, centres_ + std::int64_t{index + 1} * dimension_,
                 tail * dimension_);
    if (maxima_) std::memmove(maxima_ + index, maxima_ + index + 1, tail * sizeof(int));
    --centreCount_;
    --freeCount_;
}

// Fixed centres are the caller's and are never removed: only a free centre j
// is merged into an earlier centre i.
void Clustering::MergeClose(int radius) {
    // Scales the per-byte radius to a squared distance over the whole vector: radius 3 with 3
    // bytes gives 9 x 3 = 27. Centres at exactly the limit stay apart.
    const std::uint64_t limit = std::uint64_t(radius) * std::uint64_t(radius) * std::uint64_t(dimension_);
    for (int i = 0; i < centreCount_; ++i) {
        int j = std::max(i + 1, fixedCount_);
        while (j < centreCount_) {
            // Tested before each merge, so at least two free centres survive even when they are
            // identical.
            if (freeCount_ <= 2) return;
            if (Distance(Centre(i), Centre(j)) >= limit) {
                ++j;
                continue;
            }
            // A fixed centre absorbs a free one without moving. Two free centres meet at their
            // plain midpoint, whatever their sample counts, and the following comparisons use the
            // moved centre.
            if (i >= fixedCount_) {
                std::uint8_t* kept = centres_ + std::int64_t{i} * dimension_;
                const std::uint8_t* gone = Centre(j);
                for (int b = 0; b < dimension_; ++b) kept[b] = static_cast<std::uint8_t>((kept[b] + gone[b]) / 2);
            }
            // Samples of j go to i, and higher numbers drop by one to match the shift in
            // RemoveCentre. With j = 4, a 4 becomes i and a 5 becomes 4.
            for (int s = 0; s < sampleCount_; ++s) {
                if (assignments_[s] == j) assignments_[s] = static_cast<std::uint8_t>(i);
                else if (assignments_[s] > j) --assignments_[s];
            }
            // j is not advanced, because the next centre has just moved into its place.
            RemoveCentre(j);
        }
    }
}

// Carries everything stored per centre along with it. assignments_ keeps the old numbers, so
// counts must be taken before any swap.
void Clustering::SwapCentres(int a, int b) {
    std::uint8_t* ca = centres_ + std::int64_t{a} * dimension_;
    std::uint8_t* cb = centres_ + std::int64_t{b} * dimension_;
    std::swap_ranges(ca, ca + dimension_, cb);
    std::swap(counts_[a], counts_[b]);
    std::swap(radii_[a], radii_[b]);
    if (maxima_) std::swap(maxima_[a], maxima_[b]);
}

void Clustering::Finish() {
    for (int c = 0; c < centreCount_; ++c) {
        unsigned smallest = UINT_MAX;
        int nearest = -1;
        for (int o = 0; o < centreCount_; ++o) {
            if (o == c) continue;
            const unsigned d = Distance(Centre(c), Centre(o));
            if (d < smallest) {
                smallest = d;
                nearest = o;
            }
        }
        // The radius is a share of the squared distance to the nearest other centre: a tenth for a
        // fixed centre, nine tenths for a free one beside a fixed one, half between free ones.
        // Free centres 100 and 120 in one dimension get 400 / 2 = 200. A duplicate gets 0 and
        // stops a scan only on an exact match.
        const std::uint64_t m = nearest < 0 ? 0 : smallest;
        if (c < fixedCount_) radii_[c] = static_cast<int>(m / 10);
        else if (nearest < fixedCount_) radii_[c] = static_cast<int>(m * 9 / 10);
        else radii_[c] = static_cast<int>(m / 2);
    }
    std::fill(counts_, counts_ + centreCount_, 0);
    for (int s = 0; s < sampleCount_; ++s)
        if (assignments_[s] < centreCount_) ++counts_[assignments_[s]];
    // Bubble sort over the free centres alone, so fixed indexes hold. Equal counts are not
    // swapped, which keeps their order and lets the loop end. Lookups then meet the most used free
    // centres first.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int j = fixedCount_; j + 1 < centreCount_; ++j) {
            if (counts_[j + 1] > counts_[j]) {
                SwapCentres(j, j + 1);
                swapped = true;
            }
        }
    }
}

int Clustering::Exe(int iterations, int mergeRadius, int tolerance) {
    if (!samples_ || !centres_ || !assignments_) {
        canvora::support::DebugMessage("Commit Error / Clustering::Exe");
        return 0;
    }
    // Missing seeds repeat the first ones.
    const int seeds = std::max(seedCount_, 1);
    // With 2 seeds and 5 free centres, places 2, 3 and 4 receive seeds 0, 1 and 0.
    for (int i = seeds; i < freeCount_; ++i)
        std::memcpy(centres_ + std::int64_t{fixedCount_ + i} * dimension_, Centre(fixedCount_ + i % seeds),
                    dimension_);
    int result = std::max(iterations, 0);
    for (int e = 0; e < iterations; ++e) {
        if (!Iterate(tolerance)) {
            // Rounds count from 0, so settling in the first one returns 0.
            result = e;
            break;
        }
    }
    // Merging comes first because it moves and renumbers centres, while Finish derives radii and
    // counts from the final set.
    if (mergeRadius > 0) MergeClose(mergeRadius);
    Finish();
    return result;
}

int Clustering::NearestAmong(const std::uint8_t* vector, int limit, unsigned* distance) const {
    int best = 0;
    unsigned bestDistance = UINT_MAX;
    if (vector && centres_) {
        for (int j = 0; j < limit; ++j) {
            const unsigned d = Distance(vector, Centre(j));
            if (d < bestDistance) {
                best = j;
                bestDistance = d;
                // The radius is tested only for a centre that beats the best so far. The stop can
                // return a centre that is not the nearest: with 100 and 120 at radius 200, the
                // value 112 stops at 100 (distance 144) although 120 is at 64.
                if (d <= static_cast<unsigned>(radii_[j])) break;
            }
        }
    }
    if (distance) *distance = bestDistance;
    return best;
}

int Clustering::Nearest(const std::uint8_t* vector, unsigned* distance, double* ratio) const {
    unsigned d = 0;
    const int best = NearestAmong(vector, centreCount_, &d);
    if (distance) *distance = d;
    // ratio is left untouched when no maxima are kept, as after Load, so the caller should preset
    // it.
    if (ratio && maxima_ && best < centreCount_) *ratio = double(d) / double(maxima_[best]);
    return best;
}

int Clustering::NearestValid(const std::uint8_t* vector, int allowed) const {
    if (centreCount_ == 0) return 0;
    // K = 3 and allowed = 171 give 513 / 256 = 2 centres. The early return above is needed because
    // clamp requires its lower bound not to exceed the upper.
    const std::int64_t n = std::clamp<std::int64_t>(std::int64_t{allowed} * centreCount_ / 256, 1, centreCount_);
    return NearestAmong(vector, static_cast<int>(n), nullptr);
}

int Clustering::Save(std::uint8_t* buffer, std::int64_t length) const {
    if (!buffer || length < SavedBytes() || !centres_) {
        canvora::support::DebugMessage("out of buffer / save Clustering");
        return 0;
    }
    support::WriteWord32(buffer, dimension_);
    support::WriteWord32(buffer + 4, centreCount_);
    const std::int64_t centreBytes = std::int64_t{centreCount_} * dimension_;
    // Three bytes and 4 centres make 8 + 12 + 16 = 36 bytes: header, centres, radii. The split
    // into fixed and free is not stored, so FixedCount is 0 after Load.
    std::memcpy(buffer + 8, centres_, centreBytes);
    for (int j = 0; j < centreCount_; ++j) support::WriteWord32(buffer + 8 + centreBytes + 4 * j, radii_[j]);
    return 1;
}

int Clustering::Load(const std::uint8_t* buffer, std::int64_t length) {
    if (!buffer || length < 8) {
        canvora::support::DebugMessage("out of buffer / load Clustering");
        return 0;
    }
    const int dimension = support::ReadWord32(buffer);
    const int count = support::ReadWord32(buffer + 4);
    if (dimension < 1 || dimension > kMaxDimension || count < 2 || count > kMaxCentres ||
        RecordBytes(dimension, count) > length) {
        canvora::support::DebugMessage("bad record / load Clustering");
        return 0;
    }
    // Nothing is released until the header has passed its checks, so a refused record leaves the
    // old centres usable.
    EmptyStores();
    dimension_ = dimension;
    centreCount_ = count;
    centres_ = AllocateView<std::uint8_t>(centreStore_, std::int64_t{count} * dimension);
    radii_ = AllocateView<int>(radiusStore_, count);
    counts_ = AllocateView<int>(countStore_, count);
    const std::int64_t centreBytes = std::int64_t{count} * dimension;
    std::memcpy(centres_, buffer + 8, centreBytes);
    // NearestAmong compares radii as unsigned; a negative one would turn into a huge value and
    // stop the scan at that centre.
    for (int j = 0; j < count; ++j) radii_[j] = std::max(0, support::ReadWord32(buffer + 8 + centreBytes + 4 * j));
    return 1;
}

}  // namespace canvora::engine
