// Hostile pictures, one per check of the reader: each is refused cleanly
// ("Read Error" in an "ACT" box, result 0, the document left empty) from a
// stream and from memory, with the fault that names the check.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <sstream>

#include "act/format/act_document.h"
#include "act/format/tests/act_test_pictures.h"
#include "platform/message_recorder.h"

namespace canvora::act {
namespace {

using namespace testing;

// Each row of the table pairs a function that builds a damaged picture with the fault the reader
// must report for it. Rows either overwrite words in the encoded triangle picture or change the
// record before it is encoded. The Hostile fixture loads a good picture first, then feeds the row
// through ReadBytes or Read and applies one shared set of checks. Two closing tests confirm that
// the undamaged picture is readable and that the offsets used by the rows hit the intended fields.
struct HostileCase {
    const char* name;
    // A function instead of ready bytes, so the encoding runs inside the test and not while the
    // static table is initialised.
    std::function<std::vector<std::uint8_t>()> make;
    ActFault fault;
};

// The change is made before encoding, so the lengths written match the altered data. The reader
// then gets past its length checks and reaches the one the row is about.
std::vector<std::uint8_t> WithRecord(const std::function<void(ActRecord&)>& change) {
    ActRecord r = TriangleRecord();
    change(r);
    return Bytes(PictureOf(std::move(r)));
}

// Overwrites a word after encoding, so the lengths and counts around it stay as they were and can
// contradict it. Signed fields take their negative values in two's complement: 0xFFFF is -1 and
// 0x8000 is -32768.
std::vector<std::uint8_t> Poked(std::size_t at, std::uint16_t value) {
    auto bytes = Bytes(PictureOf(TriangleRecord()));
    Put16(bytes, at, value);
    return bytes;
}

// Also used for floats, which are given as their bit patterns.
std::vector<std::uint8_t> Poked32(std::size_t at, std::uint32_t value) {
    auto bytes = Bytes(PictureOf(TriangleRecord()));
    Put32(bytes, at, value);
    return bytes;
}

// Sets only the count and leaves the data at its full 92 bytes, so a count of 1 or 17 is refused
// for itself and not for a short block. Each channel has 16 slots.
ActPaint GradientPaint(int stops) {
    ActGradient g;
    g.stopCount = static_cast<std::int16_t>(stops);
    return ActPaint{kStrokeAndInterior, kLinearGradient, Encode(g)};
}

// As with gradients, the data keeps its full size whatever the count says; 17 is one more than the
// 16 slots of a channel.
ActPaint PickPaint(int count) {
    ActRandomPickPaint p;
    p.count = static_cast<std::int16_t>(count);
    return ActPaint{kStrokeAndInterior, kRandomPick, Encode(p)};
}

// The pixel bytes are chosen apart from width and height, so the size claimed can exceed the data.
// A 3 x 3 bitmap needs 36 bytes and gets 32. For 65536 x 65536 the need is 2^34 bytes, which wraps
// to 0 in 32 bits and would then seem to fit in 16.
ActPaint BitmapPaint(std::int32_t width, std::int32_t height, std::size_t pixelBytes) {
    ActBitmapPaint b;
    b.width = width;
    b.height = height;
    b.pixels.resize(pixelBytes);
    return ActPaint{kStrokeAndInterior, kBitmap, Encode(b)};
}

// The curve is encoded whole, with 16 slots for x and 16 for y, so only the count can be wrong.
ActLayer CustomProfile(int points) {
    ActProfileCurve c;
    c.count = static_cast<std::int16_t>(points);
    return ActLayer{0, 2, kProfileCustom, 0, Encode(c)};
}

// Starts from a default setup, so the field changed by the row is the only thing at fault. Version
// 1 is the one whose data is decoded as a setup.
ActTexture Texture(const std::function<void(ActTextureSetup&)>& change) {
    ActTextureSetup s;
    change(s);
    return ActTexture{1, Encode(s)};
}

// All exponent bits set with a nonzero fraction make a NaN; with a zero fraction, as below, they
// make an infinity, and the top bit adds the sign.
constexpr std::uint32_t kNaN = 0x7FC00000;
constexpr std::uint32_t kInfinity = 0x7F800000;

// The fault has to match exactly, so each row must pass the checks that come before its own. A
// point count of 4, for example, needs 2 + 4 * 6 = 26 bytes of the 20 present, while the paint
// block behind it stays intact. 0x4F800000 is 2^32 as a float: finite, but too large for an int.
const HostileCase kCases[] = {
    {"file shorter than the header", [] { return std::vector<std::uint8_t>(99, 0); }, ActFault::kShortHeader},
    {"body shorter than its size",
     [] {
         auto b = Bytes(PictureOf(TriangleRecord()));
         // The header still gives the old body size, so the body is one byte short.
         b.pop_back();
         return b;
     },
     ActFault::kShortBody},
    {"body size beyond any store", [] { return Poked32(0x44, 0xFFFFFFF0u); }, ActFault::kBodyTooLarge},
    {"negative record count", [] { return Poked(0x40, 0xFFFF); }, ActFault::kNegativeRecordCount},
    {"shift below 0", [] { return Poked(0x50, 0xFFFF); }, ActFault::kBadShift},
    {"shift of 32", [] { return Poked(0x50, 32); }, ActFault::kBadShift},
    {"NaN extent", [] { return Poked32(0x38, kNaN); }, ActFault::kNonFiniteFloat},
    {"infinite origin", [] { return Poked32(0x30, kInfinity); }, ActFault::kNonFiniteFloat},
    {"NaN shape angle", [] { return Poked32(kShapeHeader + 16, kNaN); }, ActFault::kNonFiniteFloat},
    {"infinite shape translation", [] { return Poked32(kShapeHeader + 40, kInfinity | 0x80000000u); },
     ActFault::kNonFiniteFloat},
    {"extent beyond an int", [] { return Poked32(0x3C, 0x4F800000u /* 4.3e9 */); }, ActFault::kExtentOutOfRange},
    {"more records than the body holds", [] { return Poked(0x40, 2); }, ActFault::kRecordPastEnd},
    {"paint length past the body", [] { return Poked32(kPointData + 2 + 18, 1000); }, ActFault::kRecordPastEnd},
    {"shape data length past the body", [] { return Poked(kShapeHeader, 30000); }, ActFault::kRecordPastEnd},
    {"negative point-data length", [] { return Poked(kShapeHeader, 0x8000); }, ActFault::kNegativeDataLength},
    {"negative subpath count", [] { return Poked(kShapeHeader + 6, 0xFFFF); }, ActFault::kNegativeSubpathCount},
    {"point count larger than its data", [] { return Poked(kPointData, 4); }, ActFault::kPointsPastData},
    {"subpath count larger than its data", [] { return Poked(kShapeHeader + 6, 2); }, ActFault::kPointsPastData},
    {"subpath of 0 points",
     [] { return WithRecord([](ActRecord& r) { r.shape->subpaths.push_back({}); }); }, ActFault::kEmptySubpath},
    {"flat paint of 3 bytes",
     [] { return WithRecord([](ActRecord& r) { r.paint->data.resize(3); }); }, ActFault::kPaintDataTooShort},
    {"gradient of 91 bytes",
     [] {
         return WithRecord([](ActRecord& r) {
             // Two stops are a valid count, which leaves the missing last byte of the 92 as the
             // only fault.
             r.paint = GradientPaint(2);
             r.paint->data.resize(91);
         });
     },
     ActFault::kPaintDataTooShort},
    {"gradient of 1 stop", [] { return WithRecord([](ActRecord& r) { r.paint = GradientPaint(1); }); },
     ActFault::kBadStopCount},
    {"gradient of 17 stops", [] { return WithRecord([](ActRecord& r) { r.paint = GradientPaint(17); }); },
     ActFault::kBadStopCount},
    {"random pick of 0 entries", [] { return WithRecord([](ActRecord& r) { r.paint = PickPaint(0); }); },
     ActFault::kBadPickCount},
    {"random pick of 17 entries", [] { return WithRecord([](ActRecord& r) { r.paint = PickPaint(17); }); },
     ActFault::kBadPickCount},
    {"bitmap larger than its data",
     [] { return WithRecord([](ActRecord& r) { r.paint = BitmapPaint(3, 3, 4 * 8); }); }, ActFault::kBitmapPastData},
    {"bitmap whose size overflows 32 bits",
     [] { return WithRecord([](ActRecord& r) { r.paint = BitmapPaint(65536, 65536, 16); }); },
     ActFault::kBitmapPastData},
    {"bitmap of negative width",
     [] { return WithRecord([](ActRecord& r) { r.paint = BitmapPaint(-1, 4, 16); }); }, ActFault::kBitmapPastData},
    {"negative layer index",
     [] { return WithRecord([](ActRecord& r) { r.layer = ActLayer{-1, 2, 0, 0, {}}; }); }, ActFault::kNegativeLayer},
    {"edge profile 7",
     [] { return WithRecord([](ActRecord& r) { r.layer = ActLayer{0, 2, 7, 0, {}}; }); }, ActFault::kBadProfile},
    {"negative edge profile",
     [] { return WithRecord([](ActRecord& r) { r.layer = ActLayer{0, 2, -1, 0, {}}; }); }, ActFault::kBadProfile},
    {"custom profile without its curve",
     [] { return WithRecord([](ActRecord& r) { r.layer = ActLayer{0, 2, kProfileCustom, 0, {}}; }); },
     ActFault::kProfileDataTooShort},
    {"custom profile of 17 points",
     [] { return WithRecord([](ActRecord& r) { r.layer = CustomProfile(17); }); }, ActFault::kBadProfileCount},
    {"custom profile of 1 point",
     [] { return WithRecord([](ActRecord& r) { r.layer = CustomProfile(1); }); }, ActFault::kBadProfileCount},
    {"texture of 159 bytes",
     [] {
         return WithRecord([](ActRecord& r) {
             r.texture = Texture([](ActTextureSetup&) {});
             // One byte less than the five fields of 32 bytes that make up a full setup.
             r.texture->data.resize(159);
         });
     },
     ActFault::kTextureDataTooShort},
    {"texture amount beyond 32767",
     [] {
         return WithRecord([](ActRecord& r) { r.texture = Texture([](ActTextureSetup& s) { s.amount[2] = 40000; }); });
     },
     ActFault::kTextureOutOfRange},
    {"texture smoothing of a million passes",
     [] {
         return WithRecord(
             [](ActRecord& r) { r.texture = Texture([](ActTextureSetup& s) { s.smoothing[5] = 1000000; }); });
     },
     ActFault::kTextureOutOfRange},
};

class Hostile : public ::testing::TestWithParam<HostileCase> {
protected:
    // A document holding a picture first, so "left empty" is visible.
    void SetUp() override { ASSERT_EQ(document.ReadBytes(Bytes(PictureOf(TriangleRecord()))), 1); }

    // Shared by both ways of reading. The fault is compared first, with its description printed on
    // a mismatch, then each sign of an empty document.
    void ExpectRefusedCleanly(int result) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(document.LastFault(), GetParam().fault) << DescribeFault(document.LastFault());
        EXPECT_EQ(document.Header().recordCount, 0);
        EXPECT_EQ(document.Header().bodySize, 0u);
        EXPECT_TRUE(document.Records().empty());
        EXPECT_EQ(document.Bytes().size(), 100u);
        const auto messages = boxes.Messages();
        // Exactly one box: SetUp's successful read must show none and the refusal must not show
        // two. ASSERT also stops the test before an empty list is indexed.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "ACT");
        EXPECT_EQ(messages[0].text, "Read Error");
    }

    // Lives as long as the fixture, so it is already recording when SetUp reads the good picture.
    platform::MessageRecorder boxes;
    ActDocument document;
};

TEST_P(Hostile, IsRefusedFromMemory) { ExpectRefusedCleanly(document.ReadBytes(GetParam().make())); }

TEST_P(Hostile, IsRefusedFromAStream) {
    const auto bytes = GetParam().make();
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    ExpectRefusedCleanly(document.Read(file));
}

INSTANTIATE_TEST_SUITE_P(Table, Hostile, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest accepts only letters, digits and underscores here, so "shift of 32" becomes
    // shift_of_32. Rows need names that still differ after this. The cast is needed because
    // isalnum is undefined for negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The fixture the table mutates is itself sound, with the offsets it pokes.
TEST(HostileFixture, TheUnchangedPictureIsReadAndThePokedWordsAreTheOnesMeant) {
    ActDocument document;
    auto bytes = Bytes(PictureOf(TriangleRecord()));
    ASSERT_EQ(document.ReadBytes(bytes), 1);
    // A point count of 2 bytes and three points of 6 bytes each give 20, which is also why the
    // paint length is found at kPointData + 20.
    EXPECT_EQ(Get16(bytes, kShapeHeader), 2 + 3 * 6);  // point-data length
    EXPECT_EQ(Get16(bytes, kShapeHeader + 6), 1);       // subpath count
    EXPECT_EQ(Get16(bytes, kPointData), 3);             // point count
    EXPECT_EQ(Get32(bytes, kPointData + 20), 4u);       // paint length
}

TEST(HostileFixture, AMagicOtherThanActWithConsistentSizesStillReads) {
    ActDocument document;
    auto bytes = Bytes(PictureOf(TriangleRecord()));
    // The reader does not insist on the magic; sizes and counts decide whether a picture is
    // accepted.
    bytes[0] = 'X';
    EXPECT_EQ(document.ReadBytes(bytes), 1);
}

}  // namespace
}  // namespace canvora::act
