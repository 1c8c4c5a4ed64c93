// The hand-written picture of every record kind (every_kind.txt, compiled by
// actc and embedded as an "ACT" resource) read back, and its bytes checked
// field by field against the format's layout with a walker of its own.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

#include "act/format/act_document.h"
#include "act/format/tests/act_test_pictures.h"
#include "platform/message_recorder.h"

namespace canvora::act {
namespace {

// Reads the bytes in layout order, little-endian, independently of the reader.
class Walker {
public:
    // Keeps a reference, so the vector must outlive the walker and must not be a temporary.
    explicit Walker(const std::vector<std::uint8_t>& bytes) : b_(bytes) {}
    // Public, because the tests set it to jump to fixed slots and compare it with expected
    // offsets.
    std::size_t at = 0;
    // The checked at() throws past the end, which fails the test instead of reading outside the
    // vector.
    std::uint8_t U8() { return b_.at(at++); }
    std::uint16_t U16() {
        const std::uint16_t v = testing::Get16(b_, at);
        at += 2;
        return v;
    }
    std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() {
        const std::uint32_t v = testing::Get32(b_, at);
        at += 4;
        return v;
    }
    std::int32_t S32() { return static_cast<std::int32_t>(U32()); }
    // Reinterprets the 32 bits as a float without converting the number, so the value is exactly
    // the one stored.
    float F() { return std::bit_cast<float>(U32()); }
    void Skip(std::size_t n) { at += n; }

private:
    const std::vector<std::uint8_t>& b_;
};

// X and Y words of a point: coordinate + 8192, type halves in the top bits.
void ExpectPoint(Walker& w, int x, int y, int width, int type) {
    // The offset of 8192 maps -8192..8191 to 0..16383, which fills 14 bits and leaves two for the
    // type. Type 2 at (0, 50) gives X = 8192 and Y = 8242 + 32768 = 41010, since only the low half
    // of the type is set.
    EXPECT_EQ(w.U16(), ((x + 8192) | ((type >> 2) << 14))) << "X of (" << x << ", " << y << ")";
    EXPECT_EQ(w.U16(), ((y + 8192) | ((type & 3) << 14))) << "Y of (" << x << ", " << y << ")";
    EXPECT_EQ(w.U16(), width);
}

void ExpectShapeHeader(Walker& w, int dataLength, int flags, int subpaths, std::array<int, 4> box) {
    EXPECT_EQ(w.S16(), dataLength);
    EXPECT_EQ(w.U16(), 0);  // reserved
    EXPECT_EQ(w.U16(), flags);
    EXPECT_EQ(w.S16(), subpaths);
    // Box edges carry the same offset as the points but no type bits: -100 is stored as 8092.
    for (const int edge : box) EXPECT_EQ(w.S16(), edge + 8192);
}

void ExpectIdentityTransform(Walker& w) {
    // Seven floats, 28 bytes, directly after the 16 bytes of the shape header. Comparing them
    // exactly is sound because these values have exact float representations.
    for (const float v : {0.f, 0.f, 1.f, 1.f, 1.f, 0.f, 0.f}) EXPECT_EQ(w.F(), v);
}

// Three corners give a data length of 20 and four give 26. The box is the same for both, because
// the first three corners already span 0 to 8 in each direction.
void ExpectSquareOrTriangle(Walker& w, int corners) {
    const int points[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    ExpectShapeHeader(w, 2 + 6 * corners, 0, 1, {0, 0, 8, 8});
    ExpectIdentityTransform(w);
    EXPECT_EQ(w.U16(), corners);
    for (int i = 0; i < corners; ++i) ExpectPoint(w, points[i][0], points[i][1], 1, kCornerPoint);
}

// The stops are stored channel by channel, not stop by stop: 12 bytes of count and parameters,
// then five arrays of 16 bytes. Each inner array of the argument is one stop, so it is read down
// its columns.
void ExpectStops(Walker& w, std::size_t dataStart, std::vector<std::array<int, 5>> stops) {
    for (int channel = 0; channel < 5; ++channel) {
        // Channel 4, for example, starts at 12 + 64 = 76 bytes into the data.
        w.at = dataStart + 12 + 16 * static_cast<std::size_t>(channel);
        for (const auto& stop : stops) EXPECT_EQ(w.U8(), stop[static_cast<std::size_t>(channel)]) << "channel " << channel;
        for (std::size_t i = stops.size(); i < 16; ++i) EXPECT_EQ(w.U8(), 0) << "unused slot";
    }
    // 12 + 5 * 16 = 92, the end of the gradient data, from where the caller goes on with the next
    // field.
    w.at = dataStart + 92;
}

class EveryKind : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // picture having been read.
        ASSERT_EQ(document.ReadResource(nullptr, "every_kind"), 1) << DescribeFault(document.LastFault());
        bytes = document.Bytes();
    }
    ActDocument document;
    std::vector<std::uint8_t> bytes;
};

TEST_F(EveryKind, HeaderFieldsSitAtTheirOffsets) {
    ASSERT_GE(bytes.size(), 100u);
    EXPECT_EQ(std::memcmp(bytes.data(), "ACT\0", 4), 0);
    EXPECT_EQ(testing::Get16(bytes, 0x04), 100);
    // Building the string from a pointer stops at the first zero byte, so this also relies on the
    // name being terminated within its field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[0x06])), "every kind");
    EXPECT_EQ(testing::GetFloat(bytes, 0x30), 60.f);
    EXPECT_EQ(testing::GetFloat(bytes, 0x34), 80.f);
    EXPECT_EQ(testing::GetFloat(bytes, 0x38), 300.f);
    EXPECT_EQ(testing::GetFloat(bytes, 0x3C), 200.f);
    EXPECT_EQ(testing::Get16(bytes, 0x40), 9);
    // The body size leaves out the 100 bytes of the header.
    EXPECT_EQ(testing::Get32(bytes, 0x44), bytes.size() - 100);
    EXPECT_EQ(bytes[0x48], 10);
    EXPECT_EQ(bytes[0x49], 20);
    EXPECT_EQ(bytes[0x4A], 30);
    // Pairs of offset and expected 16-bit value, checked in one loop that prints the offset when a
    // word is wrong.
    const std::pair<std::size_t, int> words[] = {{0x4C, 1}, {0x4E, 1000}, {0x50, 2},   {0x52, 96},  {0x54, 32},
                                                 {0x56, 64}, {0x58, 3},   {0x5A, 2},   {0x5C, 256}, {0x5E, 512},
                                                 {0x60, 1024}};
    for (const auto& [offset, value] : words) EXPECT_EQ(testing::Get16(bytes, offset), value) << "offset " << offset;

    // The decoded header is checked against the same values, so a field encoded and decoded at the
    // same wrong place is caught by the raw offsets above.
    const ActHeader& h = document.Header();
    EXPECT_EQ(h.Name(), "every kind");
    EXPECT_EQ(h.recordCount, 9);
    EXPECT_EQ(h.shift, 2);
    EXPECT_EQ(h.layerHeights[2], 1024);
}

TEST_F(EveryKind, RecordsFollowTheLayoutFieldByField) {
    Walker w(bytes);
    // Records start right after the header and follow one another without padding, so one walker
    // can run through all nine. A wrong length in one record throws off the checks of those after
    // it.
    w.at = 100;

    // 1: closed shape with three point types, flat paint.
    EXPECT_EQ(w.U16(), kHasShape | kHasPaint);
    ExpectShapeHeader(w, 2 + 3 * 6, 0, 1, {-100, -50, 100, 50});
    for (const float v : {0.5f, 0.25f, 2.f, 1.5f, -1.f, 150.f, 100.f}) EXPECT_EQ(w.F(), v);
    EXPECT_EQ(w.U16(), 3);
    ExpectPoint(w, -100, -50, 8, kCornerPoint);
    ExpectPoint(w, 100, -50, 4, kControlPoint);
    // 65535 is the largest value of the width word and shows that it is read unsigned.
    ExpectPoint(w, 0, 50, 65535, 2);
    EXPECT_EQ(w.U32(), 4u);
    EXPECT_EQ(w.S16(), kStrokeAndInterior);
    EXPECT_EQ(w.S16(), kFlat);
    for (const int v : {255, 0, 0, 128}) EXPECT_EQ(w.U8(), v);
    // 100 header, 2 flags, 16 shape header, 28 transform, 20 point data, 4 paint length, 4 for
    // mode and kind and 4 colour bytes make 178.
    ASSERT_EQ(w.at, 178u);

    // 2: marked open stroke, linear gradient, layer block.
    EXPECT_EQ(w.U16(), kMarked | kHasShape | kHasPaint | kHasLayer);
    ExpectShapeHeader(w, 2 + 2 * 6, kOpenShape, 1, {-10, 0, 10, 0});
    ExpectIdentityTransform(w);
    EXPECT_EQ(w.U16(), 2);
    ExpectPoint(w, -10, 0, 3, kCornerPoint);
    ExpectPoint(w, 10, 0, 3, kCornerPoint);
    // The length counts the paint data only; the mode and kind words that follow it are extra.
    EXPECT_EQ(w.U32(), 92u);
    EXPECT_EQ(w.S16(), kStrokeOnly);
    EXPECT_EQ(w.S16(), kLinearGradient);
    // Remembers where the data begins, because the channel offsets are relative to it and not to
    // the current position.
    std::size_t data = w.at;
    EXPECT_EQ(w.S16(), 3);
    for (const int p : {12, -5, 7, 100, 0}) EXPECT_EQ(w.S16(), p);
    ExpectStops(w, data, {{0, 255, 0, 0, 255}, {128, 0, 255, 0, 200}, {255, 0, 0, 255, 100}});
    // Even with no data, the four 16-bit layer fields still follow the length.
    EXPECT_EQ(w.U32(), 0u);  // layer data length
    EXPECT_EQ(w.S16(), 1);   // layer
    EXPECT_EQ(w.U16(), 2);   // reserved, as writers put it
    EXPECT_EQ(w.S16(), 3);   // round
    EXPECT_EQ(w.S16(), 200);

    // 3: two subpaths, radial gradient, custom profile curve.
    EXPECT_EQ(w.U16(), kHasShape | kHasPaint | kHasLayer);
    // Each subpath brings its own point count, so the length is 2 * (2 + 18) = 40. The box covers
    // both; the second triangle lies inside the first.
    ExpectShapeHeader(w, 2 * (2 + 3 * 6), 0, 2, {0, 0, 20, 20});
    ExpectIdentityTransform(w);
    EXPECT_EQ(w.U16(), 3);
    ExpectPoint(w, 0, 0, 1, kCornerPoint);
    ExpectPoint(w, 20, 0, 1, kCornerPoint);
    ExpectPoint(w, 20, 20, 1, kCornerPoint);
    EXPECT_EQ(w.U16(), 3);
    ExpectPoint(w, 5, 5, 2, kControlPoint);
    ExpectPoint(w, 15, 5, 2, kControlPoint);
    ExpectPoint(w, 10, 15, 2, kControlPoint);
    EXPECT_EQ(w.U32(), 92u);
    EXPECT_EQ(w.S16(), kInteriorOnly);
    EXPECT_EQ(w.S16(), kRadialGradient);
    data = w.at;
    EXPECT_EQ(w.S16(), 2);
    for (const int p : {-3, 1, 2, 50, 60}) EXPECT_EQ(w.S16(), p);
    ExpectStops(w, data, {{0, 1, 2, 3, 4}, {255, 5, 6, 7, 8}});
    // Two 16-bit words, then 16 bytes of x and 16 of y: 4 + 32 = 36.
    EXPECT_EQ(w.U32(), 36u);
    EXPECT_EQ(w.S16(), 0);
    EXPECT_EQ(w.U16(), 2);
    EXPECT_EQ(w.S16(), kProfileCustom);
    EXPECT_EQ(w.S16(), 0);
    data = w.at;
    EXPECT_EQ(w.S16(), 3);  // points
    EXPECT_EQ(w.S16(), 2);  // cubic spline
    for (const int x : {0, 65, 255}) EXPECT_EQ(w.U8(), x);
    // Only 3 of the 16 x slots are in use, so the walker skips to the y values at 4 + 16 = 20.
    w.at = data + 20;
    for (const int y : {255, 226, 0}) EXPECT_EQ(w.U8(), y);
    w.at = data + 36;

    // 4: edge-distance ramp (mode written as a number).
    EXPECT_EQ(w.U16(), kHasShape | kHasPaint);
    ExpectSquareOrTriangle(w, 4);
    EXPECT_EQ(w.U32(), 92u);
    EXPECT_EQ(w.S16(), 3);
    // The edge ramp shares the gradient layout; its five parameters are all 0 here.
    EXPECT_EQ(w.S16(), kEdgeRamp);
    data = w.at;
    EXPECT_EQ(w.S16(), 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.S16(), 0);
    ExpectStops(w, data, {{0, 9, 9, 9, 255}, {255, 90, 90, 90, 255}});

    // 5: random pick.
    EXPECT_EQ(w.U16(), kHasShape | kHasPaint);
    ExpectSquareOrTriangle(w, 3);
    // An 8-byte head and four channels of 16 bytes: 8 + 64 = 72.
    EXPECT_EQ(w.U32(), 72u);
    EXPECT_EQ(w.S16(), kStrokeAndInterior);
    EXPECT_EQ(w.S16(), kRandomPick);
    data = w.at;
    EXPECT_EQ(w.S16(), 2);
    EXPECT_EQ(w.S16(), 77);
    EXPECT_EQ(w.U32(), 0u);  // reserved
    // Rows are channels and columns are entries, so the first entry is 1, 2, 3, 4 and the second
    // 5, 6, 7, 8.
    const int picks[4][2] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}};
    for (std::size_t channel = 0; channel < 4; ++channel) {
        w.at = data + 8 + 16 * channel;
        EXPECT_EQ(w.U8(), picks[channel][0]);
        EXPECT_EQ(w.U8(), picks[channel][1]);
    }
    w.at = data + 72;

    // 6: 2 x 2 bitmap, BGRA, bottom row first.
    EXPECT_EQ(w.U16(), kHasShape | kHasPaint);
    ExpectSquareOrTriangle(w, 3);
    // Seven 32-bit fields take 28 bytes, and 2 x 2 pixels of 4 bytes take 16.
    EXPECT_EQ(w.U32(), 28u + 16u);
    EXPECT_EQ(w.S16(), kStrokeAndInterior);
    EXPECT_EQ(w.S16(), kBitmap);
    for (const int v : {0, 2, 2, 0, 0, 16, 16}) EXPECT_EQ(w.S32(), v);
    const int pixels[4][4] = {{0xff, 0, 0, 0x82}, {0x03, 0x02, 0x01, 0x83}, {0, 0, 0xff, 0x80}, {0, 0xff, 0, 0x81}};
    for (const auto& px : pixels)
        for (const int v : px) EXPECT_EQ(w.U8(), v);

    // 7: texture alone.
    EXPECT_EQ(w.U16(), kHasTexture);
    // For a texture the version follows the length and is not counted in it.
    EXPECT_EQ(w.U32(), 160u);
    EXPECT_EQ(w.U32(), 1u);
    data = w.at;
    // The setup holds five arrays of eight 32-bit values, one array per field. A generator's
    // values therefore lie 32 bytes apart, with generator 3 starting 12 bytes into each array.
    const int generator0[5] = {20, 7, 50, 1, 1};
    const int generator3[5] = {-4, -9, 120, 0, 0};
    for (std::size_t field = 0; field < 5; ++field) {
        w.at = data + 32 * field;
        EXPECT_EQ(w.S32(), generator0[field]) << "field " << field;
        w.at = data + 32 * field + 12;
        EXPECT_EQ(w.S32(), generator3[field]) << "field " << field;
    }
    w.at = data + 160;

    // 8: no blocks: only the flags.
    EXPECT_EQ(w.U16(), 0);

    // 9: unknown paint kind with its bytes.
    EXPECT_EQ(w.U16(), kHasShape | kHasPaint);
    ExpectSquareOrTriangle(w, 3);
    // The reader keeps the data of a kind it does not know, so its length and bytes must come
    // through unchanged.
    EXPECT_EQ(w.U32(), 5u);
    EXPECT_EQ(w.S16(), kStrokeAndInterior);
    EXPECT_EQ(w.S16(), 7);
    for (const int v : {1, 2, 3, 4, 5}) EXPECT_EQ(w.U8(), v);
    // Ending exactly at the last byte proves that the nine records fill the body with nothing left
    // over.
    EXPECT_EQ(w.at, bytes.size());
}

// Runs the decoders on the records that the test above checks byte by byte, so an error here
// points to decoding and not to the stored layout.
TEST_F(EveryKind, DecodedRecordsCarryTheTextsValues) {
    const auto& records = document.Records();
    ASSERT_EQ(records.size(), 9u);
    EXPECT_TRUE(records[1].IsMarked());
    EXPECT_TRUE(records[1].shape->IsOpen());
    const ActGradient linear = DecodeGradient(records[1].paint->data);
    EXPECT_EQ(linear.stopCount, 3);
    // The fourth of the five parameter words, after 12, -5 and 7.
    EXPECT_EQ(linear.params[3], 100);
    const ActProfileCurve curve = DecodeProfileCurve(records[2].layer->data);
    EXPECT_EQ(curve.count, 3);
    EXPECT_EQ(curve.y[1], 226);
    const ActBitmapPaint bitmap = DecodeBitmap(records[5].paint->data);
    EXPECT_EQ(bitmap.width, 2);
    EXPECT_EQ(bitmap.right, 16);
    const ActTextureSetup texture = DecodeTextureSetup(records[6].texture->data);
    // Generator 3's third value, 120, at 2 * 32 + 12 = 76 bytes into the setup.
    EXPECT_EQ(texture.falloff[3], 120);
    // A record with only a texture block does not count as drawn.
    EXPECT_FALSE(records[6].IsDrawn());
    EXPECT_EQ(records[7].flags, 0);
    EXPECT_EQ(records[8].paint->kind, 7);
}

TEST(ActResource, AMissingResourceIsReportedByNameAndLeavesTheDocumentEmpty) {
    platform::MessageRecorder boxes;
    ActDocument document;
    // Finds the same resource as "every_kind", so the case of the name does not matter. It also
    // fills the document, without which the emptiness after the failed read would prove nothing.
    ASSERT_EQ(document.ReadResource(nullptr, "EVERY_KIND"), 1);
    EXPECT_EQ(document.ReadResource(nullptr, "ACT_NOWHERE"), 0);
    EXPECT_EQ(document.Header().recordCount, 0);
    EXPECT_TRUE(document.Records().empty());
    const auto messages = boxes.Messages();
    // One message for two reads: the successful one shows no box.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "ACT");
    EXPECT_EQ(messages[0].text, "Resource not found : ACT_NOWHERE");
}

}  // namespace
}  // namespace canvora::act
