// The job expansion and its estimates on small tables of inputs.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "imgio/image_format.h"
#include "launcher/core/batch_estimates.h"
#include "launcher/core/batch_queue.h"

namespace canvora::launcher {
namespace {

// Checks the size estimates first and then BuildJobs, which uses them to turn a settings record
// into a queue. An environment supplies the painter count, the picture sizes, the JPEG quality and
// the free space, so the tests need no files. BuildJobs pairs each input with the painters in its
// mask and their adjust files, and writes sizes and totals into the queue and back into the
// record. Sums are 64-bit, and the job list ends at 512.
TEST(BatchEstimates, InputBytesOfPicturesWithinAndBeyondTheLargestSide) {
    struct Case {
        int w, h, maxSide;
        std::int64_t bytes;
    };
    // An estimate is width x height x 3 after fitting the longer side to the limit: 12000 x 3000
    // at 10000 becomes 10000 x 2500, since 3000 x 10000 / 12000 is 2500. Sides of zero or below
    // give 0.
    const Case cases[] = {
        {12000, 3000, 10000, 10000LL * 2500 * 3},  // the longer side becomes the largest
        {3000, 12000, 10000, 2500LL * 10000 * 3},
        {10000, 10000, 10000, 10000LL * 10000 * 3},
        {12000, 12000, 10000, 10000LL * 10000 * 3},
        {640, 480, 10000, 640 * 480 * 3},
        // Beyond 32 bits: a 60000 x 60000 file is held to the largest side an Image takes.
        {60000, 60000, 100000, std::int64_t{kMaxPictureSide} * kMaxPictureSide * 3},
        {65535, 1, 0, 0},  // a largest side below 1 counts as 1: 1 x 0
        {2, 2, -5, 3},
        {0, 480, 10000, 0},
        {-4, 480, 10000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(EstimateInputBytes(c.w, c.h, c.maxSide), c.bytes) << c.w << "x" << c.h;
    // Every estimate fits the 32-bit size fields of a batch file.
    EXPECT_LE(EstimateInputBytes(65535, 65535, 65535), INT32_MAX);
}

TEST(BatchEstimates, ExtensionsAreTheFileNamesNotTheFolders) {
    EXPECT_EQ(ReplaceExtension("/home/a/my.photos/picture", "png"), "/home/a/my.photos/picture.png");
    EXPECT_EQ(ReplaceExtension("/home/a/my.photos/picture.jpg", "png"), "/home/a/my.photos/picture.png");
    // A backslash also ends a folder, so the dot in my.photos is left alone here too.
    EXPECT_EQ(ReplaceExtension("C:\\my.photos\\picture", "bmp"), "C:\\my.photos\\picture.bmp");
}

TEST(BatchEstimates, OutputFormatAndSizes) {
    // Format 0 keeps the input's name, so the output is in the format Imgio
    // writes that name in: a .jpeg or .tiff source is estimated as JPEG or
    // TIFF, not as BMP.
    struct Case {
        const char* path;
        int format;
    };
    // Names without a known picture extension fall back to BMP: .gif, .txt, a bare dot at the end,
    // and a name whose only dot is in its folder.
    const Case cases[] = {
        {"a/b.JPG", kFormatJpeg},   {"a/b.jpeg", kFormatJpeg},        {"a/b.JPE", kFormatJpeg},
        {"a/b.Tif", kFormatTiff},   {"a/b.tiff", kFormatTiff},        {"a/b.png", kFormatPng},
        {"a/b.dib", kFormatBmp},    {"a/b.bmp", kFormatBmp},          {"a/b.gif", kFormatBmp},
        {"my.png/noextension", kFormatBmp}, {"picture.png.txt", kFormatBmp}, {"a/b.", kFormatBmp},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EffectiveFormat(kFormatSame, c.path), c.format) << c.path;
        // The same answer Imgio gives for the name.
        const imgio::ImageFormat written = imgio::FormatOfName(c.path);
        const int expected = written == imgio::ImageFormat::Jpeg   ? kFormatJpeg
                             : written == imgio::ImageFormat::Tiff ? kFormatTiff
                             : written == imgio::ImageFormat::Png  ? kFormatPng
                                                                   : kFormatBmp;
        EXPECT_EQ(c.format, expected) << c.path;
    }
    EXPECT_EQ(EffectiveFormat(kFormatTiff, "a/b.png"), kFormatTiff);
    EXPECT_EQ(EffectiveFormat(9, "a/b.png"), kFormatPng) << "an unknown format is the source's";

    // Three million bytes are one million pixels at three bytes each; the JPEG estimates start
    // from the pixels, the others from the bytes.
    const std::int64_t s = 3000000;
    EXPECT_EQ(EstimateOutputBytes(kFormatBmp, s, 70), s);
    EXPECT_EQ(EstimateOutputBytes(kFormatTiff, s, 70), s + 2000);
    EXPECT_EQ(EstimateOutputBytes(kFormatPng, s, 70), s * 7 / 10);
    // Quality 70 gives 1000000 x 57 / 400 = 142500 bytes.
    EXPECT_EQ(EstimateOutputBytes(kFormatJpeg, s, 70), 1000000 * 57 / 400);
    EXPECT_EQ(EstimateOutputBytes(kFormatJpeg, s, 100), 1000000 * 333 / 400);
    EXPECT_EQ(EstimateOutputBytes(kFormatJpeg, s, 75), 1000000 * 72 / 400) << "other qualities count as 80";
    // 1000 pixels would give 142 bytes, so the lower bound takes over.
    EXPECT_EQ(EstimateOutputBytes(kFormatJpeg, 3000, 70), 2000) << "never below 2000";
    // Beyond 32 bits, no overflow.
    const std::int64_t huge = std::int64_t{kMaxPictureSide} * kMaxPictureSide * 3;
    // The pixel count times 333 passes 32 bits before the division, so the product has to be
    // formed in 64 bits.
    EXPECT_EQ(EstimateOutputBytes(kFormatJpeg, huge, 100), huge / 3 * 333 / 400);
}

// Pictures by path for the expansion: a missing one has no size.
BatchEnvironment TableEnvironment(int painters, std::map<std::string, std::pair<int, int>> pictures) {
    BatchEnvironment e;
    e.painterCount = painters;
    e.maxPictureSide = 10000;
    e.jpegQuality = 70;
    // The table is captured by copy because the callback outlives this function's parameter. For
    // an unknown path it returns false and leaves w and h untouched.
    e.pictureSize = [pictures](const std::string& path, int& w, int& h) {
        const auto it = pictures.find(path);
        if (it == pictures.end()) return false;
        w = it->second.first;
        h = it->second.second;
        return true;
    };
    // Five times 2^40 does not fit 32 bits, so a narrowed free-space value would show.
    e.freeBytes = [](const std::string&) { return std::int64_t{5} << 40; };
    return e;
}

TEST(BatchQueue, ExpandsFileMajorWithAdjustFilesInSlotOrder) {
    auto s = std::make_unique<BatchSettings>();
    s->inputCount = 3;
    SetFieldText(s->inputPaths[0], "/p/a.jpg");
    SetFieldText(s->inputPaths[1], "/p/b.png");
    SetFieldText(s->inputPaths[2], "/p/gone.bmp");
    s->painterMasks[0] = 0b101;  // painters 0 and 2
    s->painterMasks[1] = 0;      // no painter: no job
    s->painterMasks[2] = 0b10;
    s->adjustCounts[2] = 2;
    SetFieldText(s->adjustPaths[2][0], "/p/one.kao");
    SetFieldText(s->adjustPaths[2][1], "/p/two.kao");
    s->saveOutput = 1;
    BatchQueue queue;
    // These two are set beforehand to show that BuildJobs does not reset them.
    queue.running = 1;
    queue.currentJob = 7;
    BuildJobs(*s, TableEnvironment(3, {{"/p/a.jpg", {100, 50}}, {"/p/b.png", {10, 10}}}), queue);

    // a.jpg gives one job for painter 0, which has no adjust file, and two for painter 2, one per
    // adjust file; b.png gives none and gone.bmp one: 1 + 2 + 0 + 1.
    ASSERT_EQ(queue.jobs.size(), 4u);
    EXPECT_EQ(queue.jobs[0].painter, 0);
    EXPECT_EQ(queue.jobs[0].adjustPath, "");
    EXPECT_EQ(queue.jobs[1].adjustPath, "/p/one.kao");
    EXPECT_EQ(queue.jobs[2].adjustPath, "/p/two.kao");
    EXPECT_EQ(queue.jobs[2].painter, 2);
    EXPECT_EQ(queue.jobs[3].inputPath, "/p/gone.bmp");
    EXPECT_EQ(queue.jobs[3].inputBytes, 0) << "a missing file has size 0";
    EXPECT_EQ(queue.jobs[0].inputBytes, 15000);
    EXPECT_EQ(queue.jobs[0].outputBytes, 2000) << "a small JPEG is estimated at 2000";
    // The input is counted once per job, so a.jpg counts three times. b.png is measured at 300
    // bytes but has no job and adds nothing.
    EXPECT_EQ(queue.totalInputBytes, 3 * 15000);
    EXPECT_EQ(s->totalInputBytes, 3 * 15000);
    EXPECT_EQ(s->inputSizes[1], 300);
    EXPECT_EQ(queue.totalOutputBytes, 3 * 2000 + 0);
    EXPECT_EQ(queue.freeDiskBytes, std::int64_t{5} << 40);
    EXPECT_EQ(queue.running, 1) << "the runner's fields are left alone";
    EXPECT_EQ(queue.currentJob, 7);

    s->saveOutput = 0;
    BuildJobs(*s, TableEnvironment(3, {}), queue);
    // Without saving, the free space is set to 0 although the environment would report plenty.
    EXPECT_EQ(queue.freeDiskBytes, 0);
    // Painters the registry no longer holds paint nothing.
    BuildJobs(*s, TableEnvironment(1, {}), queue);
    // With one painter left only a.jpg with painter 0 remains. The queue is rebuilt on each call,
    // so the four earlier jobs are gone.
    EXPECT_EQ(queue.jobs.size(), 1u);
}

TEST(BatchQueue, StopsAtFiveHundredTwelveJobs) {
    auto s = std::make_unique<BatchSettings>();
    s->inputCount = 256;
    for (int i = 0; i < 256; ++i) {
        SetFieldText(s->inputPaths[i], "/p/" + std::to_string(i) + ".tif");
        s->painterMasks[i] = 0b111;
    }
    BatchQueue queue;
    BuildJobs(*s, TableEnvironment(3, {}), queue);
    ASSERT_EQ(queue.jobs.size(), 512u);
    // Three jobs per file put file 169 at 507 to 509. File 170 starts at 510 and the limit cuts
    // off its third painter.
    EXPECT_EQ(queue.jobs[509].inputPath, "/p/169.tif");
    EXPECT_EQ(queue.jobs[509].painter, 2);
    EXPECT_EQ(queue.jobs[510].inputPath, "/p/170.tif");
    EXPECT_EQ(queue.jobs[511].painter, 1);

    // Adjust files stop at the limit too, and hostile counts are held to the record.
    s->inputCount = 100000;
    s->adjustCounts[0] = 1 << 30;
    // Three counts exceed their tables at once: 100000 inputs for 256 slots, 2^30 adjust files for
    // 32, and 40 painters for a 32-bit mask. Each has to be clamped before it is used as an index
    // or a shift.
    BuildJobs(*s, TableEnvironment(40, {}), queue);
    EXPECT_EQ(queue.jobs.size(), 512u);
}

TEST(BatchQueue, LargePicturesSumBeyondThirtyTwoBits) {
    auto s = std::make_unique<BatchSettings>();
    s->inputCount = 1;
    SetFieldText(s->inputPaths[0], "/p/big.bmp");
    s->painterMasks[0] = 0xFFFFFFFFu;
    s->adjustCounts[0] = 32;
    BatchQueue queue;
    auto e = TableEnvironment(32, {{"/p/big.bmp", {20000, 20000}}});
    e.maxPictureSide = 20000;
    BuildJobs(*s, e, queue);
    // Painter 0 has 32 adjust slots and gives 32 jobs, the other 31 painters one each: 63. The
    // slots count although their paths are blank.
    ASSERT_EQ(queue.jobs.size(), 63u);
    // One picture is 1.2 billion bytes and fits 32 bits; 63 of them are 75.6 billion and do not. A
    // BMP output is estimated at its input's size, so both totals agree.
    const std::int64_t each = std::int64_t{20000} * 20000 * 3;
    EXPECT_EQ(queue.jobs[0].inputBytes, each);
    EXPECT_EQ(queue.totalInputBytes, 63 * each);
    EXPECT_EQ(queue.totalOutputBytes, 63 * each);
}

}  // namespace
}  // namespace canvora::launcher
