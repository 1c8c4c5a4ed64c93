/*
 * Sums the colours under a shape by running the scan converter with a sink that reads the target
 * instead of painting it. The shape is placed by the view, scanned over the target's full size,
 * and each finished row adds its fully covered pixels to the sums.
 */
#include "act/render/target_average.h"

#include "act/render/edge_list.h"
#include "act/render/scan_converter.h"
#include "act/render/shape_outline.h"

namespace canvora::act {

namespace {

// Used for both the view and the scan settings; they must agree, or the shape would be scanned at
// the wrong size.
constexpr int kSampleShift = 1;

// Each finished pixel row arrives once, so each pixel is summed once and the
// target needs no mark of what was counted.
class SummingSink : public CoverageSink {
public:
    SummingSink(const Image& target, ColourSums& sums) : target_(target), sums_(sums) {}
    void ShadeRow(const CoverageRow& row) override {
        const std::uint8_t* pixels = target_.GetRow(row.storedRow);
        for (int x = row.left; x <= row.right; ++x) {
            // At shift 1 a subsample adds 64, so three give 192 and only all four reach the cap of
            // 255.
            if (row.coverage[x] != 255) continue;
            const std::uint8_t* pixel = pixels + 3 * x;
            sums_.blue += pixel[0];
            sums_.green += pixel[1];
            sums_.red += pixel[2];
            ++sums_.count;
        }
    }

private:
    const Image& target_;
    ColourSums& sums_;
};

}  // namespace

ColourSums SumTargetUnder(const ActShape& shape, int paintMode, const ViewRect& source,
                          const ViewRect& destination, const Image& target) {
    ColourSums sums;
    // Checked before any row is read, as the sink steps three bytes per pixel. The count is then
    // 0, so test it before dividing.
    if (!target.valid || target.bitsPerPixel != 24 || target.width < 1 || target.height < 1) return sums;
    EdgeList edges;
    AddShapeOutline(edges, shape, ViewTransform::ForRendering(source, destination, kSampleShift));
    ScanSettings settings;
    settings.width = target.width;
    settings.height = target.height;
    settings.shift = kSampleShift;
    settings.paintMode = paintMode;
    SummingSink sink(target, sums);
    ScanConverter converter;
    converter.Fill(edges, settings, sink);
    target.Release();
    return sums;
}

}  // namespace canvora::act
