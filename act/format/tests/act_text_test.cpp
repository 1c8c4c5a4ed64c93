// The text form: actc of actdump's output gives the same bytes, also for the
// bytes the reader does not interpret; mistakes in a text name their line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "act/format/act_document.h"
#include "act/format/act_text.h"
#include "act/format/tests/act_test_pictures.h"

namespace canvora::act {
namespace {

using namespace testing;

// Binary mode keeps the bytes unchanged, so this also serves to compare picture files. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Uses EXPECT_TRUE because the ASSERT macros need a function returning void. A text that fails to
// compile marks the test as failed and gives an empty vector.
std::vector<std::uint8_t> Compile(const std::string& text) {
    std::string error;
    auto picture = ReadActText(text, error);
    EXPECT_TRUE(picture) << error;
    return picture ? EncodeActPicture(*picture) : std::vector<std::uint8_t>{};
}

// Dump and compile again.
std::vector<std::uint8_t> RoundTrip(const std::vector<std::uint8_t>& bytes) {
    return Compile(WriteActText(DecodeActPicture(bytes)));
}

TEST(ActTextRoundTrip, TheHandWrittenPictureOfEveryKind) {
    const auto bytes = Compile(ReadText(ACT_EVERY_KIND_TEXT));
    // Stops here after a failed compile, so that RoundTrip is not handed an empty picture.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(RoundTrip(bytes), bytes);
}

// Unread bytes in every place they can hide.
std::vector<std::uint8_t> PictureWithLeftovers() {
    ActPicture p = PictureOf(TriangleRecord());
    p.header.SetName("leftovers");
    p.header.name[20] = 'z';  // after the terminator
    p.header.reserved2E = {0x12, 0x34};
    p.header.reserved42 = {0x56, 0};
    p.header.reserved4B = 0x78;
    p.header.reserved62 = {0, 0x9A};
    p.header.magic = {'X', 'C', 'T', 1};
    p.header.headerSize = 96;

    // This reference points into the vector and must not be used after the next push_back, which
    // may move the records.
    ActRecord& r = p.body.records[0];
    r.flags = 0x0410 | kMarked;
    r.shape->reserved = 7;
    r.shape->flags = 0x0F00;
    r.shape->tail = {1, 2, 3};
    r.shape->boxLeft = -30000;
    r.paint->data.insert(r.paint->data.end(), {0, 0, 0, 0, 5});  // beyond the flat colour

    ActRecord gradient = TriangleRecord();
    ActGradient g;
    g.stopCount = 2;
    g.params = {1, 2, 3, 4, 5};  // the last is not read by a linear gradient
    g.position = {0, 255, 99};   // a slot after the count
    g.colours.alpha[15] = 42;
    gradient.paint = ActPaint{kStrokeOnly, kLinearGradient, Encode(g)};
    gradient.layer = ActLayer{2, 9, 4, 17, {8, 8}};
    // Stored as a copy, so g and the local record can change afterwards without touching what is
    // already in the picture.
    p.body.records.push_back(gradient);

    ActRecord edge = TriangleRecord();
    // Only params is replaced: the stop count, the positions and the alpha in slot 15 carry over
    // from the linear gradient above.
    g.params = {6, 0, 0, 0, 7};
    edge.paint = ActPaint{-4, kEdgeRamp, Encode(g)};
    ActProfileCurve c;
    c.count = 2;
    c.kind = 5;
    // The third value lies past the two counted points and must survive all the same.
    c.x = {0, 255, 3};
    edge.layer = ActLayer{0, 2, kProfileCustom, 0, Encode(c)};
    edge.layer->data.push_back(1);
    p.body.records.push_back(edge);

    ActRecord pick = TriangleRecord();
    ActRandomPickPaint rp;
    rp.count = 1;
    rp.reserved = {1, 2, 3, 4};
    // Slot 9 is far beyond the count of 1.
    rp.colours.red[9] = 9;
    pick.paint = ActPaint{kStrokeAndInterior, kRandomPick, Encode(rp)};
    p.body.records.push_back(pick);

    ActRecord bitmap = TriangleRecord();
    ActBitmapPaint b;
    b.unread = -77;
    b.width = 1;
    b.height = 2;
    // One pixel by two rows at 4 bytes a pixel makes these 8 bytes; the byte pushed after encoding
    // is surplus.
    b.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    bitmap.paint = ActPaint{kStrokeAndInterior, kBitmap, Encode(b)};
    bitmap.paint->data.push_back(0);
    p.body.records.push_back(bitmap);

    // A bitmap of no rows may be as wide as the field holds.
    ActRecord emptyBitmap = TriangleRecord();
    ActBitmapPaint wide;
    wide.width = 1619001372;
    emptyBitmap.paint = ActPaint{kStrokeAndInterior, kBitmap, Encode(wide)};
    p.body.records.push_back(emptyBitmap);
    wide.width = 0;
    wide.height = 16777216;  // and as high: no rows to list
    // The record pushed before is a copy and keeps the wide bitmap; only this second one gets the
    // high bitmap.
    emptyBitmap.paint->data = Encode(wide);
    p.body.records.push_back(emptyBitmap);

    ActRecord other;
    other.shape = TriangleRecord().shape;
    other.paint = ActPaint{kStrokeAndInterior, 0, {1, 0, 0, 0, 0, 0, 0, 2}};
    ActTextureSetup t;
    t.tile[7] = -1;
    other.texture = ActTexture{1, Encode(t)};
    // Brings the data to exactly 170 bytes; bytes added here are 0.
    other.texture->data.resize(170, 0);
    p.body.records.push_back(other);

    ActRecord oldTexture;
    // This record sets neither shape nor paint, so the text must also manage with a texture and a
    // layer alone.
    oldTexture.texture = ActTexture{3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    oldTexture.layer = ActLayer{0, 2, 0, 0, {}};
    p.body.records.push_back(oldTexture);

    p.body.trailing = std::vector<std::uint8_t>(40, 0xAA);
    // A zero among the 0xAA bytes makes the trailing data differ from a plain run of one value.
    p.body.trailing[3] = 0;
    return Bytes(p);
}

TEST(ActTextRoundTrip, KeepsEveryByteTheReaderDoesNotInterpret) {
    const auto bytes = PictureWithLeftovers();
    // Checked on its own first, so a picture the decoder refuses is reported here and not as an
    // exception out of RoundTrip.
    ASSERT_NO_THROW(DecodeActPicture(bytes));
    EXPECT_EQ(RoundTrip(bytes), bytes);
    // The text stays the size of the picture: no rows for a bitmap without pixels.
    EXPECT_LT(WriteActText(DecodeActPicture(bytes)).size(), 20 * bytes.size());
}

TEST(ActTextRoundTrip, FloatsKeepEveryBitAndNamesTheirEscapes) {
    ActPicture p = PictureOf(TriangleRecord());
    p.header.width = 0.1f;
    // Negative zero compares equal to zero as a float; only the comparison of encoded bytes shows
    // a lost sign.
    p.header.originX = -0.0f;
    // Holds the characters that clash with a quoted word (tab, quote, backslash) and a byte above
    // 127, which is not valid UTF-8 by itself.
    p.header.SetName("tab\there \"quoted\" \\ \xE9");
    p.body.records[0].shape->angle = 3.14159274f;
    p.body.records[0].shape->scaleX = 1e-30f;
    p.body.records[0].shape->translateY = -123456.789f;
    const auto bytes = Bytes(p);
    EXPECT_EQ(RoundTrip(bytes), bytes);
}

TEST(ActTextRoundTrip, ThroughTheToolsThemselves) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("act_tools_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto original = dir / "original.act";
    const auto text = dir / "dumped.txt";
    const auto again = dir / "again.act";
    {
        const auto bytes = PictureWithLeftovers();
        // The enclosing block closes the stream, which flushes the file before actdump opens it.
        std::ofstream out(original, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string tools = ACT_TOOLS_DIR;
    ASSERT_EQ(std::system((tools + "/actdump " + original.string() + " " + text.string()).c_str()), 0);
    ASSERT_EQ(std::system((tools + "/actc " + text.string() + " " + again.string()).c_str()), 0);
    EXPECT_EQ(ReadText(again.string()), ReadText(original.string()));

    // A refused picture: actdump says why and exits 1; nothing is printed.
    {
        std::ofstream out(original, std::ios::binary | std::ios::trunc);
        // Three bytes are far fewer than the 100 of a header, so the picture has to be refused.
        out << "ACT";
    }
    // std::system returns a wait status, from which WEXITSTATUS takes the exit code. The expected
    // message is sent to /dev/null to keep it out of the test log.
    EXPECT_EQ(WEXITSTATUS(std::system((tools + "/actdump " + original.string() + " " + text.string() + " 2>/dev/null").c_str())), 1);
    // A text with a mistake writes no picture.
    std::filesystem::remove(again);
    {
        std::ofstream out(text, std::ios::trunc);
        // A flat paint takes four numbers, as in the table below; the missing alpha is the
        // mistake.
        out << "record\n  paint both flat 1 2 3\n";
    }
    EXPECT_EQ(WEXITSTATUS(std::system((tools + "/actc " + text.string() + " " + again.string() + " 2>/dev/null").c_str())), 1);
    // The file from the successful run was removed above, so one found here could only come from
    // the failed compile.
    EXPECT_FALSE(std::filesystem::exists(again));
    std::filesystem::remove_all(dir);
}

// A faulty text and the complete message expected for it. The message is compared as a whole, so
// any change of wording in the reader has to be repeated here.
struct MistakeCase {
    const char* text;
    const char* error;
};

class ActTextMistakes : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(ActTextMistakes, NameTheirLine) {
    std::string error;
    EXPECT_FALSE(ReadActText(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

// The line named is where reading stopped, which may be the last line of an unfinished item: a
// subpath without points is reported at the subpath itself. In the two-patch case the first raw
// line, about 100 million bytes, stays under the limit of 134217728 and the second takes the sum
// over it, so the limit counts the whole text and not one patch. The 8000 by 4000 bitmap is
// refused because no rows follow it.
INSTANTIATE_TEST_SUITE_P(
    Table, ActTextMistakes,
    ::testing::Values(
        MistakeCase{"extent 400\n", "line 1: expected height at the end of the text"},
        MistakeCase{"shift 1\nbogus 3\n", "line 2: unknown header word \"bogus\""},
        MistakeCase{"record\n shape closed\n  subpath\n   corner 9000 0 1\n",
                    "line 4: point x 9000 is outside -8192..8191"},
        MistakeCase{"record\n shape closed\n  subpath\n", "line 3: a subpath needs at least one point"},
        MistakeCase{"record\n paint both linear\n  stop 0 1 2 3 4\n", "line 3: a gradient needs at least 2 stops"},
        MistakeCase{"record\n paint both flat 1 2 3 300\n", "line 2: alpha 300 is outside 0..255"},
        MistakeCase{"record\n paint both spots\n", "line 2: unknown paint kind \"spots\""},
        MistakeCase{"record\n paint both flat 1 2 3 4\n paint both flat 1 2 3 4\n", "line 3: a record has one paint"},
        MistakeCase{"name \"unterminated\n", "line 1: unterminated name"},
        MistakeCase{"extent nan 4\n", "line 1: expected a finite number for width, found \"nan\""},
        MistakeCase{"record\n layer -1\n", "line 2: layer index -1 is outside 0..32767"},
        MistakeCase{"raw @99 0102\n", "line 1: a header patch reaches past the 100 header bytes"},
        // Short lines that would ask for far more memory than the text could ever describe.
        MistakeCase{"record\n paint both flat 1 2 3 4\n  raw @100000000 00\n layer 0\n  raw @100000000 00\n",
                    "line 5: raw bytes add more than 134217728 bytes"},
        MistakeCase{"record\n paint both bitmap 8000 4000\n", "line 2: a bitmap lists its 4000 rows"}));

// The words stand on two lines without indentation, which shows that layout carries no meaning.
// Whatever the text leaves out comes from the defaults checked below.
TEST(ActTextDefaults, AHandWrittenPictureNeedsOnlyItsRecords) {
    std::string error;
    const auto picture = ReadActText("record shape closed subpath corner 0 0 1 corner 4 0 1 corner 4 4 1\n"
                                     "paint both flat 1 2 3 255\n",
                                     error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->header.width, 400.f);
    EXPECT_EQ(picture->header.layerCount, 3);
    EXPECT_EQ(picture->header.shift, 1);
    const ActShape& s = *picture->body.records[0].shape;
    // Box values are point coordinates plus 8192: the points span x 0 to 4, giving 8192 and 8196.
    // The lowest permitted coordinate, -8192, would thus become 0.
    EXPECT_EQ(s.boxLeft, 8192);
    EXPECT_EQ(s.boxRight, 8196);
    EXPECT_EQ(s.widthScale, 1.f);
}

TEST(ActTextDefaults, EverySpaceCharacterSeparatesWords) {
    std::string error;
    // Vertical tab, form feed and carriage return stand where a space would; if one did not
    // separate, the numbers would not parse.
    const auto picture = ReadActText("extent\v300\f200\r\n", error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->header.height, 200.f);
}

}  // namespace
}  // namespace canvora::act
