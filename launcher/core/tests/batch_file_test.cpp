// Batch files: the byte layout, the ID form of the painter masks, and what a
// hostile file can and cannot do to the record.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "launcher/core/batch_file.h"
#include "support/little_endian.h"

namespace canvora::launcher {
namespace {

constexpr std::size_t kMasksAt = 32 + 67588;
constexpr std::size_t kAdjustCountsAt = 32 + 68612;

std::unique_ptr<BatchSettings> SampleSettings() {
    auto s = std::make_unique<BatchSettings>();
    s->inputCount = 2;
    SetFieldText(s->inputPaths[0], "/home/u/my.photos/a.jpg");
    SetFieldText(s->inputPaths[1], "/home/u/b.png");
    s->inputSizes[0] = 123456;
    s->painterMasks[0] = 0b111;
    s->painterMasks[1] = 0b100;
    s->adjustCounts[1] = 1;
    SetFieldText(s->adjustPaths[1][0], "/home/u/x.kao");
    s->saveOutput = 1;
    s->alertOnCompletion = 1;
    SetFieldText(s->outputFolder, "/home/u/out");
    s->outputFormat = kFormatPng;
    s->totalInputBytes = std::int64_t{3} << 33;
    s->availablePhysicalMemory = 0x12345678;
    return s;
}

std::int32_t WordAt(const std::string& bytes, std::size_t at) {
    return support::ReadWord32(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
}
void SetWordAt(std::string& bytes, std::size_t at, std::int32_t v) {
    support::WriteWord32(reinterpret_cast<std::uint8_t*>(bytes.data() + at), v);
}

const std::vector<int> kIds = {1, 2, 5};

TEST(BatchFile, LayoutAndHeader) {
    const std::string bytes = EncodeBatchFile(*SampleSettings(), kIds);
    ASSERT_EQ(bytes.size(), kBatchFileBytes);
    EXPECT_EQ(bytes.substr(0, 26), std::string("CANVORA ATELIER BATCH 3.0") + '\0');
    EXPECT_EQ(bytes.substr(25, 7), std::string(7, '\0'));
    EXPECT_EQ(WordAt(bytes, 32), 2);
    EXPECT_EQ(bytes.substr(36, 23), "/home/u/my.photos/a.jpg");
    EXPECT_EQ(WordAt(bytes, 32 + 66564), 123456);
    EXPECT_EQ(WordAt(bytes, 32 + 334988), 1) << "Save Output";
    EXPECT_EQ(bytes.substr(32 + 334996, 11), "/home/u/out");
    EXPECT_EQ(WordAt(bytes, 32 + 335256), kFormatPng);
    EXPECT_EQ(WordAt(bytes, 32 + 335260), 80) << "a fresh record's JPEG quality";
    EXPECT_EQ(WordAt(bytes, 32 + 335520), 0);
    EXPECT_EQ(WordAt(bytes, 32 + 335524), 3 << 1) << "64-bit totals, low word first";
    EXPECT_EQ(WordAt(bytes, 32 + 335544), 0x12345678);
}

TEST(BatchFile, RoundTripIsByteForByte) {
    const auto original = SampleSettings();
    const std::string bytes = EncodeBatchFile(*original, kIds);
    auto loaded = std::make_unique<BatchSettings>();
    ASSERT_TRUE(DecodeBatchFile(bytes, kIds, *loaded));
    EXPECT_EQ(EncodeBatchFile(*loaded, kIds), bytes);
    EXPECT_EQ(std::memcmp(loaded.get(), original.get(), sizeof(BatchSettings)), 0);
}

TEST(BatchFile, MasksTravelInIdForm) {
    // IDs 1, 2, 5 at positions 0, 1, 2: memory bit 2 is disk bit 4.
    const auto s = SampleSettings();
    const std::string bytes = EncodeBatchFile(*s, kIds);
    EXPECT_EQ(WordAt(bytes, kMasksAt), 0b10011);
    EXPECT_EQ(WordAt(bytes, kMasksAt + 4), 0b10000);
    EXPECT_EQ(s->painterMasks[0], 0b111u) << "saving converts a copy";

    // Painter 5 uninstalled: its bit is dropped; adjust tables stay by position.
    auto loaded = std::make_unique<BatchSettings>();
    ASSERT_TRUE(DecodeBatchFile(bytes, std::vector<int>{1, 2}, *loaded));
    EXPECT_EQ(loaded->painterMasks[0], 0b11u);
    EXPECT_EQ(loaded->painterMasks[1], 0u);
    EXPECT_EQ(loaded->adjustCounts[1], 1);

    // An ID above 32 (or below 1) has no bit: nothing is written for it and
    // nothing read, where a shift modulo 32 would alias ID 33 to ID 1.
    const std::vector<int> farIds = {1, 33, 0};
    auto s2 = std::make_unique<BatchSettings>();
    s2->painterMasks[0] = 0b110;
    const std::string far = EncodeBatchFile(*s2, farIds);
    EXPECT_EQ(WordAt(far, kMasksAt), 0);
    std::string aliased = far;
    SetWordAt(aliased, kMasksAt, 0b1);
    ASSERT_TRUE(DecodeBatchFile(aliased, farIds, *s2));
    EXPECT_EQ(s2->painterMasks[0], 0b1u) << "disk bit 0 is ID 1 only";
}

TEST(BatchFile, RefusedFilesLeaveTheRecordAsItWas) {
    const std::string good = EncodeBatchFile(*SampleSettings(), kIds);
    std::vector<std::string> hostile;
    hostile.push_back(good.substr(0, good.size() - 1));  // short
    hostile.push_back(good + "x");                       // long
    hostile.push_back(good.substr(0, 31));               // a header only
    hostile.push_back("");
    std::string lower = good;
    lower[0] = 'c';  // another case
    hostile.push_back(lower);
    std::string noTerminator = good;
    noTerminator[25] = ' ';  // the text followed by anything but a zero
    hostile.push_back(noTerminator);
    std::string other = good;
    other[22] = '4';
    hostile.push_back(other);

    const auto before = std::make_unique<BatchSettings>();
    SetFieldText(before->outputFolder, "kept");
    before->inputCount = 1;
    for (const std::string& bytes : hostile) {
        auto s = std::make_unique<BatchSettings>(*before);
        EXPECT_FALSE(DecodeBatchFile(bytes, kIds, *s)) << bytes.size();
        EXPECT_EQ(std::memcmp(s.get(), before.get(), sizeof(BatchSettings)), 0);
    }
    // Bytes after the header's terminator are not part of the text.
    std::string tail = good;
    tail[30] = 'z';
    auto s = std::make_unique<BatchSettings>();
    EXPECT_TRUE(DecodeBatchFile(tail, kIds, *s));
}

TEST(BatchFile, HostileCountsAndTextsAreHeldToTheRecord) {
    std::string bytes = EncodeBatchFile(*SampleSettings(), kIds);
    SetWordAt(bytes, 32, INT32_MIN);                 // input count -2^31
    SetWordAt(bytes, kAdjustCountsAt, INT32_MAX);    // adjust count 2^31 - 1
    SetWordAt(bytes, kAdjustCountsAt + 4, -7);
    SetWordAt(bytes, 32 + 334980, 77);               // an option other than 0 or 1
    SetWordAt(bytes, 32 + 335256, 1 << 30);          // an unknown format
    SetWordAt(bytes, 32 + 66564, -5);                // a negative size
    // Text fields filled to the last byte, without a terminator.
    std::memset(bytes.data() + 36, 'A', 260);
    std::memset(bytes.data() + 32 + 334996, 'B', 260);
    std::memset(bytes.data() + 32 + 68740 + 260 * 31, 'C', 260);
    auto s = std::make_unique<BatchSettings>();
    ASSERT_TRUE(DecodeBatchFile(bytes, kIds, *s));
    EXPECT_EQ(s->inputCount, 0);
    EXPECT_EQ(s->adjustCounts[0], 32);
    EXPECT_EQ(s->adjustCounts[1], 0);
    EXPECT_EQ(s->alertOnCompletion, 1);
    EXPECT_EQ(s->outputFormat, kFormatSame);
    EXPECT_EQ(s->inputSizes[0], 0);
    EXPECT_EQ(FieldText(s->inputPaths[0]), std::string(259, 'A'));
    EXPECT_EQ(FieldText(s->outputFolder), std::string(259, 'B'));
    EXPECT_EQ(FieldText(s->adjustPaths[0][31]), std::string(259, 'C'));

    SetWordAt(bytes, 32, INT32_MAX);
    ASSERT_TRUE(DecodeBatchFile(bytes, kIds, *s));
    EXPECT_EQ(s->inputCount, kBatchMaxInputs);
}

}  // namespace
}  // namespace canvora::launcher
