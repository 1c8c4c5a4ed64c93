// The frame whose colours run around a picture while it is painted: eight
// strips per side, each a triangle wave between two colours shifted by an
// eighth of its length, shown one after the other. Pixels are 0xffRRGGBB, so
// a window draws a strip as a one-row or one-column picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "imaging/scale/image_rect.h"

namespace canvora::host {

struct FrameColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

class HighlightFrame {
public:
    // A frame of the given thickness around rect (rect's own coordinates).
    // A rectangle not at least 2 + thickness pixels wide and high has no
    // frame (false; nothing is drawn) instead of dividing by its half-length.
    bool Build(ImageRect rect, int thickness, FrameColour first, FrameColour second);
    bool IsBuilt() const { return built_; }
    // The next of the eight phases.
    void Step() { phase_ = (phase_ + 1) % 8; }
    int Phase() const { return phase_; }

    ImageRect TopRect() const { return top_; }
    ImageRect BottomRect() const { return bottom_; }
    ImageRect LeftRect() const { return left_; }
    ImageRect RightRect() const { return right_; }
    // The strips the four rectangles show in this phase, stretched over them.
    const std::vector<std::uint32_t>& TopStrip() const { return horizontal_[phase_]; }
    const std::vector<std::uint32_t>& BottomStrip() const { return horizontal_[7 - phase_]; }
    const std::vector<std::uint32_t>& LeftStrip() const { return vertical_[phase_]; }
    const std::vector<std::uint32_t>& RightStrip() const { return vertical_[7 - phase_]; }

private:
    bool built_ = false;
    int phase_ = 0;
    ImageRect top_{}, bottom_{}, left_{}, right_{};
    std::array<std::vector<std::uint32_t>, 8> horizontal_;
    std::array<std::vector<std::uint32_t>, 8> vertical_;
};

// Pixel x of strip k (0..7) of a strip of length n (n of 2 or more).
std::uint32_t HighlightStripPixel(int x, int k, int n, FrameColour first, FrameColour second);

}  // namespace canvora::host
