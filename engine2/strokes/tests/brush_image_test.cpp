/*
 * Exercises brush loading end to end with small brushes coded here run by run, covering decoding,
 * the sharing of decoded planes, composition, scaling and refusal. A CodedBrush describes up to
 * three planes; Payload turns their lines into bytes and Resource puts a header in front that
 * agrees with them, so a malformed brush is made by breaking one thing in a consistent one.
 * Decoded planes are read back through PlaneRows and the composed 24-bit result through Channel.
 * Expected values come from the coding rules, from the decoded planes or from a separate scaling
 * of the same plane.
 */
#include "engine2/strokes/brush_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "imaging/block/block_border.h"
#include "imaging/scale/image_scale.h"

namespace canvora::engine2 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A plane coded as one run count and its run bytes per line.
struct CodedPlane {
    // A plane left at this value adds nothing to the payload, not even empty lines, and its header
    // word says so.
    int coding = kPlaneAbsent;
    std::vector<Bytes> lines;  // the runs of each line, without the count
    int runsOverride = -1;     // a count other than the runs given (for refusals)
};

// Writes the count as two bytes, low byte first, then the runs. The count is passed in rather than
// taken from the runs so that a line can claim more runs than it holds.
void AppendLine(Bytes& out, const Bytes& runs, int count) {
    out.push_back(static_cast<std::uint8_t>(count & 0xFF));
    out.push_back(static_cast<std::uint8_t>(count >> 8));
    out.insert(out.end(), runs.begin(), runs.end());
}

// Number of runs in a line's bytes: odd coded bytes carry a length byte.
int CountRuns(const Bytes& runs) {
    // A length byte is skipped with its run, so {0x03, 10, 0x04} counts as 2 runs. A last run
    // whose length byte is missing still counts as one, which lets a cut-off run keep a truthful
    // count.
    int count = 0;
    for (std::size_t i = 0; i < runs.size(); ++i, ++count)
        if (BrushRunHasLength(runs[i])) ++i;
    return count;
}

// The defaults give a 1 x 1 brush with no planes and both percents at 100. The size is not derived
// from the planes, so whoever fills them must give one line per row or per column to match.
struct CodedBrush {
    int width = 1;
    int height = 1;
    CodedPlane hole, texture, shape;
    int texturePercent = 100;
    int holePercent = 100;
};

Bytes Payload(const CodedBrush& coded) {
    Bytes payload;
    // The planes have no offsets in the header, so their order here is part of the format: each
    // begins where the one before it ends.
    for (const CodedPlane* plane : {&coded.hole, &coded.texture, &coded.shape}) {
        if (plane->coding == kPlaneAbsent) continue;
        for (const Bytes& line : plane->lines)
            AppendLine(payload, line, plane->runsOverride >= 0 ? plane->runsOverride : CountRuns(line));
    }
    return payload;
}

Bytes Resource(const CodedBrush& coded) {
    const Bytes payload = Payload(coded);
    BrushHeader header;
    // The size is taken from the bytes really built, so a brush with a missing line or a wrong run
    // count still has a truthful payload size, and its refusal must come from reading the lines.
    header.payloadBytes = static_cast<std::int32_t>(payload.size());
    header.width = coded.width;
    header.height = coded.height;
    header.coding[kHolePlane] = coded.hole.coding;
    header.coding[kTexturePlane] = coded.texture.coding;
    header.coding[kShapePlane] = coded.shape.coding;
    header.texturePercent = coded.texturePercent;
    header.holePercent = coded.holePercent;
    Bytes out(kBrushHeaderBytes);
    WriteBrushHeader(header, out.data());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// One plane with the same value v everywhere, as row runs.
CodedPlane Solid(int width, int height, int v) {
    // A length fits one byte, so wide rows are split: width 300 gives runs of 255 and 45. Setting
    // the low bit makes the run carry a length, which also means an even v is stored as v + 1.
    CodedPlane plane{kRowRuns, {}};
    for (int y = 0; y < height; ++y) {
        Bytes line;
        for (int left = width; left > 0; left -= 255)
            line.insert(line.end(), {static_cast<std::uint8_t>(v | 1), static_cast<std::uint8_t>(std::min(left, 255))});
        plane.lines.push_back(line);
    }
    return plane;
}

// A plane given pixel by pixel (stored row order, row 0 first), one run per pixel.
CodedPlane PerPixel(int width, int height, const std::function<int(int, int)>& value) {
    // The low bit is set here too, so the decoded value is value(x, y) | 1: 40 becomes 41. Tests
    // therefore compare with the decoded plane or allow for the extra 1. Values must lie in
    // 0..255, or the cast wraps them.
    CodedPlane plane{kRowRuns, {}};
    for (int y = 0; y < height; ++y) {
        Bytes line;
        for (int x = 0; x < width; ++x) line.insert(line.end(), {static_cast<std::uint8_t>(value(x, y) | 1), 1});
        plane.lines.push_back(line);
    }
    return plane;
}

// Copies row by row and only width bytes of each, so padding at the end of a row never enters a
// comparison.
Bytes PlaneRows(const Image& plane) {
    Bytes out;
    for (int y = 0; y < plane.height; ++y) {
        const std::uint8_t* row = plane.GetRow(y);
        out.insert(out.end(), row, row + plane.width);
    }
    return out;
}

// Byte k (0 zero, 1 texture, 2 shape minus hole) of every result pixel.
Bytes Channel(Image& result, int k) {
    Bytes out;
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x) out.push_back(result.GetRow(y, x)[k]);
    return out;
}

// The result at the brush's own size: diagonal trunc(sqrt(w^2 + h^2)).
int OwnDiagonal(int width, int height) { return static_cast<int>(std::sqrt(double(width * width + height * height))); }

struct RunCase {
    const char* what;
    int width, height, coding;
    std::vector<Bytes> lines;
    Bytes expected;  // stored rows, row 0 first
};

// Bytes with the low bit clear write one pixel of value | 1, except 0x00, which writes 0; odd
// bytes repeat by their length. In the column case {0x05, 3} fills column 0 with 5, 5, 5 and
// {0x02, 0x04, 0x06} fills column 1 with 3, 5, 7, which read by rows is 5, 3, 5, 5, 5, 7.
TEST(BrushImageTest, DecodesTheRunBytesOfRowsAndColumns) {
    const RunCase cases[] = {
        {"0x00 and 0x01 write 0; 0x02 writes 3", 4, 1, kRowRuns, {{0x02, 0x00, 0x02, 0x01, 1}}, {3, 0, 3, 0}},
        {"0x03 with length 10 writes ten 3s", 12, 1, kRowRuns, {{0x03, 10, 0x04}}, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 0}},
        {"even bytes keep their value with the low bit set", 3, 1, kRowRuns, {{0x40, 0x7E, 0xFE}}, {0x41, 0x7F, 0xFF}},
        {"a run of length 0 covers nothing", 2, 1, kRowRuns, {{0x09, 0, 0x06}}, {7, 0}},
        {"runs past the line are read, not written", 3, 2, kRowRuns, {{0x05, 200, 0x08}, {0x0A, 0x0C}},
         {5, 5, 5, 11, 13, 0}},
        {"row r fills stored row r", 2, 3, kRowRuns, {{0x03, 2}, {0x05, 2}, {0x07, 2}}, {3, 3, 5, 5, 7, 7}},
        {"column c fills column c from row 0 upward", 2, 3, kColumnRuns, {{0x05, 3}, {0x02, 0x04, 0x06}},
         {5, 3, 5, 5, 5, 7}},
        {"any other coding is column runs", 2, 2, -7, {{0x03, 2}, {0x00, 0x08}}, {3, 0, 3, 9}},
        {"a line with 0 runs stays 0", 3, 2, kRowRuns, {{}, {0x03, 3}}, {0, 0, 0, 3, 3, 3}},
    };
    for (const RunCase& c : cases) {
        CodedBrush coded;
        coded.width = c.width;
        coded.height = c.height;
        coded.shape = {c.coding, c.lines};
        BrushImage brush;
        Image result;
        // The diagonal of 100 affects only the scaled result; the comparison below uses the
        // decoded plane, which keeps the coded size.
        ASSERT_EQ(brush.Load(Resource(coded), &result, 100), 1) << c.what;
        EXPECT_EQ(PlaneRows(brush.Plane(kShapePlane)), c.expected) << c.what;
    }
}

// The range is that of decoded values, not of coded bytes: 0x10 and 0x30 are kept as 0x11 and
// 0x31. An absent plane ends with its largest value below its smallest, 0 against 255.
TEST(BrushImageTest, KeepsTheRangeOfEachPlanesValues) {
    CodedBrush coded;
    coded.width = 3;
    coded.height = 1;
    coded.hole = {kRowRuns, {{0x10, 0x20, 0x30}}};
    coded.shape = {kRowRuns, {{0x03, 3}}};
    BrushImage brush;
    Image result;
    ASSERT_EQ(brush.Load(Resource(coded), &result, 4), 1);
    EXPECT_EQ(brush.LargestValue(kHolePlane), 0x31);
    EXPECT_EQ(brush.SmallestValue(kHolePlane), 0x11);
    EXPECT_EQ(brush.LargestValue(kShapePlane), 3);
    EXPECT_EQ(brush.SmallestValue(kShapePlane), 3);
    EXPECT_EQ(brush.LargestValue(kTexturePlane), 0) << "an absent plane keeps the start values";
    EXPECT_EQ(brush.SmallestValue(kTexturePlane), 255);
}

TEST(BrushImageTest, ComposesTextureAndShapeMinusHole) {
    // At its own size the brush is copied, so the composition shows exactly.
    CodedBrush coded;
    coded.width = 3;
    coded.height = 4;
    // The values differ from pixel to pixel and stay within a byte (at most 40 + 120 + 3 = 163),
    // so swapped rows or columns would show.
    coded.shape = PerPixel(3, 4, [](int x, int y) { return 40 + 60 * x + y; });
    BrushImage brush;
    Image result;
    ASSERT_EQ(brush.Load(Resource(coded), &result, OwnDiagonal(3, 4)), 1);
    ASSERT_EQ(result.width, 3);
    ASSERT_EQ(result.height, 4);
    ASSERT_EQ(result.bitsPerPixel, 24);
    EXPECT_EQ(Channel(result, 0), Bytes(12, 0));
    EXPECT_EQ(Channel(result, 1), Bytes(12, kBrushNeutralTexture)) << "no texture plane gives 128";
    EXPECT_EQ(Channel(result, 2), PlaneRows(brush.Plane(kShapePlane)));

    // The shape stays as it was, and the same brush and result are loaded again, so this also
    // covers replacing an earlier load.
    coded.texture = PerPixel(3, 4, [](int x, int y) { return 10 * x + 50 * y; });
    coded.hole = PerPixel(3, 4, [](int x, int) { return x == 2 ? 255 : 20; });
    ASSERT_EQ(brush.Load(Resource(coded), &result, OwnDiagonal(3, 4)), 1);
    EXPECT_EQ(Channel(result, 1), PlaneRows(brush.Plane(kTexturePlane)));
    const Bytes shape = PlaneRows(brush.Plane(kShapePlane));
    const Bytes hole = PlaneRows(brush.Plane(kHolePlane));
    Bytes expected;
    // The bytes are subtracted as ints, so max sees a negative difference. At x = 2, y = 0 the
    // shape is 160 | 1 = 161 and the hole 255, which gives -94 and so 0; as a byte it would wrap
    // to 162.
    for (std::size_t i = 0; i < shape.size(); ++i) expected.push_back(std::max(0, shape[i] - hole[i]));
    EXPECT_EQ(Channel(result, 2), expected);
    EXPECT_EQ(expected[2], 0) << "a hole deeper than the shape leaves 0, not a wrapped byte";
}

TEST(BrushImageTest, AKeptBrushIsFoundByItsBytesAlone) {
    // Two brushes of one size whose payloads differ in one byte, each loaded
    // twice from a buffer at one address: a second load shares the planes of
    // the first, and never another brush's.
    CodedBrush a;
    a.width = 2;
    a.height = 2;
    a.shape = PerPixel(2, 2, [](int x, int y) { return 10 + 20 * x + 40 * y; });
    CodedBrush b = a;
    b.shape = PerPixel(2, 2, [](int x, int y) { return 200 - 20 * x - 40 * y; });
    const Bytes bytesA = Resource(a), bytesB = Resource(b);
    // Equal sizes are needed for what follows: assigning bytesB to place can then reuse its
    // storage, so neither address nor length tells the two brushes apart.
    ASSERT_EQ(bytesA.size(), bytesB.size());
    Bytes place = bytesA;
    BrushImage first, second, other;
    Image result;
    ASSERT_EQ(first.Load(place, &result, 4), 1);
    ASSERT_EQ(second.Load(place, &result, 4), 1);
    EXPECT_EQ(&first.Plane(kShapePlane), &second.Plane(kShapePlane)) << "decoded once";
    place = bytesB;
    ASSERT_EQ(other.Load(place, &result, 4), 1);
    // The first brush is read after the other one was loaded, so its planes must have stayed its
    // own.
    EXPECT_NE(PlaneRows(other.Plane(kShapePlane)), PlaneRows(first.Plane(kShapePlane)));
    // The smallest coded value is at x = 1, y = 1: 200 - 20 - 40 = 140, stored as 141.
    EXPECT_EQ(other.SmallestValue(kShapePlane), (200 - 20 - 40) | 1);

    // A malformed brush of the same header is refused, and not kept.
    Bytes broken = bytesA;
    // The header still promises the full payload, now one byte more than is there.
    broken.resize(broken.size() - 1);
    BrushImage refused;
    EXPECT_EQ(refused.Load(broken, &result, 4), 0);
    EXPECT_FALSE(refused.Plane(kShapePlane).valid);
}

TEST(BrushImageTest, ScalesToTheDiagonalWithTwoPixelsAtLeast) {
    struct SizeCase {
        int width, height, diagonal, expectedWidth, expectedHeight;
    };
    // Each side is side x diagonal / d, truncated, with d itself truncated. For 20 x 100, d = 101
    // and the sides are 20 x 51 / 101 = 10 and 100 x 51 / 101 = 50. For 20 x 20 to diagonal 1 the
    // division gives 0, which the minimum raises to 2.
    const SizeCase cases[] = {
        {20, 20, 1, 2, 2},        // the minimum size
        {20, 20, 0, 2, 2},
        {20, 20, -50, 2, 2},
        {20, 100, 51, 10, 50},    // d = 101
        {300, 25, 150, 149, 12},  // d = 301
        {3, 4, 10, 6, 8},         // enlarged: d = 5
    };
    for (const SizeCase& c : cases) {
        CodedBrush coded;
        coded.width = c.width;
        coded.height = c.height;
        // 201 is odd, so it is stored unchanged and can be expected as it stands; the 300-wide
        // case also covers rows made of two runs.
        coded.shape = Solid(c.width, c.height, 201);
        BrushImage brush;
        Image result;
        ASSERT_EQ(brush.Load(Resource(coded), &result, c.diagonal), 1) << c.width << "x" << c.height;
        EXPECT_EQ(result.width, c.expectedWidth) << c.width << "x" << c.height << " to " << c.diagonal;
        EXPECT_EQ(result.height, c.expectedHeight) << c.width << "x" << c.height << " to " << c.diagonal;
        EXPECT_EQ(Channel(result, 2), Bytes(result.width * result.height, 201)) << "a solid brush stays solid";
    }
}

TEST(BrushImageTest, AHolePlaneWithPercent60IsReducedTo70PercentAndCroppedToItsCentre) {
    // 200 x 100 to diagonal 112: d = 223, the brush becomes 100 x 50 (half);
    // the hole plane only 200 + (100 - 200) x 60 / 100 = 140 by 70.
    CodedBrush coded;
    coded.width = 200;
    coded.height = 100;
    coded.shape = Solid(200, 100, 255);
    coded.hole = PerPixel(200, 100, [](int x, int y) { return x + y / 2; });  // a ramp, so offsets show
    coded.holePercent = 60;
    BrushImage brush;
    Image result;
    ASSERT_EQ(brush.Load(Resource(coded), &result, 112), 1);
    ASSERT_EQ(result.width, 100);
    ASSERT_EQ(result.height, 50);

    // The expected hole is scaled separately from the decoded plane with the same filter and edge
    // mode, which is what allows an exact comparison below.
    Image hole;
    ASSERT_TRUE(hole.Create(140, 70, 8));
    ASSERT_EQ(IMAGE_Scale(&hole, &brush.Plane(kHolePlane), nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED,
                          BOUND_CLAMP),
              1);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The middle of the 140 x 70 plane starts (140 - 100) / 2 = 20 columns and (70 - 50) /
            // 2 = 10 rows in. With the shape at 255 the difference never goes below 0, so each
            // hole value can be read back from the result.
            ASSERT_EQ(result.GetRow(y, x)[2], 255 - hole.GetRow(y + 10, x + 20)[0]) << x << "," << y;
        }
    }
    // The crop starts 20 columns in: about hole column 29 of 200, not column 0.
    EXPECT_NEAR(255 - result.GetRow(0, 0)[2], 29 + 7, 4);
    // Column 99 is column 119 of the reduced plane, about 119 x 200 / 140 = 170 of the full one.
    // Row 10 is about row 14, which adds 14 / 2 = 7. The margin covers the filter and the low bit
    // set by PerPixel.
    EXPECT_NEAR(255 - result.GetRow(0, 99)[2], 170 + 7, 4);

    // At percent 100 the hole follows the brush and covers it whole.
    coded.holePercent = 100;
    // This result is kept as the reference for the percent beyond 100 below.
    ASSERT_EQ(brush.Load(Resource(coded), &result, 112), 1);
    EXPECT_NEAR(255 - result.GetRow(0, 0)[2], 0, 3);
    // A percent outside 0..100 counts as its nearest end instead of growing the plane.
    coded.holePercent = 100000;
    Image clamped;
    ASSERT_EQ(brush.Load(Resource(coded), &clamped, 112), 1);
    EXPECT_EQ(Channel(clamped, 2), Channel(result, 2));
}

TEST(BrushImageTest, FindsItsResourceThroughTheModulesLookup) {
    // Static so that the lambda can read it without a capture.
    static Bytes stored;
    CodedBrush coded;
    coded.width = 4;
    coded.height = 4;
    coded.shape = Solid(4, 4, 99);
    stored = Resource(coded);
    const platform::ResourceLookup lookup = [](const char* type, const char* name, std::size_t* size) -> const void* {
        if (std::string(type) != "BRS" || std::string(name) != "PEN1") return nullptr;
        *size = stored.size();
        return stored.data();
    };
    BrushImage brush;
    Image result;
    EXPECT_EQ(brush.Load(lookup, "PEN1", &result, 5), 1);
    EXPECT_EQ(result.width, 4);
    EXPECT_EQ(brush.Load(lookup, "PEN2", &result, 5), 0) << "a missing brush";
    EXPECT_EQ(brush.Load(nullptr, "PEN1", &result, 5), 0) << "no lookup";
    EXPECT_EQ(brush.Load(stored, nullptr, 5), 0) << "no result image";
    // These two calls come last on purpose: the object has loaded PEN1 before, so they show that
    // nothing of that load can be used once later calls were refused.
    EXPECT_EQ(brush.Decode(&result, 5), 0) << "no data outside a load";
    EXPECT_EQ(brush.Scale(&result, 5), 0) << "nothing decoded by the refused calls";
}

// A good brush with all three planes, for the refusals to break.
CodedBrush GoodBrush() {
    // Mixes what the format allows: column and row runs, runs with and without a length, and a
    // column with no runs. The shape comes last and ends exactly at the payload's end, so dropping
    // bytes there leaves a line short.
    CodedBrush coded;
    coded.width = 5;
    coded.height = 3;
    coded.hole = {kColumnRuns, {{0x03, 3}, {0x00, 0x02, 0x04}, {}, {0x09, 1}, {0x0B, 2, 0x0C}}};
    coded.texture = Solid(5, 3, 129);
    coded.shape = {kRowRuns, {{0xF1, 5}, {0x20, 0x21, 4}, {0xFE, 0xFE, 0xFE, 0xFE, 0xFE}}};
    return coded;
}

// Copies the four bytes in the machine's own order, with no need for alignment. The caller must
// make sure that at + 4 lies within the bytes.
void WriteWord(Bytes& bytes, std::size_t at, std::int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

struct Refusal {
    std::string what;
    Bytes resource;
};

std::vector<Refusal> Refusals() {
    const Bytes good = Resource(GoodBrush());
    std::vector<Refusal> out;
    out.push_back({"empty resource", {}});
    out.push_back({"a header cut short", Bytes(good.begin(), good.begin() + 35)});
    out.push_back({"a header without planes", Bytes(good.begin(), good.begin() + 36)});
    // Starts from a fresh copy each time, so one changed header word is the only difference from
    // the good brush. The payload size is at 0, the width at 4, the height at 8 and the plane
    // codings from 12 on.
    auto with = [&](const std::string& what, std::size_t at, std::int32_t v) {
        Bytes bytes = good;
        WriteWord(bytes, at, v);
        out.push_back({what, bytes});
    };
    with("payload size 0", 0, 0);
    with("negative payload size", 0, -5);
    with("payload size beyond the resource", 0, static_cast<std::int32_t>(good.size()));
    with("payload size far beyond the resource", 0, 0x7FFFFFFF);
    with("width 0", 4, 0);
    with("negative height", 8, -3);
    with("width beyond a brush", 4, kMaxBrushSide + 1);
    {
        Bytes bytes = good;
        // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so a limit tested on such a product
        // would let it through.
        WriteWord(bytes, 4, 0x10000);
        WriteWord(bytes, 8, 0x10000);
        out.push_back({"width x height beyond 32 bits", bytes});
    }
    {
        Bytes bytes = good;
        WriteWord(bytes, 4, kMaxBrushSide);
        WriteWord(bytes, 8, kMaxBrushSide);
        out.push_back({"largest sides with a payload far too short for their lines", bytes});
    }
    with("more lines than the payload holds (taller)", 8, 40);
    with("more columns than the payload holds (wider)", 4, 60);
    // Four rows need few enough bytes for their counts to fit the payload, so this can only be
    // noticed while reading: the texture takes the shape's first row as its fourth, and the shape
    // runs out of lines.
    with("one row more than was coded", 8, 4);

    CodedBrush coded = GoodBrush();
    // The first shape line then reads the following lines as its own runs, until a later count is
    // taken from two 0xFE bytes, 65278 runs with one byte left.
    coded.shape.runsOverride = 7;
    out.push_back({"a run count beyond the payload", Resource(coded)});
    coded = GoodBrush();
    coded.shape.lines.back() = {0xFE, 0xFE, 0xFE, 0xFE, 0xFF};  // the last run lacks its length byte
    out.push_back({"a length byte past the end", Resource(coded)});
    coded = GoodBrush();
    coded.shape.lines.pop_back();
    out.push_back({"a plane with a line missing", Resource(coded)});
    {
        Bytes bytes = good;
        WriteWord(bytes, 12 + 4 * kShapePlane, kColumnRuns);  // 5 columns where 3 rows were coded
        out.push_back({"a plane coded the other way round", bytes});
    }
    coded = GoodBrush();
    coded.hole.coding = coded.texture.coding = kPlaneAbsent;
    coded.shape.lines.pop_back();
    {
        Bytes bytes = Resource(coded);
        bytes.push_back(0);  // one byte of the last line's run count, inside the payload
        // The payload size is raised to include the extra byte; otherwise it would lie outside the
        // payload and the count would be missing rather than halved.
        WriteWord(bytes, 0, static_cast<std::int32_t>(bytes.size() - kBrushHeaderBytes));
        out.push_back({"a run count cut in half", bytes});
    }
    return out;
}

TEST(BrushImageTest, RefusesMalformedBrushesAndLeavesTheResultAlone) {
    // The good brush itself loads, so each refusal is about its one fault.
    {
        BrushImage brush;
        Image result;
        ASSERT_EQ(brush.Load(Resource(GoodBrush()), &result, 50), 1);
    }
    for (const Refusal& r : Refusals()) {
        BrushImage brush;
        Image result;
        // The result starts with a size and colour of its own, so a refused load that resized or
        // painted it would show.
        ASSERT_TRUE(result.Create(7, 5, 24));
        result.Fill(1, 2, 3);
        const Bytes before = Channel(result, 2);
        // The bytes lie in a buffer of exactly their size, so any read past them is caught.
        std::vector<std::uint8_t> exact(r.resource);
        EXPECT_EQ(brush.Load(exact, &result, 50), 0) << r.what;
        EXPECT_EQ(result.width, 7) << r.what;
        EXPECT_EQ(Channel(result, 2), before) << r.what;
        EXPECT_EQ(brush.Scale(&result, 50), 0) << r.what << ": a refused brush cannot be scaled";
    }
}

TEST(BrushImageTest, RefusesEveryCutOfAGoodBrush) {
    const Bytes good = Resource(GoodBrush());
    for (std::size_t size = 0; size < good.size(); ++size) {
        // Without the fitting, the header promises more than is there; with it, the header agrees
        // with the cut and the shortage must be found in the lines. Cuts inside the header are
        // left unfitted, since the shortest have no room for the size word.
        for (bool fixPayload : {false, true}) {
            Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
            if (fixPayload && size >= kBrushHeaderBytes)
                WriteWord(cut, 0, static_cast<std::int32_t>(size - kBrushHeaderBytes));
            BrushImage brush;
            Image result;
            EXPECT_EQ(brush.Load(cut, &result, 30), 0) << "cut at " << size << (fixPayload ? ", payload size fitted" : "");
        }
    }
}

}  // namespace
}  // namespace canvora::engine2
