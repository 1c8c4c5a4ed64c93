// The pictures that ship as files: the ground tile KaLaunch tiles behind its
// windows and the application icon at every size a desktop asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imgio/imgio_lib.h"
#include "platform/message_recorder.h"

namespace {

using canvora::imaging::ImageAccess;

bool ReadPicture(const std::string& path, Image& picture, Image* alpha) {
    return canvora::imgio::ImgioReadImage(CANVORA_PROGRAM_DIR, path.c_str(), &picture, alpha, nullptr, 1) == 1;
}

// The tile seen coarsely: the mean of each band x band block (bytes B, G, R
// summed), so single threads average out and a mottle that does not join
// shows. Blocks indexed [row][column], rows top first.
std::vector<std::vector<double>> BlockMeans(const Image& picture, int band) {
    const int rows = picture.height / band, columns = picture.width / band;
    std::vector<std::vector<double>> means(rows, std::vector<double>(columns, 0.0));
    ImageAccess access(&picture);
    for (int y = 0; y < rows * band; ++y) {
        const std::uint8_t* row = access.Row(picture.height - 1 - y);
        for (int x = 0; x < columns * band; ++x)
            means[y / band][x / band] += row[3 * x] + row[3 * x + 1] + row[3 * x + 2];
    }
    for (auto& row : means)
        for (double& m : row) m /= 3.0 * band * band;
    return means;
}

}  // namespace

// Tiled, the last rows meet the first and the last columns the first: a
// ground that does not join there shows a seam every tile.
TEST(GroundTile, ShipsInTheProgramFolderAndTilesWithoutASeam) {
    canvora::platform::MessageRecorder boxes;
    Image tile(VMEM_VIRTUAL);
    ASSERT_TRUE(ReadPicture(std::string(CANVORA_PROGRAM_DIR) + "/Ground.bmp", tile, nullptr));
    ASSERT_EQ(tile.bitsPerPixel, 24);
    ASSERT_GE(tile.height, 20) << "the strip under the toolbar is made of the tile's bottom 20 rows";
    ASSERT_GE(tile.width, 20);

    // Neighbouring blocks across the tile's edges differ no more than the
    // most different neighbours inside it.
    const auto blocks = BlockMeans(tile, 8);
    const int rows = int(blocks.size()), columns = int(blocks[0].size());
    double inside = 0, across = 0;
    auto note = [&](bool acrossTheEdge, double difference) {
        double& largest = acrossTheEdge ? across : inside;
        largest = std::max(largest, difference);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            note(r + 1 == rows, std::abs(blocks[r][c] - blocks[(r + 1) % rows][c]));
            note(c + 1 == columns, std::abs(blocks[r][c] - blocks[r][(c + 1) % columns]));
        }
    EXPECT_LE(across, inside);
    EXPECT_TRUE(boxes.Messages().empty());
}

// Every size: a square PNG of that size, clear in its corners, opaque and
// coloured in its middle (the canvas), so it sits on any desktop.
TEST(ApplicationIcon, EverySizeIsClearAroundAndOpaqueInside) {
    canvora::platform::MessageRecorder boxes;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string path =
            std::string(UI_PICTURES_DIR "/icons/hicolor/") + std::to_string(size) + "x" + std::to_string(size) +
            "/apps/canvora-atelier.png";
        Image icon(VMEM_VIRTUAL), alpha(VMEM_VIRTUAL);
        ASSERT_TRUE(ReadPicture(path, icon, &alpha));
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_TRUE(alpha.valid) << "no alpha plane";
        ImageAccess coverage(&alpha);
        EXPECT_EQ(*coverage.Row(size - 1, 0), 0) << "top-left corner";
        EXPECT_EQ(*coverage.Row(size - 1, size - 1), 0) << "top-right corner";
        EXPECT_EQ(*coverage.Row(size / 2, size / 3), 255) << "middle";
    }
    EXPECT_TRUE(boxes.Messages().empty());
}
