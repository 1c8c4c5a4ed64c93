/*
 * Checks the label mode filter on small pictures written as digit text. Each test builds a Labels,
 * runs the passes in place through its Plane, and compares the changed bytes or their text with
 * the expected picture.
 */
#include "engine/planes/label_mode_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace canvora::engine {
namespace {

// Rows given in storage order as text, one digit a label.
struct Labels {
    int width, height;
    std::vector<std::uint8_t> bytes;
    explicit Labels(const std::vector<std::string>& rows)
        : width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size())) {
        for (const std::string& row : rows)
            for (char c : row) bytes.push_back(static_cast<std::uint8_t>(c - '0'));
    }
    // Points into bytes, so the filter writes straight into this object; rows are packed with no
    // padding, and the view lasts only while the vector keeps its storage.
    ImagePlane Plane() { return {bytes.data(), width, height, width, 1}; }
    std::vector<std::string> Text() const {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) row += static_cast<char>('0' + bytes[std::size_t(y) * width + x]);
            rows.push_back(row);
        }
        return rows;
    }
};

TEST(LabelModeFilterTest, ThinLinesAndSpecksVanishWhileStraightBordersStay) {
    Labels labels({
        "0001000222",
        "0001000222",
        "0001000222",
        "0001030222",
        "0001000222",
    });
    // The line reaches the top and bottom rows, so the repeated edge rows are tested too: at
    // column 3 of row 0 the pixel above is the line's own 1, and the result must still be 0.
    LabelModePasses(labels.Plane(), 1);
    EXPECT_EQ(labels.Text(), (std::vector<std::string>{
                                 "0000000222",
                                 "0000000222",
                                 "0000000222",
                                 "0000000222",
                                 "0000000222",
                             }))
        << "the one-pixel line and the speck go; the border between 0 and 2 stays";
}

TEST(LabelModeFilterTest, EveryDecisionReadsThePictureAsThePassFoundIt) {
    // The middle pixel's neighbours are both 1 before the pass; a pass that
    // read its own results would see its left neighbour already turned to 0.
    Labels labels({
        "22222",
        "01010",
        "33333",
    });
    LabelModePasses(labels.Plane(), 1);
    // Columns 1 and 3 lie between two 0s and turn to 0, while column 2 lies between two 1s and
    // turns to 1.
    EXPECT_EQ(labels.Text(), (std::vector<std::string>{"22222", "00100", "33333"}));
}

TEST(LabelModeFilterTest, KeptPixelsAreLeftAlone) {
    Labels labels({
        "000",
        "010",
        "000",
    });
    LabelModePasses(labels.Plane(), 1, [](int x, int y) { return x == 1 && y == 1; });
    EXPECT_EQ(labels.bytes[4], 1);
    // The same picture without the keep rule: index 4 is the middle pixel (1 * 3 + 1), and its
    // change to 0 shows that only keep had held it.
    LabelModePasses(labels.Plane(), 1);
    EXPECT_EQ(labels.bytes[4], 0);
}

}  // namespace
}  // namespace canvora::engine
