// The document: its empty state, reading, writing, appending and the header
// setters, with the header copy and the store's first 100 bytes kept equal.
#include <gtest/gtest.h>

#include <sstream>

#include "act/format/act_document.h"
#include "act/format/tests/act_test_pictures.h"
#include "platform/message_recorder.h"

namespace canvora::act {
namespace {

using namespace testing;

// Drives ActDocument through reading, writing, appending, resetting and naming, mostly on small
// pictures encoded in memory. The document holds its header twice, decoded and as the first bytes
// of its store, so the two helpers here fetch one copy each and the tests that change the header
// compare them. Failing calls run under a MessageRecorder, which collects the box they would show.
// The last test covers how a shape looks up points outside a subpath.
std::vector<std::uint8_t> HeaderOf(ActDocument& d) {
    const auto b = HeaderBytes(d.Header());
    return {b.begin(), b.end()};
}

std::vector<std::uint8_t> StoreHeaderOf(ActDocument& d) {
    auto bytes = d.Bytes();
    // Bytes() returns header and body together; cutting to 100 leaves the header as the store has
    // it.
    bytes.resize(100);
    return bytes;
}

TEST(ActDocumentReset, GivesTheEmptyPictureAndKeepsExtentOriginAndHeights) {
    ActDocument d;
    EXPECT_EQ(d.Header().Name(), "");
    EXPECT_EQ(d.Header().red, 255);
    EXPECT_EQ(d.Header().azimuth, 32);
    EXPECT_EQ(d.Header().intensity, 128);
    EXPECT_EQ(d.Header().scale, 1000);
    EXPECT_EQ(d.Header().shift, 1);
    EXPECT_EQ(d.Header().layerCount, 0);
    EXPECT_EQ(d.Bytes().size(), 100u);

    d.SetExtent(1, 2, 300, 400);
    // The background is changed as well, so the test can tell what Reset restores (red back to
    // 255) from what it keeps (the 300 by 400 extent).
    d.SetBackground(1, 2, 3);
    d.Reset();
    double ox, oy, w, h;
    d.GetExtent(ox, oy, w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 400);
    EXPECT_EQ(d.Header().red, 255);
    EXPECT_EQ(HeaderOf(d), StoreHeaderOf(d));
}

TEST(ActDocumentRead, ReadsThroughTheBodyAndNoFurther) {
    auto bytes = Bytes(PictureOf(TriangleRecord()));
    const std::size_t size = bytes.size();
    // Three bytes beyond the body size in the header. Reading them would move the stream past the
    // 'a' that the test fetches next.
    bytes.insert(bytes.end(), {'a', 'b', 'c'});
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    ActDocument d;
    ASSERT_EQ(d.Read(file), 1);
    EXPECT_EQ(d.Bytes().size(), size);
    char next = 0;
    file.get(next);
    EXPECT_EQ(next, 'a');  // bytes after the body stay unread
    EXPECT_EQ(d.LastFault(), ActFault::kNone);
}

TEST(ActDocumentRead, AResourceLongerThanItsPictureIsReadToTheBodySize) {
    // 288 bytes whose header gives a body of 172: 272 are read.
    ActRecord r;
    r.texture = ActTexture{1, std::vector<std::uint8_t>(160, 0)};
    auto bytes = Bytes(PictureOf(std::move(r)));
    // 100 header, 2 flags, 8 for the texture's length and version, 160 data and 2 more flags make
    // 272. The resize fills with zeros, so the second record has no blocks.
    bytes.resize(100 + 2 + 8 + 160 + 2);  // a second, empty record
    Put16(bytes, 0x40, 2);
    Put32(bytes, 0x44, 172);
    // Adds 16 bytes past the end the header gives; they must not show up in the store.
    bytes.resize(288, 0xEE);
    ActDocument d;
    ASSERT_EQ(d.ReadBytes(bytes), 1);
    EXPECT_EQ(d.Bytes().size(), 272u);
    EXPECT_EQ(d.Records().size(), 2u);
}

TEST(ActDocumentWrite, WritesTheStoreAsReadReservedBytesIncluded) {
    auto bytes = Bytes(PictureOf(TriangleRecord()));
    bytes[0x2E] = 0xAB;  // reserved: shipped pictures hold leftovers here
    bytes[0x62] = 0xCD;
    ActDocument d;
    ASSERT_EQ(d.ReadBytes(bytes), 1);
    std::ostringstream out;
    ASSERT_EQ(d.Write(out), 1);
    EXPECT_EQ(out.str(), std::string(bytes.begin(), bytes.end()));
}

TEST(ActDocumentWrite, AFailingStreamShowsWriteError) {
    platform::MessageRecorder boxes;
    ActDocument d;
    std::ostringstream out;
    // The stream is already bad before the call, so the write fails without needing a full disk.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(d.Write(out), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Write Error");
}

TEST(ActDocumentAppend, AddsTheOtherRecordsAndDropsOnlyUnreachableBytes) {
    ActDocument d;
    auto own = Bytes(PictureOf(TriangleRecord()));
    own.insert(own.end(), {9, 9});  // trailing bytes, never read
    // The body size grows by the same 2, which makes the nines part of the body. The record count
    // stays 1, so they end up as trailing bytes that belong to no record.
    Put32(own, 0x44, Get32(own, 0x44) + 2);
    ASSERT_EQ(d.ReadBytes(own), 1);

    ActRecord texture;
    texture.texture = ActTexture{2, {1, 2, 3}};
    ActPicture other = PictureOf(texture);
    other.body.records.push_back(TriangleRecord());
    const auto otherBytes = Bytes(other);
    std::istringstream file(std::string(otherBytes.begin(), otherBytes.end()));
    ASSERT_EQ(d.Append(file), 1);

    // One record of its own plus two appended. Had the two nines stayed in front of the new
    // records, a reader would take them for the flags of record 2, which the read-back below would
    // show.
    EXPECT_EQ(d.Header().recordCount, 3);
    ASSERT_EQ(d.Records().size(), 3u);
    EXPECT_EQ(d.Records()[1].texture->version, 2u);
    EXPECT_EQ(HeaderOf(d), StoreHeaderOf(d));
    // The store reads back as the same three records.
    ActDocument again;
    ASSERT_EQ(again.ReadBytes(d.Bytes()), 1);
    EXPECT_EQ(again.Records().size(), 3u);
    EXPECT_TRUE(again.Trailing().empty());
}

TEST(ActDocumentAppend, ARefusedPictureLeavesTheDocumentAsItWas) {
    platform::MessageRecorder boxes;
    ActDocument d;
    const auto own = Bytes(PictureOf(TriangleRecord()));
    ASSERT_EQ(d.ReadBytes(own), 1);
    auto bad = Bytes(PictureOf(TriangleRecord()));
    // Overwrites the point count of 3, so the fault lies in the appended picture while the
    // document's own stays sound.
    Put16(bad, kPointData, 0);  // a subpath of 0 points
    std::istringstream file(std::string(bad.begin(), bad.end()));
    EXPECT_EQ(d.Append(file), 0);
    EXPECT_EQ(d.LastFault(), ActFault::kEmptySubpath);
    // The whole store is compared, so a partly done append would show even if the record count
    // were right.
    EXPECT_EQ(d.Bytes(), own);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, "Read Error");
}

TEST(ActDocumentAppend, ARecordCountBeyond32767IsRefused) {
    ActPicture big;
    // Twice 20000 is 40000, more than the signed 16-bit record count can hold, though each picture
    // is valid by itself.
    big.body.records.resize(20000);
    ActDocument d;
    ASSERT_EQ(d.ReadBytes(Bytes(big)), 1);
    const auto more = Bytes(big);
    std::istringstream file(std::string(more.begin(), more.end()));
    platform::MessageRecorder boxes;
    EXPECT_EQ(d.Append(file), 0);
    EXPECT_EQ(d.Header().recordCount, 20000);
}

struct NameCase {
    const char* path;
    const char* name;
};

class ActDocumentSetName : public ::testing::TestWithParam<NameCase> {};

// Checks the returned name, the stored name and both header copies, since setting the name has to
// update all of them.
TEST_P(ActDocumentSetName, TakesTheFileNameWithoutItsExtension) {
    ActDocument d;
    EXPECT_EQ(d.SetName(GetParam().path), GetParam().name);
    EXPECT_EQ(d.GetName(), GetParam().name);
    EXPECT_EQ(HeaderOf(d), StoreHeaderOf(d));
}

// The name starts after the last slash or backslash and ends at the first dot from there, so
// bar.save.act gives bar. The 43-character name is cut to 39, which leaves room for a closing zero
// in the 40 bytes between offsets 0x06 and 0x2E.
INSTANTIATE_TEST_SUITE_P(Table, ActDocumentSetName,
                         ::testing::Values(NameCase{"button.act", "button"}, NameCase{"pictures/ok.act", "ok"},
                                           NameCase{"C:\\pics\\bar.save.act", "bar"},
                                           // A dot in a folder name does not cut the name.
                                           NameCase{"/home/a.b/scene.act", "scene"},
                                           NameCase{"plain", "plain"},
                                           NameCase{"0123456789012345678901234567890123456789xyz.act",
                                                    "012345678901234567890123456789012345678"}));

TEST(ActShapePoints, AClosedSubpathWrapsEuclideanlyAndAnOpenOneClamps) {
    ActShape s;
    s.subpaths = {{ActPoint::Make(1, 0, 0, kCornerPoint), ActPoint::Make(2, 0, 0, kControlPoint),
                   ActPoint::Make(3, 0, 0, kCornerPoint)}};
    EXPECT_EQ(s.PointAt(0, -1).x, 3);
    EXPECT_EQ(s.PointAt(0, -2).x, 2);
    // With 3 points, -7 becomes -7 + 9 = 2, the third point. The plain % operator would give -1
    // here, so a negative remainder needs correcting.
    EXPECT_EQ(s.PointAt(0, -7).x, 3);
    EXPECT_EQ(s.PointAt(0, 4).x, 2);
    EXPECT_EQ(s.PointAt(0, 1).type, kControlPoint);
    s.flags = kOpenShape;
    EXPECT_EQ(s.PointAt(0, -2).x, 1);
    // An index outside an open subpath takes the coordinates of the nearest end but type 0; the
    // index 2 below is inside and keeps its own type.
    EXPECT_EQ(s.PointAt(0, -2).type, 0);
    EXPECT_EQ(s.PointAt(0, 5).x, 3);
    EXPECT_EQ(s.PointAt(0, 5).type, 0);
    EXPECT_EQ(s.PointAt(0, 2).type, kCornerPoint);
}

}  // namespace
}  // namespace canvora::act
