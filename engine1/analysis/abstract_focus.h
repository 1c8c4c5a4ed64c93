// The focus analysis of the profile painters: it works on a thumbnail of the
// analysis picture (at most 200 pixels a side), labels it with its own
// palette (up to 64 quantized colours and a fixed ring of greys and hues),
// values the label regions from the border inward as FocusMap does, finds
// the focus points the Form step zooms toward, adds the user's focus points,
// smooths and shapes the result and enlarges it into the canvas's focus plane.
//
// Usual order: construct, MakeFocus, SearchFocusPoint, User (with user
// points), Smooth, Correct, CopyIntoRealFocus.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine1/quantizer/low_color.h"

class Image;
struct FocusSpot;

namespace canvora::engine1 {

// The focus points a search found, in canvas pixels (stored rows), with
// their strength.
struct FocusPoints {
    static constexpr int kCapacity = 256;
    int count = 0;
    std::array<int, kCapacity> x{};
    std::array<int, kCapacity> y{};
    std::array<std::uint8_t, kCapacity> level{};
};

class AbstractFocus {
public:
    static constexpr int kThumbnailSide = 200;
    static constexpr int kLeastThumbnailSide = 16;
    static constexpr int kMaxColors = 255;
    static constexpr int kQuantizedColors = 64;

    // canvas: the 24-bit picture being painted; focusPlane: its 8-bit focus
    // plane; analysis: the host's analysis picture (24-bit), or null, in which
    // case the thumbnail is made from the canvas, as the hosts make the
    // analysis picture of a skill-1 painter. Raises -1 when memory fails and
    // -2 for a canvas or plane that is not a valid image of those depths.
    AbstractFocus(Image* canvas, Image* focusPlane, const Image* analysis);
    ~AbstractFocus();
    AbstractFocus(const AbstractFocus&) = delete;
    AbstractFocus& operator=(const AbstractFocus&) = delete;

    // BuildLabels, then the region values spread over low..high (no curve).
    // 1, or 0 when the values cannot be spread (an empty range, or all in
    // one level): the thumbnail focus is then 0 everywhere.
    int MakeFocus(int low, int high);
    // Labels every thumbnail pixel with the nearest palette entry.
    void BuildLabels();
    // The focus points: with user points their centres at level 255;
    // otherwise the peaks of a grid x grid raster of the thumbnail focus.
    // 1, or 0 for a null record, maxPoints or grid below 1.
    int SearchFocusPoint(FocusPoints* points, int maxPoints, int grid, int minFocus, int minLevel, int bottom,
                         const FocusSpot* spots, int spotCount) const;
    // Raises the thumbnail focus inside the user ellipses (canvas
    // coordinates), at most to cap. 1.
    int User(const FocusSpot* spots, int count, int cap);
    // Blurs the thumbnail focus by shrinking it factor times (at least 8 x 8)
    // and enlarging it into target (null: back into the thumbnail focus).
    // A factor below 1 does nothing.
    void Smooth(int factor, Image* target = nullptr);
    // Maps every thumbnail focus value through table.
    void Correct(const std::uint8_t* table);
    // Adds amount * table[256 r] / 255 inside the inscribed ellipse, r the
    // normalised radius from the thumbnail's centre.
    void Ellipse(const std::uint8_t* table, int amount);
    // Enlarges the thumbnail focus into the canvas's focus plane. 1 when drawn.
    int CopyIntoRealFocus();

    int ThumbnailWidth() const { return width_; }
    int ThumbnailHeight() const { return height_; }
    Image* Thumbnail() const { return thumbnail_.get(); }
    Image* LabelPlane() const { return labels_.get(); }
    Image* ThumbnailFocus() const { return focus_.get(); }
    int PaletteCount() const { return count_; }
    const LowColor* Palette() const { return palette_.data(); }
    int Distance(int a, int b) const { return distance_[static_cast<std::size_t>(a) * 256 + static_cast<std::size_t>(b)]; }

private:
    // Appends the colour of hue, saturation and lightness unless its red,
    // green and blue are already in the palette or the palette is full.
    void AddColor(int hue, int saturation, int lightness);

    Image* canvas_;
    Image* focusPlane_;
    int canvasWidth_;
    int canvasHeight_;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Image> thumbnail_;
    std::unique_ptr<Image> labels_;
    std::unique_ptr<Image> focus_;
    int count_ = 0;
    std::array<LowColor, kMaxColors> palette_{};
    std::array<std::uint8_t, kMaxColors * 256> distance_{};
};

}  // namespace canvora::engine1
