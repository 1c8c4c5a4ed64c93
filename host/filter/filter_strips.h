// The editor's picture read and written in strips of rows. The prepare call
// plans the strips; a start reads the filter rectangle strip by strip into
// the context picture (upright: the rectangle's top row is the picture's
// top row) and, after a painting, writes it back the same way.
#pragma once

#include <cstdint>
#include <memory>

#include "host/core/image_link.h"
#include "host/filter/filter_record.h"

namespace canvora::host::filter {

// Rows per strip are a signed 16-bit field.
inline constexpr int kMostRowsPerStrip = 32767;

struct StripPlan {
    int rowsPerStrip;
    std::int32_t maxSpace;  // the space main says it uses
    bool operator==(const StripPlan&) const = default;
};

// From the stored rows per strip: while rows x strip row bytes (width x
// (2 x planes + 1)) stays below a tenth of the editor's space and below the
// height, 10 rows more; then at most the height, and 1..32767.
StripPlan PlanStrips(int storedRows, std::int64_t width, std::int64_t height, int planes, std::int32_t maxSpace);

// The picture of a filter call as a context reads and writes it. The
// record's planes must be 3 or more (4 or more with a transparency plane).
class FilterImageLink : public ImageLink {
public:
    FilterImageLink(FilterRecord& record, int rowsPerStrip, bool ignoreSelection);
    Sizes Measure() const override;
    // advanceState refusing a strip (or data that does not cover it) ends
    // the read with 0.
    int Load(Image& image, Image* alpha) override;
    // Pixels outside the selection (unless it is ignored) and fully
    // transparent ones keep their input; the others get the painting, and a
    // transparency plane the alpha read in. 0 when a strip was refused: the
    // editor then has only part of the painting.
    int Save(const Image& image, const Image* alpha) override;

private:
    FilterRecord& record_;
    int rows_;
    bool ignoreSelection_;
};

}  // namespace canvora::host::filter
