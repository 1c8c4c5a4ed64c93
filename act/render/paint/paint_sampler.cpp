/*
 * Turns a paint record into a colour for each pixel. Prepare decodes the record once, fills the
 * members its kind uses and notes in draws_ whether there is anything to draw; Sample then
 * switches on the same kind and mostly looks values up. Members of other kinds may still hold an
 * earlier record's values, but kind_ keeps Sample from reading them.
 */
#include "act/render/paint/paint_sampler.h"

namespace canvora::act {

void PaintSampler::Prepare(const ActPaint& paint, int paintMode, const ActShape& shape, const ShapeFrame& frame) {
    kind_ = paint.kind;
    paintMode_ = paintMode;
    draws_ = PrepareKind(paint, shape, frame);
}

bool PaintSampler::PrepareKind(const ActPaint& paint, const ActShape& shape, const ShapeFrame& frame) {
    const std::size_t size = paint.data.size();
    switch (paint.kind) {
    case kPassThrough:
        return true;
    case kFlat: {
        if (size < kFlatBytes) return false;
        const ActFlatPaint flat = DecodeFlat(paint.data);
        flat_ = {flat.red, flat.green, flat.blue, flat.alpha};
        return true;
    }
    case kLinearGradient:
    case kRadialGradient:
    case kEdgeRamp: {
        if (size < kGradientBytes) return false;
        const ActGradient gradient = DecodeGradient(paint.data);
        // A count below 1 is refused here, so Sample reports that nothing is drawn instead of
        // painting the ramp's transparent black.
        if (gradient.stopCount < 1) return false;
        // The edge ramp keeps this fixed length; the two gradients replace it with one sized from
        // the shape.
        int length = kEdgeRampLength;
        if (paint.kind != kEdgeRamp) {
            const GradientFrame at = MeasureGradientFrame(shape, frame.placement, frame.view, frame.bounds,
                                                          frame.shift, frame.targetHeight);
            if (paint.kind == kLinearGradient) {
                linear_ = LinearGradient::Place(gradient, at);
                length = linear_.length;
            } else {
                radial_ = RadialGradient::Place(gradient, at);
                length = radial_.length;
            }
        }
        // A gradient of no length still gets its ramp (one entry, the first
        // colour), never the previous record's.
        ramp_.Build(gradient, length);
        if (paint.kind == kLinearGradient) {
            // One entry for each value linear_.Index can return, 0 to length. With a length of
            // 200, entry 100 holds 25500 / 200 = 127.
            heightTerms_.resize(static_cast<std::size_t>(linear_.length) + 1);
            for (int g = 0; g <= linear_.length; ++g)
                heightTerms_[static_cast<std::size_t>(g)] = ramp_.Length() > 0 ? g * 255 / ramp_.Length() : 0;
        }
        return true;
    }
    case kRandomPick:
        // The size test comes first, so data that is too short is never decoded.
        return size >= kRandomPickBytes && pick_.Prepare(DecodeRandomPick(paint.data));
    case kBitmap:
        return bitmap_.Prepare(paint.data, ShapeMatrix::Combine(frame.placement, frame.view), frame.shift,
                               frame.targetHeight);
    default:
        return false;
    }
}

void PaintSampler::Put(const RampColour& colour, PaintedPixel& out) const {
    out.red = colour.red;
    out.green = colour.green;
    out.blue = colour.blue;
    out.alpha = colour.alpha;
}

bool PaintSampler::Sample(int x, int storedRow, int edgeCount, std::int64_t relativeSum, PaintedPixel& inout) {
    // Cleared before the switch, because only the linear gradient sets it afterwards.
    inout.heightTerm = 0;
    if (!draws_) {
        // This wipes the running colour the caller passed in as well.
        inout = {};
        return false;
    }
    switch (kind_) {
    case kPassThrough:
        break;
    case kFlat:
        Put(flat_, inout);
        break;
    case kLinearGradient: {
        const int g = linear_.Index(x, storedRow);
        Put(ramp_.At(g), inout);
        inout.heightTerm = heightTerms_[static_cast<std::size_t>(g)];
        break;
    }
    case kRadialGradient:
        Put(ramp_.At(radial_.Index(x, storedRow)), inout);
        break;
    case kEdgeRamp:
        Put(ramp_.At(EdgeRampIndex(edgeCount, relativeSum, ramp_.Length(), paintMode_)), inout);
        break;
    case kRandomPick:
        // Each call takes the next draw, so the pattern depends on the order in which the caller
        // visits the pixels.
        Put(pick_.Next(), inout);
        break;
    case kBitmap:
        Put(bitmap_.At(x, storedRow), inout);
        break;
    }
    return true;
}

// Also false for an edge ramp whose data was refused.
bool PaintSampler::NeedsEdgeDistance() const { return draws_ && kind_ == kEdgeRamp; }

}  // namespace canvora::act
