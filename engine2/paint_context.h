// The record of one skill-2 painting run, handed to every phase, pass and
// engine class of the run. It holds no operations of its own.
//
// Front/back: the front canvas holds the picture so far; a phase that writes
// a new picture reads the front, writes the other canvas, then flips front.
// Focus: 8-bit values 0 (background) .. 255 (subject); 200 and up is subject.
#pragma once

#include <cstdint>

#include "engine/frame/run_settings.h"

class Image;

namespace canvora::engine {
class ColorDistance;
}  // namespace canvora::engine

namespace canvora::engine2 {

class Abstract;
class ColorCorrector;

// One low colour of the picture.
struct LowColor {
    std::uint8_t red, green, blue;
    std::uint8_t hue;        // 0..251
    std::uint8_t chroma;
    std::uint8_t lightness;
    int pixelCount;
    int subjectCount;      // pixels of this colour with focus 200 or more
    int backgroundCount;   // pixels of this colour with focus below 200
};

inline constexpr int kMaxLowColors = 256;
inline constexpr int kMaxFocusPoints = 256;
inline constexpr int kTagSize = 256;
inline constexpr int kSubjectFocus = 200;

using engine::CancelRequested;

// The shared part (RunSettings: ImageID, cancel word, output and canvas
// sizes, diagonal, material record, sliders, user focus points) and skill 2's own.
struct PaintContext : engine::RunSettings {
    int Scale = 50;               // 0..100
    int baseStrokeSize = 0;
    int analysisWidth = 32;       // at least 32
    int analysisHeight = 32;
    Abstract* abstract = nullptr;
    engine::ColorDistance* colorDistance = nullptr;
    ColorCorrector* colorCorrector = nullptr;
    Image* analysisImage = nullptr;  // 24 bits, analysis size
    Image* canvasA = nullptr;        // 24 bits, canvas size
    Image* canvasB = nullptr;
    Image* focusPlane = nullptr;     // 8-bit image 1
    Image* regionMap = nullptr;      // 8-bit image 2: the region index map
    int front = 1;                   // 1: canvas A is the front canvas
    int paletteCount = 0;            // 0..256: the low colours in use
    LowColor palette[kMaxLowColors] = {};
    int focusCount = 0;              // focus points, analysis coordinates
    int focusX[kMaxFocusPoints] = {};
    int focusY[kMaxFocusPoints] = {};
    std::uint8_t focusStrength[kMaxFocusPoints] = {};
    int Material = 0;                // 0..19
    char tag[kTagSize] = {};         // the operation under way, for the warning box

    Image* Front() const { return front ? canvasA : canvasB; }
    Image* Back() const { return front ? canvasB : canvasA; }
    void Flip() { front = !front; }
    // Names the operation under way (cut to the tag's size).
    void SetTag(const char* name);
};

}  // namespace canvora::engine2
