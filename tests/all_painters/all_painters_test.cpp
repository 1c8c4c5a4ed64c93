// Every painter module paints one fixed small picture at fixed settings, through
// dlopen and Entry as a host calls it, and must give the stored painting. The
// rows come from the build's list of painters: adding a painter adds a row.
//
// On a mismatch the actual painting, the expected one and their difference are
// written side by side into the build tree. CANVORA_UPDATE_EXPECTED=1 stores
// the current paintings as the expected ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/testing/test_pictures.h"
#include "imgio/imgio_lib.h"
#include "tests/all_painters/painter_rows.h"

namespace {

using namespace all_painters;

std::string Hash(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Writes the pixels (top row first) as a 24-bit picture; true when written.
bool WritePicture(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels) {
    Image image(VMEM_VIRTUAL);
    canvora::imaging::testing::MakePicture(image, width, height, 24, [&](int x, int y, std::uint8_t* p) {
        std::copy_n(pixels.begin() + (std::ptrdiff_t(height - 1 - y) * width + x) * 3, 3, p);
    });
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return canvora::imgio::ImgioWriteImage(kProgramFolder, path.c_str(), &image, nullptr, nullptr, 0, 0) == 1;
}

// Actual, expected and their difference (amplified 8 times) side by side,
// 4 grey columns apart. expected may be empty (nothing stored yet).
std::vector<std::uint8_t> SideBySide(const std::vector<std::uint8_t>& actual,
                                     const std::vector<std::uint8_t>& expected, int& width) {
    constexpr int kGap = 4;
    width = 3 * kWidth + 2 * kGap;
    std::vector<std::uint8_t> out(std::size_t(width) * kHeight * 3, 128);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth * 3; ++x) {
            const std::size_t from = std::size_t(y) * kWidth * 3 + x;
            const std::size_t to = std::size_t(y) * width * 3 + x;
            const int a = actual[from];
            const int e = expected.empty() ? 0 : expected[from];
            out[to] = std::uint8_t(a);
            out[to + (kWidth + kGap) * 3] = std::uint8_t(e);
            out[to + 2 * (kWidth + kGap) * 3] = Byte(std::abs(a - e) * 8);
        }
    }
    return out;
}

class AllPainters : public testing::TestWithParam<PainterRow> {};

}  // namespace

TEST_P(AllPainters, PaintsTheFixedPictureAsStored) {
    const PainterRow& row = GetParam();
    const std::string file = std::string(row.name) + ".ka" + std::to_string(row.skill);

    canvora::tests::LoadedPainter painter(row.path);
    ASSERT_TRUE(painter.Ready());
    const auto key = painter.module.Resource("KEY", "Release");
    EXPECT_EQ(std::string(key.begin(), key.end()), FileText(CANVORA_RELEASE_KEY))
        << "hosts refuse a module without the identification text";

    const FixedRun first = PaintFixed(painter.entry, row.skill);
    if (!row.finished) {
        ExpectStopAtStepNotBuilt(first, painter.boxes.Messages());
        return;
    }
    ASSERT_EQ(first.width, kWidth);
    ASSERT_EQ(first.height, kHeight);
    EXPECT_EQ(first.outcome, 1);
    for (const auto& box : painter.boxes.Messages()) ADD_FAILURE() << "box \"" << box.caption << "\": " << box.text;
    // Its last step reaches 100: reported by that step, after it and at the
    // end. Brisa's skill-1 last slot does nothing: only the end reports 100.
    const auto& percents = first.percents;
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    const bool lastSlotEmpty = std::string(row.name) == "Brisa" && row.skill == 1;
    EXPECT_GE(std::count(percents.begin(), percents.end(), 100), lastSlotEmpty ? 1 : 2);

    const FixedRun second = PaintFixed(painter.entry, row.skill);
    EXPECT_EQ(second.after, first.after) << "a second run of the same module paints the same bytes";

    const std::string expectedPath = std::string(CANVORA_EXPECTED_DIR) + "/" + file + ".png";
    const std::string mismatchPath = std::string(CANVORA_MISMATCH_DIR) + "/" + file + ".png";
    const char* update = std::getenv("CANVORA_UPDATE_EXPECTED");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(WritePicture(expectedPath, kWidth, kHeight, first.after)) << expectedPath;
        std::printf("stored %s (%s)\n", expectedPath.c_str(), Hash(first.after).c_str());
        return;
    }

    std::vector<std::uint8_t> expected;
    std::string missing;  // why there is nothing to compare with
    Image stored(VMEM_VIRTUAL);
    if (!std::filesystem::exists(expectedPath))
        missing = "no stored painting";
    else if (canvora::imgio::ImgioReadImage(kProgramFolder, expectedPath.c_str(), &stored, nullptr, nullptr, 1) != 1)
        missing = "an unreadable stored painting";
    else if (stored.width != kWidth || stored.height != kHeight)
        missing = "a stored painting of another size";
    else
        expected = PixelsOf(stored);
    if (missing.empty() && expected == first.after) return;

    int width = 0;
    const std::vector<std::uint8_t> sheet = SideBySide(first.after, expected, width);
    ASSERT_TRUE(WritePicture(mismatchPath, width, kHeight, sheet)) << mismatchPath;
    if (!missing.empty()) {
        FAIL() << file << ": " << missing << " " << expectedPath << " (actual " << Hash(first.after)
               << "); the actual painting is the left of " << mismatchPath
               << "; store it with CANVORA_UPDATE_EXPECTED=1";
    }
    std::size_t differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int d = std::abs(int(expected[i]) - int(first.after[i]));
        differing += d != 0;
        largest = std::max(largest, d);
    }
    FAIL() << file << " paints differently from " << expectedPath << ": " << differing
           << " bytes differ, by up to " << largest << " (actual " << Hash(first.after) << ", expected "
           << Hash(expected) << "). Actual, expected and difference x8 side by side: " << mismatchPath
           << ". If the new look is meant, store it with CANVORA_UPDATE_EXPECTED=1.";
}

INSTANTIATE_TEST_SUITE_P(Rows, AllPainters, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<PainterRow>& info) {
                             return std::string(info.param.name) + "_ka" + std::to_string(info.param.skill);
                         });
