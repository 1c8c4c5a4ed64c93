// A scan's frames into one bitmap: the check of parameters from outside,
// the unpacking of 1-, 8- and 16-bit lines, the three-pass merge, padding
// and unknown line counts, and the frames that make a failed transfer.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "launcher/core/batch_estimates.h"
#include "launcher/core/scan_frames.h"

namespace canvora::launcher {
namespace {

using platform::SaneFrame;

// Follows scanned bytes on their way into a bitmap. CheckScanFrame judges the parameters,
// UnpackScanLine turns one line into blue, green and red, and ScanAssembly gathers lines and
// frames through BeginFrame, Add and EndFrame until TakeBitmap hands over the picture. The helpers
// build frames, feed them and read the result back. A bytesPerLine of 0 asks this helper for the
// exact line size, so any other value, even a wrong one, is passed on as given.
SaneFrame Frame(int format, int depth, int pixels, int lines, int bytesPerLine = 0) {
    SaneFrame frame{format, true, bytesPerLine, pixels, lines, depth};
    if (!bytesPerLine) frame.bytesPerLine = static_cast<int>(ScanLineBytes(frame));
    return frame;
}

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    // Blue, green, red of (x, y), y counted from the top.
    std::array<int, 3> At(int x, int y) const {
        // Bitmap rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and a stride
        // of 12.
        const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
        // The pixels follow a 40-byte header with the bottom row first, so row 0 from the top is
        // the last one in memory.
        const std::uint8_t* p = bytes.data() + 40 + stride * static_cast<std::size_t>(height - 1 - y) + x * 3;
        return {p[0], p[1], p[2]};
    }
};

Bitmap Take(ScanAssembly& assembly) {
    Bitmap bitmap;
    bitmap.bytes = assembly.TakeBitmap();
    // An assembly without a finished picture gives an empty vector. Width and height then stay 0
    // instead of being read from beyond the data.
    if (bitmap.bytes.size() >= 40) {
        std::memcpy(&bitmap.width, bitmap.bytes.data() + 4, 4);
        std::memcpy(&bitmap.height, bitmap.bytes.data() + 8, 4);
    }
    return bitmap;
}

// One frame, its bytes given one at a time (every split of a line).
bool Feed(ScanAssembly& assembly, const SaneFrame& frame, const std::vector<std::uint8_t>& bytes) {
    // A refused frame gets no bytes at all, so a false result can come from the parameters, from
    // the data or from an end that came too early.
    if (!assembly.BeginFrame(frame)) return false;
    for (const std::uint8_t byte : bytes)
        if (!assembly.Add({&byte, 1})) return false;
    return assembly.EndFrame();
}

TEST(ScanFrames, ParametersFromOutsideAreChecked) {
    struct Case {
        SaneFrame frame;
        bool taken;
        const char* what;
    };
    // The smallest line that is accepted depends on format and depth. Ten pixels of 16-bit colour
    // need 10 x 3 x 2 = 60 bytes, so 59 fails and 64 counts as padding. Ten 1-bit grey pixels need
    // two bytes, and in 1-bit colour each group of eight pixels takes three bytes, so ten pixels
    // need 6 and 5 is too few.
    const Case cases[] = {
        {Frame(kScanGray, 8, 10, 5), true, "grey 8-bit"},
        {Frame(kScanRgb, 16, 10, 5), true, "colour 16-bit"},
        {Frame(kScanGray, 1, 10, -1), true, "line art of unknown length"},
        {Frame(kScanGray, 7, 10, 5), false, "depth 7"},
        {Frame(kScanGray, 0, 10, 5, 10), false, "depth 0"},
        {Frame(kScanGray, 32, 10, 5), false, "depth 32"},
        {Frame(11, 8, 10, 5), false, "a JPEG frame"},
        {Frame(-1, 8, 10, 5, 10), false, "a negative format"},
        {Frame(kScanGray, 8, 0, 5, 1), false, "no pixels"},
        {Frame(kScanGray, 8, kMaxPictureSide + 1, 5), false, "a line past the side limit"},
        {Frame(kScanGray, 8, 10, 0), false, "no lines"},
        {Frame(kScanGray, 8, 10, -2), false, "a negative count other than -1"},
        {Frame(kScanGray, 8, 10, kMaxPictureSide + 1), false, "lines past the side limit"},
        {Frame(kScanRgb, 16, 10, 5, 59), false, "one byte short of 60"},
        {Frame(kScanRgb, 16, 10, 5, 64), true, "padded lines"},
        {Frame(kScanGray, 1, 10, 5, 1), false, "ten bits in one byte"},
        {Frame(kScanGray, 1, 10, 5, 2), true, "ten bits in two bytes"},
        {Frame(kScanRgb, 1, 10, 5, 5), false, "1-bit colour: two groups of three bytes"},
        {Frame(kScanGray, 8, 10, 5, -8), false, "negative bytes per line"},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckScanFrame(c.frame).empty(), c.taken) << c.what;
}

TEST(ScanFrames, LinesUnpackAtEachDepth) {
    struct Case {
        SaneFrame frame;
        std::vector<std::uint8_t> line;
        std::vector<std::uint8_t> bgr;  // what the row holds after (starting all 7)
        const char* what;
    };
    std::vector<std::uint8_t> sixteen(4);
    // The samples are copied from 16-bit integers, so they lie in the machine's own byte order and
    // the expected high bytes, 0xAB and 1, hold on any machine.
    const std::uint16_t samples[] = {0xABCD, 0x0102};
    std::memcpy(sixteen.data(), samples, 4);
    // In 1-bit colour the first pixel takes the top bit of each byte: red 1, green 0, blue 1,
    // which is stored as 255, 0, 255. A set bit means full there and in the single-colour frames,
    // but black in grey line art, so the two cases must not share one rule.
    const Case cases[] = {
        {Frame(kScanGray, 8, 2, 1), {10, 200}, {10, 10, 10, 200, 200, 200}, "grey"},
        {Frame(kScanGray, 1, 3, 1), {0b10100000}, {0, 0, 0, 255, 255, 255, 0, 0, 0}, "line art: a set bit is black"},
        {Frame(kScanGray, 16, 2, 1), sixteen, {0xAB, 0xAB, 0xAB, 1, 1, 1}, "16-bit keeps the high byte"},
        {Frame(kScanRgb, 8, 2, 1), {1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}, "RGB into blue, green, red"},
        {Frame(kScanRgb, 1, 2, 1), {0b10000000, 0b01000000, 0b11000000}, {255, 0, 255, 255, 255, 0},
         "1-bit colour: red, green and blue bytes of 8 pixels; a set bit is full"},
        {Frame(kScanRed, 8, 2, 1), {40, 50}, {7, 7, 40, 7, 7, 50}, "a red frame sets red only"},
        {Frame(kScanBlue, 1, 2, 1), {0b01000000}, {0, 7, 7, 255, 7, 7}, "a 1-bit blue frame"},
    };
    for (const Case& c : cases) {
        // The row starts as all 7, so a single-colour frame that wrote to a channel other than its
        // own would show up.
        std::vector<std::uint8_t> bgr(c.bgr.size(), 7);
        UnpackScanLine(c.frame, c.line.data(), bgr.data());
        EXPECT_EQ(bgr, c.bgr) << c.what;
    }
}

TEST(ScanFrames, AGreyScanBecomesABottomUpBitmapWithoutItsPadding) {
    ScanAssembly assembly;
    // 3 x 2 pixels in lines of 5 bytes: two bytes of padding each.
    ASSERT_TRUE(Feed(assembly, Frame(kScanGray, 8, 3, 2, 5), {1, 2, 3, 99, 99, 4, 5, 6, 99, 99}));
    ASSERT_TRUE(assembly.Complete());
    const Bitmap bitmap = Take(assembly);
    ASSERT_EQ(bitmap.width, 3);
    ASSERT_EQ(bitmap.height, 2);
    // Each row is 3 x 3 = 9 bytes, padded to 12. The scanner's own two padding bytes are gone, and
    // the bitmap's padding is separate from them.
    EXPECT_EQ(bitmap.bytes.size(), 40u + 2 * 12);
    EXPECT_EQ(bitmap.At(0, 0), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(bitmap.At(2, 1), (std::array<int, 3>{6, 6, 6}));
    EXPECT_TRUE(assembly.TakeBitmap().empty()) << "taken once";
}

// The picture is complete once the frame marked as last has ended, so blue and green are marked as
// not last here. Each frame fills its own channel of the same rows, which is why the order of
// arrival does not matter.
TEST(ScanFrames, ThreePassFramesMergeInAnyOrder) {
    ScanAssembly assembly;
    SaneFrame blue = Frame(kScanBlue, 8, 2, 1);
    blue.lastFrame = false;
    SaneFrame green = Frame(kScanGreen, 8, 2, 1);
    green.lastFrame = false;
    ASSERT_TRUE(Feed(assembly, blue, {10, 11}));
    EXPECT_FALSE(assembly.Complete());
    ASSERT_TRUE(Feed(assembly, green, {20, 21}));
    ASSERT_TRUE(Feed(assembly, Frame(kScanRed, 8, 2, 1), {30, 31}));
    ASSERT_TRUE(assembly.Complete());
    const Bitmap bitmap = Take(assembly);
    EXPECT_EQ(bitmap.At(0, 0), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(bitmap.At(1, 0), (std::array<int, 3>{11, 21, 31}));
}

TEST(ScanFrames, AnUnknownLineCountIsReadToTheEnd) {
    ScanAssembly assembly;
    // A count of -1 means the length is not known beforehand. Seven bytes in lines of two make
    // three whole lines, and the seventh byte is left over.
    ASSERT_TRUE(Feed(assembly, Frame(kScanGray, 8, 2, -1), {1, 2, 3, 4, 5, 6, 7}));
    // Taking the bitmap also leaves the assembly ready for a new scan: the next Feed starts again
    // with a frame of another height.
    const Bitmap bitmap = Take(assembly);
    EXPECT_EQ(bitmap.height, 3) << "a trailing part line is dropped";
    EXPECT_EQ(bitmap.At(1, 2), (std::array<int, 3>{6, 6, 6}));
    // Lines past an announced count are read and dropped.
    ASSERT_TRUE(Feed(assembly, Frame(kScanGray, 8, 2, 1), {1, 2, 3, 4}));
    EXPECT_EQ(Take(assembly).height, 1);
}

TEST(ScanFrames, FramesThatDoNotMakeOnePictureFail) {
    // The red frame is marked as not last, so the assembly still expects further frames after it.
    SaneFrame red = Frame(kScanRed, 8, 2, 2);
    red.lastFrame = false;
    {
        ScanAssembly assembly;
        // Two lines of two bytes were announced and one line arrived, so it is EndFrame that
        // refuses.
        EXPECT_FALSE(Feed(assembly, Frame(kScanGray, 8, 2, 2), {1, 2})) << "ended a line short";
        EXPECT_FALSE(assembly.Error().empty());
    }
    {
        ScanAssembly assembly;
        EXPECT_FALSE(Feed(assembly, Frame(kScanGray, 8, 2, -1), {1})) << "no whole line";
    }
    {
        ScanAssembly assembly;
        ASSERT_TRUE(Feed(assembly, red, {1, 2, 3, 4}));
        EXPECT_FALSE(assembly.BeginFrame(red)) << "red twice";
        EXPECT_FALSE(assembly.BeginFrame(Frame(kScanGray, 8, 2, 2))) << "grey after red";
        EXPECT_FALSE(assembly.BeginFrame(Frame(kScanGreen, 8, 3, 2))) << "another width";
        EXPECT_FALSE(assembly.BeginFrame(Frame(kScanGreen, 8, 2, 3))) << "another height";
        // With an unknown count the mismatch shows only in the data: six bytes make three lines,
        // where the red frame had two.
        EXPECT_FALSE(Feed(assembly, Frame(kScanGreen, 8, 2, -1), {1, 2, 3, 4, 5, 6})) << "longer than red";
        EXPECT_TRUE(assembly.TakeBitmap().empty());
    }
    {
        // A device that never ends a line of unknown count stops at the side limit.
        ScanAssembly assembly;
        ASSERT_TRUE(assembly.BeginFrame(Frame(kScanGray, 8, 1, -1)));
        // One grey pixel is one byte per line, so this is exactly one line more than the limit.
        // Add must refuse, and the line count must stay at the limit so that memory use is
        // bounded.
        const std::vector<std::uint8_t> lines(kMaxPictureSide + 1, 128);
        EXPECT_FALSE(assembly.Add(lines));
        EXPECT_EQ(assembly.Lines(), kMaxPictureSide);
    }
}

}  // namespace
}  // namespace canvora::launcher
