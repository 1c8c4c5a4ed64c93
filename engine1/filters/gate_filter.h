// The whole-image filters that condition the canvas before it is painted:
// noise reduction, an edge-keeping smoothing, sharpening, a tone-limited
// windowed mean and a hue smoothing. A step makes one GateFilter over the
// painter's two 24-bit images (the canvas and the work image, of one size),
// runs a few passes that move the picture between them, and drops it.
//
// Direction: a two-image pass reads the canvas and writes the work image when
// toWork is true, and the other way round otherwise. An in-place pass works
// on the canvas when onCanvas is true, else on the work image.
// Rows are stored rows (the row before a row is the one below it on screen);
// pixels are B, G, R bytes; arithmetic is integer, truncating.
#pragma once

#include <cstdint>

class Image;

namespace canvora::engine1 {

class GateFilter {
public:
    // Valid when both images are valid 24-bit images of one size, at least
    // 3 x 3; every pass of an invalid filter does nothing (and returns 0).
    GateFilter(Image* canvas, Image* work);

    bool Valid() const { return valid_; }

    // Copies the one-pixel frame, then moves every inner byte away from the
    // mean of its eight neighbours by (v - mean) >> (8 - strength)
    // (strength 1..8; 0 sharpens as 1), clamped. 1 when done.
    int Sharpen(int strength, bool toWork);
    // Copies the first and last stored rows and the first and last pixel of
    // every row from the source to the destination.
    void CopyBorder(bool toWork);
    // Smooths the canvas until its measured noise (mean squared difference to
    // three neighbours on a grid of about 100 x 100 samples) is below
    // threshold, at most five passes. 1 when at least one pass ran.
    int Denoise(std::uint32_t threshold);
    // One in-place pass: each byte becomes (c + (sum of its 8 neighbours >> 3)) >> 1.
    // Neighbours in the row before are read as already smoothed, the others
    // as they were; outside the picture the nearest edge pixel stands in.
    void Smooth(bool onCanvas);
    // For every inner pixel the mean of its more alike horizontal neighbour
    // (ties: left) and its more alike vertical one (ties: the row after),
    // never the pixel itself; the frame repeats the destination's inner edge.
    // 1 when done.
    int EdgeSmooth(bool toWork);
    // Per channel the mean of the pixels within length (a square window,
    // clipped at the picture's edge, the centre counted twice) whose tone
    // after a mild S-curve is within 2cd (red), cd (green) or 4cd (blue) of
    // the pixel's own. Length 0 or a negative cd copies.
    void RangeSmooth(int length, int cd, bool toWork);
    // Gives each pixel the hue of a copy blurred by shrinking it scale times
    // (at least 2, never below 4 x 4 pixels) and enlarging it again, keeping
    // its own lightness and chroma; greys and pixels whose hue does not change
    // are left as they are. Raises -1 when the copies cannot be had.
    void HueSmooth(int scale, bool onCanvas);

    // Every inner pixel moves toward the mean of its eight neighbours by
    // (weights[r] + 1) / 256, r the largest channel range among them; the
    // one-pixel frame is copied.
    void AdaptiveSmooth(const std::uint8_t* weights, bool toWork);
    // Each pixel off the three-pixel frame takes the channel means of the
    // least varying of four seven-pixel wedges (towards +x, +y, -x, -y, with
    // the pixel itself; ties: the lower wedge); the frame is copied.
    // DirectionalSmooth keeps the wedge's number in the lowest bits of blue
    // (bit 0) and red (bit 1). 1 when done.
    int DirectionalSmooth(bool toWork);
    int MinVarianceSmooth(bool toWork);
    // Every inner byte becomes (v + mean of its eight neighbours) / 2; the
    // frame is copied.
    void Mean8(bool toWork);
    // Every inner byte between the neighbours' mean a (blend 0) and the
    // value sharpened by sharpen[|v - a|] (blend 255), blend taken through
    // blendTable from plane (8 bits, the canvas size); the frame is copied.
    void SharpBlend(const Image* plane, const std::uint8_t* blendTable, const std::uint8_t* sharpen, bool toWork);

    // Zolan's soft focus. The source blurred twice by ShrinkBlur, G by
    // shrinkG (never below 4 pixels a side) and H by shrinkH (never below 8);
    // per pixel, with v its plane value, mix = G + (H - G) * mix[v] / 256 and
    // the pixel takes mix + (mix at the point moved distance[v] / 256 of the
    // way toward the centre - mix) * balance[v] / 256. The source itself does
    // not enter the result. plane: 8 bits, the canvas size (else nothing
    // happens). Raises -1 when the blurs cannot be had.
    void MultiBlur(const Image* plane, int shrinkG, int shrinkH, const std::uint8_t* mix, const std::uint8_t* distance,
                   const std::uint8_t* balance, bool toWork);
    // Every pixel whose weight d = weights[plane value] is not 0 moves toward
    // the source by d / 255; the others stay.
    void MaskedBlend(const Image* plane, const std::uint8_t* weights, bool toWork);

private:
    int WedgeSmooth(bool toWork, bool markWedge);
    Image* Source(bool toWork) const { return toWork ? canvas_ : work_; }
    Image* Destination(bool toWork) const { return toWork ? work_ : canvas_; }
    std::uint64_t MeasureNoise() const;

    bool valid_ = false;
    Image* canvas_;
    Image* work_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace canvora::engine1
