// The records of an ACT picture's body, decoded from their byte layout.
// A record carries up to four blocks (shape, paint, layer, texture), each
// present when its flag bit is set, stored in that order. Block data whose
// meaning depends on a kind (paint data, layer data, texture data) is kept as
// the stored bytes; the typed views below decode it. Everything the reader
// does not interpret (reserved words, slots after a count, trailing bytes) is
// kept, so encoding a decoded record gives back its bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace canvora::act {

// Record flag bits.
inline constexpr std::uint16_t kHasShape = 1;
inline constexpr std::uint16_t kHasPaint = 2;
inline constexpr std::uint16_t kHasLayer = 4;
inline constexpr std::uint16_t kHasTexture = 8;
inline constexpr std::uint16_t kBlockFlags = kHasShape | kHasPaint | kHasLayer | kHasTexture;
inline constexpr std::uint16_t kMarked = 0x8000;  // picked in an editor

// Point types: (X >> 14) * 4 + (Y >> 14).
inline constexpr int kCornerPoint = 1;   // the outline passes through it
inline constexpr int kControlPoint = 3;  // control point of a smooth curve

// One outline point as stored: coordinates + 8192 in the low 14 bits, the
// type's high and low halves in the top two bits of X and Y.
struct ActPoint {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t w = 0;  // stroke half-width, stored width units

    int Type() const { return (x >> 14) * 4 + (y >> 14); }
    int X() const { return (x & 0x3FFF) - 8192; }
    int Y() const { return (y & 0x3FFF) - 8192; }
    // x, y in -8192..8191 and type 0..15.
    static ActPoint Make(int x, int y, int w, int type);
    bool operator==(const ActPoint&) const = default;
};

// A point as the outline walk asks for it (see ActShape::PointAt).
struct ActPathPoint {
    int type;
    int x;
    int y;
    int w;
};

inline constexpr int kShapeHeaderBytes = 44;
inline constexpr std::uint16_t kOpenShape = 1;  // shape flag: ends not joined, stroke only

struct ActShape {
    std::uint16_t reserved = 0;
    std::uint16_t flags = 0;
    // Box in masked point units (X & 0x3FFF), read by the gradient paints.
    std::int16_t boxLeft = 0;
    std::int16_t boxTop = 0;
    std::int16_t boxRight = 0;
    std::int16_t boxBottom = 0;
    float angle = 0;  // radians
    float shear = 0;
    float widthScale = 1;
    float scaleX = 1;
    float scaleY = 1;
    float translateX = 0;
    float translateY = 0;
    std::vector<std::vector<ActPoint>> subpaths;  // none empty
    std::vector<std::uint8_t> tail;               // point data after the last subpath

    bool IsOpen() const { return flags & kOpenShape; }
    // Bytes of point data: the subpaths and the tail.
    std::size_t PointDataBytes() const;
    // Point index of a subpath as the outline walk reads it: an open shape
    // clamps the index to the subpath and gives a clamped point type 0; a
    // closed one wraps it (Euclidean modulo, so -1 is the last point).
    ActPathPoint PointAt(int subpath, int index) const;
    // Sets the box to the masked points' extremes.
    void FitBox();
};

enum ActPaintMode : std::int16_t { kStrokeOnly = 1, kInteriorOnly = 2, kStrokeAndInterior = 3 };

enum ActPaintKind : std::int16_t {
    kPassThrough = 0,
    kFlat = 1,
    kLinearGradient = 10,
    kRadialGradient = 11,
    kEdgeRamp = 20,
    kRandomPick = 50,
    kBitmap = 100,
};

struct ActPaint {
    std::int16_t mode = kStrokeAndInterior;
    std::int16_t kind = kFlat;
    std::vector<std::uint8_t> data;
};

inline constexpr int kProfileFlat = 0;
inline constexpr int kProfileCustom = 1;
inline constexpr int kLastProfile = 6;

struct ActLayer {
    std::int16_t layer = 0;
    std::uint16_t reserved = 2;  // what writers have always put here
    std::int16_t profile = kProfileFlat;
    std::int16_t gloss = 0;
    std::vector<std::uint8_t> data;  // the custom curve for profile 1
};

struct ActTexture {
    std::uint32_t version = 1;  // any other version leaves the generators alone
    std::vector<std::uint8_t> data;
};

struct ActRecord {
    std::uint16_t flags = 0;  // block bits follow the blocks present when encoded
    std::optional<ActShape> shape;
    std::optional<ActPaint> paint;
    std::optional<ActLayer> layer;
    std::optional<ActTexture> texture;

    bool IsMarked() const { return flags & kMarked; }
    // Drawn only with both a shape and a paint.
    bool IsDrawn() const { return shape && paint; }
};

// ---- Typed views of kind-dependent data -----------------------------------

inline constexpr int kMaxStops = 16;

// Colour slots of gradients and random picks: one array per channel.
struct ActColourSlots {
    std::array<std::uint8_t, kMaxStops> red{};
    std::array<std::uint8_t, kMaxStops> green{};
    std::array<std::uint8_t, kMaxStops> blue{};
    std::array<std::uint8_t, kMaxStops> alpha{};

    // Copies slot i of other into slot i.
    void CopySlot(const ActColourSlots& other, int i);
};

struct ActFlatPaint {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
};
inline constexpr std::size_t kFlatBytes = 4;

// Linear (10), radial (11) and edge-distance (20) gradients.
struct ActGradient {
    std::int16_t stopCount = 2;
    // angle (units of 0.02453125 radian), then offsets x and y, and length
    // (linear) or radii x and y (radial), in percent of half the box diagonal.
    std::array<std::int16_t, 5> params{};
    std::array<std::uint8_t, kMaxStops> position{};
    ActColourSlots colours;
};
inline constexpr std::size_t kGradientBytes = 92;

struct ActRandomPickPaint {
    std::int16_t count = 1;
    std::int16_t seed = 0;
    std::array<std::uint8_t, 4> reserved{};
    ActColourSlots colours;
};
inline constexpr std::size_t kRandomPickBytes = 72;

struct ActBitmapPaint {
    std::int32_t unread = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // rectangle the bitmap covers
    std::vector<std::uint8_t> pixels;  // blue, green, red, alpha; bottom row first
};
inline constexpr std::size_t kBitmapHeadBytes = 28;

struct ActProfileCurve {
    std::int16_t count = 2;
    std::int16_t kind = 2;  // 2 cubic spline, anything else straight segments
    std::array<std::uint8_t, kMaxStops> x{};
    std::array<std::uint8_t, kMaxStops> y{};
};
inline constexpr std::size_t kProfileCurveBytes = 36;

inline constexpr int kTextureGenerators = 8;
struct ActTextureSetup {
    std::array<std::int32_t, kTextureGenerators> amount{};  // 0 or less: off
    std::array<std::int32_t, kTextureGenerators> seed{};
    std::array<std::int32_t, kTextureGenerators> falloff{};    // hundredths
    std::array<std::int32_t, kTextureGenerators> smoothing{};  // passes
    std::array<std::int32_t, kTextureGenerators> tile{};
};
inline constexpr std::size_t kTextureSetupBytes = 160;
// Limits that keep the renderer's integer texture arithmetic in range and its
// smoothing finite.
inline constexpr std::int32_t kMaxTextureAmount = 32767;
inline constexpr std::int32_t kMaxSmoothingPasses = 256;

// Decoders read the standard layout from the front of the data, which the
// body reader has checked is long enough; Encode gives the standard layout.
ActFlatPaint DecodeFlat(std::span<const std::uint8_t> data);
ActGradient DecodeGradient(std::span<const std::uint8_t> data);
ActRandomPickPaint DecodeRandomPick(std::span<const std::uint8_t> data);
ActBitmapPaint DecodeBitmap(std::span<const std::uint8_t> data);
ActProfileCurve DecodeProfileCurve(std::span<const std::uint8_t> data);
ActTextureSetup DecodeTextureSetup(std::span<const std::uint8_t> data);

std::vector<std::uint8_t> Encode(const ActFlatPaint& paint);
std::vector<std::uint8_t> Encode(const ActGradient& gradient);
std::vector<std::uint8_t> Encode(const ActRandomPickPaint& pick);
std::vector<std::uint8_t> Encode(const ActBitmapPaint& bitmap);
std::vector<std::uint8_t> Encode(const ActProfileCurve& curve);
std::vector<std::uint8_t> Encode(const ActTextureSetup& setup);

}  // namespace canvora::act
