/*
 * Checks EncodeBrush from two sides: planes are decoded again through engine2::BrushImage and
 * compared with their quantized source, and small hand-made lines are compared byte for byte
 * behind the header. An empty result is the encoder's refusal, with the reason left in the error
 * string. The random planes come from a generator with a fixed seed, so a failure repeats from run
 * to run.
 */
#include "tools/brushes/brush_encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine2/strokes/brush_image.h"

namespace canvora::tools {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The coding does not keep every value, so decoded planes are compared with this and not with the
// source. The mapping itself is pinned by EveryValueComesBackOddOrZero.
Bytes Quantized(const Bytes& plane) {
    Bytes out;
    for (std::uint8_t v : plane) out.push_back(QuantizeBrushValue(v));
    return out;
}

// Copies row by row through GetRow, so the result is packed, width bytes to a row, and can be
// compared with a plane vector directly.
Bytes PlaneRows(const Image& plane) {
    Bytes out;
    for (int y = 0; y < plane.height; ++y) out.insert(out.end(), plane.GetRow(y), plane.GetRow(y) + plane.width);
    return out;
}

// Long runs (some beyond 255), single pixels and every byte value.
Bytes MixedPlane(int width, int height, std::mt19937& random) {
    Bytes plane(std::size_t(width) * height);
    std::size_t i = 0;
    while (i < plane.size()) {
        const auto value = static_cast<std::uint8_t>(random() & 0xFF);
        // About one draw in three starts a run of 1 to 600 pixels, the rest are single pixels.
        // Runs go on across row ends, and the last one is cut where the plane ends.
        const std::size_t run = random() % 3 == 0 ? 1 + random() % 600 : 1;
        for (std::size_t k = 0; k < run && i < plane.size(); ++k) plane[i++] = value;
    }
    return plane;
}

TEST(BrushEncoderTest, EveryValueComesBackOddOrZero) {
    for (int v = 0; v < 256; ++v) {
        const int q = QuantizeBrushValue(static_cast<std::uint8_t>(v));
        EXPECT_TRUE(q == 0 || q % 2 == 1) << v;
        EXPECT_LE(std::abs(q - v), 1) << v;
    }
    // The checks above leave a choice here: 1 could come back as 0 or 1, 2 as 1 or 3, and 254 as
    // 253 or 255. These lines fix which it is.
    EXPECT_EQ(QuantizeBrushValue(1), 0);
    EXPECT_EQ(QuantizeBrushValue(2), 3);
    EXPECT_EQ(QuantizeBrushValue(254), 255);
}

TEST(BrushEncoderTest, PlanesComeBackThroughTheDecoderInEitherCoding) {
    std::mt19937 random(7);
    struct Size {
        int width, height;
    };
    // A single pixel, a tall, a wide and a nearly square plane. The sides of 300 let one line hold
    // a run too long for a single length byte.
    for (const Size size : {Size{1, 1}, Size{7, 300}, Size{300, 3}, Size{33, 41}}) {
        for (auto choice : {BrushCodingChoice::kRows, BrushCodingChoice::kColumns, BrushCodingChoice::kShorter}) {
            // Bit 0 adds a texture and bit 1 a hole, so 0 is the shape alone and 3 all three
            // planes.
            for (int present = 0; present < 4; ++present) {
                BrushPlanes planes;
                planes.width = size.width;
                planes.height = size.height;
                planes.shape = MixedPlane(size.width, size.height, random);
                if (present & 1) planes.texture = MixedPlane(size.width, size.height, random);
                if (present & 2) planes.hole = MixedPlane(size.width, size.height, random);
                // The two percents differ so that swapping them in the header would show.
                planes.texturePercent = 37;
                planes.holePercent = 81;
                std::string error;
                const Bytes bytes = EncodeBrush(planes, error, choice);
                ASSERT_FALSE(bytes.empty()) << error;

                engine2::BrushImage brush;
                Image result;
                ASSERT_EQ(brush.Load(bytes, &result, 50), 1);
                const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) + " planes " +
                                         std::to_string(present) + " choice " + std::to_string(int(choice));
                EXPECT_EQ(PlaneRows(brush.Plane(engine2::kShapePlane)), Quantized(planes.shape)) << what;
                EXPECT_EQ(brush.HasPlane(engine2::kTexturePlane), !planes.texture.empty()) << what;
                EXPECT_EQ(brush.HasPlane(engine2::kHolePlane), !planes.hole.empty()) << what;
                if (!planes.texture.empty()) {
                    EXPECT_EQ(PlaneRows(brush.Plane(engine2::kTexturePlane)), Quantized(planes.texture)) << what;
                }
                if (!planes.hole.empty()) {
                    EXPECT_EQ(PlaneRows(brush.Plane(engine2::kHolePlane)), Quantized(planes.hole)) << what;
                }
                EXPECT_EQ(brush.Header().texturePercent, 37);
                EXPECT_EQ(brush.Header().holePercent, 81);
                // With kShorter either coding may be right, so only a forced choice fixes what the
                // header must name.
                if (choice != BrushCodingChoice::kShorter) {
                    EXPECT_EQ(brush.Header().coding[engine2::kShapePlane],
                              choice == BrushCodingChoice::kRows ? engine2::kRowRuns : engine2::kColumnRuns);
                }
            }
        }
    }
}

TEST(BrushEncoderTest, WritesTheFewestBytesTheRunsAllow) {
    // One pixel of 5 is one even byte; two of 9 are 9 and a length; 600 of 7
    // are three runs of at most 255.
    BrushPlanes planes;
    planes.width = 3;
    planes.height = 1;
    planes.shape = {5, 9, 9};
    std::string error;
    Bytes bytes = EncodeBrush(planes, error, BrushCodingChoice::kRows);
    // The line opens with its run count, low byte first. A lone pixel of 5 is written as the even
    // byte 4, and an odd byte is followed by a length, so 9, 2 is two pixels of 9.
    EXPECT_EQ(Bytes(bytes.begin() + engine2::kBrushHeaderBytes, bytes.end()), (Bytes{2, 0, 0x04, 0x09, 2}));

    planes.width = 600;
    planes.shape.assign(600, 7);
    bytes = EncodeBrush(planes, error, BrushCodingChoice::kRows);
    // 255 + 255 + 90 = 600, hence a count of 3.
    EXPECT_EQ(Bytes(bytes.begin() + engine2::kBrushHeaderBytes, bytes.end()),
              (Bytes{3, 0, 0x07, 255, 0x07, 255, 0x07, 90}));

    // Values 0 and 1 both come back as 0: a run of them is 1 with a length,
    // a single one the byte 0.
    planes.width = 5;
    planes.shape = {0, 1, 1, 0, 9};
    bytes = EncodeBrush(planes, error, BrushCodingChoice::kRows);
    // The runs are joined after quantizing: 0, 1, 1, 0 becomes one run of four. An even byte has
    // no length behind it, so a run of zeros is written with 1, a value quantizing never yields.
    EXPECT_EQ(Bytes(bytes.begin() + engine2::kBrushHeaderBytes, bytes.end()), (Bytes{2, 0, 0x01, 4, 0x08}));
    planes.width = 3;
    planes.shape = {9, 1, 9};
    bytes = EncodeBrush(planes, error, BrushCodingChoice::kRows);
    EXPECT_EQ(Bytes(bytes.begin() + engine2::kBrushHeaderBytes, bytes.end()), (Bytes{3, 0, 0x08, 0x00, 0x08}));
}

TEST(BrushEncoderTest, ChoosesTheShorterCodingPerPlane) {
    BrushPlanes planes;
    planes.width = 40;
    planes.height = 30;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) planes.shape.push_back(static_cast<std::uint8_t>(x * 6));  // constant columns
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) planes.texture.push_back(static_cast<std::uint8_t>(y * 8));  // constant rows
    std::string error;
    const Bytes shorter = EncodeBrush(planes, error);
    engine2::BrushImage brush;
    Image result;
    ASSERT_EQ(brush.Load(shorter, &result, 10), 1);
    EXPECT_EQ(brush.Header().coding[engine2::kShapePlane], engine2::kColumnRuns);
    EXPECT_EQ(brush.Header().coding[engine2::kTexturePlane], engine2::kRowRuns);
    // Either forced coding suits one plane and costs the other 1200 runs, so the mixed choice must
    // beat both.
    EXPECT_LT(shorter.size(), EncodeBrush(planes, error, BrushCodingChoice::kRows).size());
    EXPECT_LT(shorter.size(), EncodeBrush(planes, error, BrushCodingChoice::kColumns).size());
}

TEST(BrushEncoderTest, ALineOfTheLargestSideWithARunPerPixelKeepsItsCount) {
    BrushPlanes planes;
    planes.width = engine2::kMaxBrushSide;
    planes.height = 1;
    // Neighbours alternate between 10 and 200, so no two pixels join and the line has as many runs
    // as pixels.
    for (int x = 0; x < planes.width; ++x) planes.shape.push_back(x % 2 ? 200 : 10);
    std::string error;
    const Bytes bytes = EncodeBrush(planes, error, BrushCodingChoice::kRows);
    // 4096 is 0x1000, so the low byte is 0x00 and the high byte 0x10.
    EXPECT_EQ(bytes[engine2::kBrushHeaderBytes], 0x00);
    EXPECT_EQ(bytes[engine2::kBrushHeaderBytes + 1], 0x10) << "4096 runs: the count's high byte is used";
    engine2::BrushImage brush;
    Image result;
    ASSERT_EQ(brush.Load(bytes, &result, 100), 1);
    EXPECT_EQ(PlaneRows(brush.Plane(engine2::kShapePlane)), Quantized(planes.shape));
}

TEST(BrushEncoderTest, RefusesPlanesItCannotCode) {
    BrushPlanes good;
    good.width = 4;
    good.height = 2;
    good.shape.assign(8, 100);
    std::string error;
    // The unspoiled planes must encode, or the refusals below could come from a fault they all
    // share.
    ASSERT_FALSE(EncodeBrush(good, error).empty());

    struct Refusal {
        const char* what;
        std::function<void(BrushPlanes&)> spoil;
    };
    const Refusal refusals[] = {
        {"no shape plane", [](BrushPlanes& p) { p.shape.clear(); }},
        {"width 0", [](BrushPlanes& p) { p.width = 0; }},
        {"a side beyond the largest brush",
         [](BrushPlanes& p) {
             // The shape is refilled to match the new size, so only the side limit can refuse
             // these planes.
             p.width = engine2::kMaxBrushSide + 1;
             p.height = 1;
             p.shape.assign(std::size_t(p.width), 1);
         }},
        {"a texture of another size", [](BrushPlanes& p) { p.texture.assign(7, 1); }},
        {"a hole of another size", [](BrushPlanes& p) { p.hole.assign(9, 1); }},
        {"a percent above 100", [](BrushPlanes& p) { p.texturePercent = 101; }},
        {"a negative percent", [](BrushPlanes& p) { p.holePercent = -1; }},
    };
    for (const Refusal& r : refusals) {
        // Each case spoils its own copy, so the changes do not pile up.
        BrushPlanes planes = good;
        r.spoil(planes);
        EXPECT_TRUE(EncodeBrush(planes, error).empty()) << r.what;
        EXPECT_FALSE(error.empty()) << r.what;
    }
}

}  // namespace
}  // namespace canvora::tools
