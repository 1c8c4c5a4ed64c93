/*
 * Filters the front canvas into the back canvas row by row, steering each pixel by its focus value
 * and its distance from a blurred reference. Apply first rebuilds that reference in the analysis's
 * working copy, then sets up the row samplers, the optional walk and the divider table shared by
 * the rows. Within a row the walk comes first and rewrites a whole integer row of colours; the
 * pull, the push and the hue step then run pixel by pixel on its results.
 */
#include "engine2/filters/filter_pass.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/color/color_models.h"
#include "engine2/analysis/abstract.h"
#include "engine2/analysis/canvas_row_sampler.h"
#include "engine/planes/image_plane.h"
#include "engine2/filters/least_variance_walk.h"
#include "engine2/filters/painter_filters.h"
#include "imaging/scale/fast_divider.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

using canvora::imaging::ColorHcl;

bool Fits(const Image* image, int width, int height, int bits) {
    return image && image->valid && image->width == width && image->height == height &&
           image->bitsPerPixel == bits;
}

// v pushed by curve[|d|] x e / 256 in the direction of d (down for d = 0),
// kept in 0..255.
inline int Push(int v, int d, const ByteCurve& curve, int e) {
    // With v = 200, d = 30, curve[30] = 64 and e = 128 the push is 64 x 128 / 256 = 32, giving
    // 232. d must stay within -255..255 to index the curve, and e must not be negative, as each
    // direction is clamped at one end only.
    return d > 0 ? std::min(255, v + curve[d] * e / 256) : std::max(0, v - curve[-d] * e / 256);
}

// The struct carries HSV here: chroma holds the saturation and lightness the value. Arguments go
// red first, while pixels are stored blue first.
ColorHcl Hsv(int r, int g, int b) {
    ColorHcl c{r, g, b, 0, 0, 0};
    engine::RgbToHsv(&c);
    return c;
}

// The reference changes slowly from pixel to pixel (a blurred picture
// enlarged): its HSV is converted again only when it changed.
class LastHsv {
public:
    // The result refers to the cached member, so a later call with another colour changes it.
    const ColorHcl& Of(const int* bgr) {
        if (bgr[0] != hsv_.blue || bgr[1] != hsv_.green || bgr[2] != hsv_.red) hsv_ = Hsv(bgr[2], bgr[1], bgr[0]);
        return hsv_;
    }

private:
    // Starts as a converted black, so the first comparison needs no separate "empty" flag.
    ColorHcl hsv_ = Hsv(0, 0, 0);
};

}  // namespace

FilterPass::FilterPass(PaintContext* context) : context_(context) {
    if (!context || !context->canvasA || !context->abstract)
        support::RaiseFailure(support::kBadParameters);
    // The size comes from canvasA, so its own check below tests just validity and depth; the other
    // two must match that size as well.
    width_ = context->canvasA->width;
    height_ = context->canvasA->height;
    if (!Fits(context->canvasA, width_, height_, 24) || !Fits(context->canvasB, width_, height_, 24) ||
        !Fits(context->focusPlane, width_, height_, 8))
        support::RaiseFailure(support::kBadParameters);
}

void FilterPass::Apply(const FilterPassParams& params) {
    Abstract& analysis = *context_->abstract;
    // Copied afresh on every call, so blur rounds do not pile up. A spot of 0 must skip the blur,
    // which returns 0 for fewer than one pass and would raise the failure.
    Image* reference = analysis.WorkingCopy();
    // Both are refused only for pictures the analysis never makes.
    if (!IMAGE_CopyRect(reference, analysis.AnalysisImage(), nullptr, nullptr) ||
        (params.spot > 0 && !IMAGE_Blur(reference, std::min(params.spot, kMaxSpot), nullptr)))
        support::RaiseFailure(support::kUnknownFailure);

    const ImagePlane source = PlaneOf(context_->Front());
    const ImagePlane target = PlaneOf(context_->Back());
    const ImagePlane focus = PlaneOf(context_->focusPlane);
    CanvasRowSampler referenceRows(PlaneOf(reference), width_, height_);
    const bool sharpens = std::any_of(params.sharp.begin(), params.sharp.end(), [](int k) { return k > 0; });
    std::optional<CanvasRowSampler> edgeRows;
    // Without a positive sharp value the edge map is never requested, and the null edgeRow is
    // never indexed because e is then 0.
    if (sharpens) edgeRows.emplace(PlaneOf(analysis.EdgeMap()), width_, height_);
    // No focus lies above 255: then no pixel walks and the walk is not prepared.
    std::optional<LeastVarianceWalk> walk;
    if (params.emsMinFocus < 255)
        walk.emplace(source, params.emsLength, params.emsNumVec, params.emsProtect,
                     params.emsContrast ? params.emsContrast->data() : nullptr);
    // The pull's weight divides by the pixel's smooth value: one divider per value.
    std::array<FastDivider, 256> bySmooth;
    // Entry 0 is left alone: the pull runs only for smooth > 0.
    for (int v = 1; v < 256; ++v) bySmooth[v] = FastDivider(static_cast<std::uint64_t>(v));
    std::vector<int> colours(static_cast<std::size_t>(3) * width_);
    std::vector<std::uint8_t> walks(static_cast<std::size_t>(width_));

    LastHsv referenceHsv;
    for (int y = 0; y < height_; ++y) {
        referenceRows.LoadRow(y);
        if (edgeRows) edgeRows->LoadRow(y);
        const std::uint8_t* in = source.Row(y);
        std::uint8_t* out = target.Row(y);
        const std::uint8_t* focusRow = focus.Row(y);
        const int* refRow = referenceRows.Row();
        const int* edgeRow = edgeRows ? edgeRows->Row() : nullptr;

        // The pixels in focus that stand out from the reference walk.
        for (int i = 0; i < 3 * width_; ++i) colours[i] = in[i];
        // Flags compare the unwalked colours with the reference; unflagged pixels keep their
        // source values in the row.
        if (walk) {
            bool any = false;
            for (int x = 0; x < width_; ++x) {
                const int* col = &colours[3 * x];
                const int* ref = refRow + 3 * x;
                walks[x] = focusRow[x] > params.emsMinFocus &&
                           std::abs(col[0] - ref[0]) + std::abs(col[1] - ref[1]) + std::abs(col[2] - ref[2]) >=
                               params.emsMinDiff;
                any = any || walks[x];
            }
            if (any) walk->ApplyRow(y, walks.data(), colours.data());
        }

        for (int x = 0; x < width_; ++x) {
            const int t = focusRow[x];
            const int smooth = params.smooth[t];
            const int sharp = params.sharp[t];
            // Worked on in registers: the row holds the walk's results.
            int col[3] = {colours[3 * x], colours[3 * x + 1], colours[3 * x + 2]};  // B, G, R
            const int* ref = refRow + 3 * x;

            // Taken after the walk but before the pull, so the RGB push below still uses the full
            // difference.
            const int d[3] = {col[0] - ref[0], col[1] - ref[1], col[2] - ref[2]};
            if (smooth > 0) {
                for (int c = 0; c < 3; ++c) {
                    // Full pull up to a difference of smooth, fading to none at twice that. For
                    // smooth = 10, colour 115 and reference 100, share is 5 x 256 = 1280 and w is
                    // 128, so the colour moves by -7 to 108. Skipping shares of 0 or less also
                    // keeps negatives out of the unsigned division.
                    const int share = (2 * smooth - std::abs(d[c])) * 256;
                    if (share <= 0) continue;
                    const int w = static_cast<int>(bySmooth[smooth].Divide(static_cast<std::uint64_t>(share)));
                    if (w > 0) col[c] += (ref[c] - col[c]) * std::min(w, 256) / 256;
                }
            }
            const int e = sharp > 0 ? params.edgeDetect[edgeRow[x]] * sharp / 256 : 0;

            if (!params.useHsv) {
                if (e > 0)
                    for (int c = 0; c < 3; ++c) col[c] = Push(col[c], d[c], params.edgeCurve, e);
                if (params.hueStep) {
                    ColorHcl hsv = Hsv(col[2], col[1], col[0]);
                    const ColorHcl& refHsv = referenceHsv.Of(ref);
                    if (hsv.chroma < refHsv.chroma) hsv.hue = refHsv.hue;
                    engine::HsvToRgb(&hsv);
                    col[0] = hsv.blue, col[1] = hsv.green, col[2] = hsv.red;
                }
            } else {
                ColorHcl hsv = Hsv(col[2], col[1], col[0]);
                const ColorHcl& refHsv = referenceHsv.Of(ref);
                // Unlike the RGB push, this difference is measured after the pull.
                if (e > 0) hsv.lightness = Push(hsv.lightness, hsv.lightness - refHsv.lightness, params.edgeCurve, e);
                if (params.hueStep && hsv.chroma < refHsv.chroma) hsv.hue = refHsv.hue;
                engine::HsvToRgb(&hsv);
                col[0] = hsv.blue, col[1] = hsv.green, col[2] = hsv.red;
            }

            out[3 * x] = static_cast<std::uint8_t>(col[0]);
            out[3 * x + 1] = static_cast<std::uint8_t>(col[1]);
            out[3 * x + 2] = static_cast<std::uint8_t>(col[2]);
        }
        // Leaves without raising a failure, so the caller cannot tell a cancelled pass from a
        // complete one by the return.
        if (context_->Cancelled()) break;
    }
}

}  // namespace canvora::engine2
