// Renders every material through Base.dl into one PNG for review: per row
// (material 0 at the top) the host's chooser swatch, the texture at 1:1 for
// two print sizes, and the tile laid over two paint colours as the painters'
// material pass would, raising and lowering the colour by height - middle.
//
// usage: material_contact_sheet <out.png> [first last]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/base_api.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/loaded_module.h"
#include "platform/program_folder.h"
#include "support/int_list.h"

namespace {

constexpr int kCellWidth = 240;
constexpr int kCellHeight = 150;
constexpr int kGap = 6;
constexpr int kColumns = 5;
constexpr int kSeed = 4321;

struct Base {
    GetNumberOfMaterialFn numberOfMaterial;
    GetMaterialDataFn materialData;
    PaintMaterialFn paintMaterial;
    GetMaterialNameFn materialName;
};

void CopyInto(Image& sheet, Image& cell, int left, int bottom) {
    for (int y = 0; y < cell.height; ++y)
        std::memcpy(sheet.GetRow(bottom + y, left), cell.GetRow(y), std::size_t(cell.width) * 3);
}

// The tile repeated over a ground colour, moved by (height - middle).
void OverGround(Image& cell, const MaterialData& m, int red, int green, int blue) {
    for (int y = 0; y < cell.height; ++y) {
        std::uint8_t* row = cell.GetRow(y);
        for (int x = 0; x < cell.width; ++x) {
            int delta = 0;
            if (m.tileSize > 0 && m.tilePixels)
                delta = m.tilePixels[(y % m.tileSize) * m.tileSize + x % m.tileSize] - m.midLevel;
            row[3 * x] = static_cast<std::uint8_t>(std::clamp(blue + delta, 0, 255));
            row[3 * x + 1] = static_cast<std::uint8_t>(std::clamp(green + delta, 0, 255));
            row[3 * x + 2] = static_cast<std::uint8_t>(std::clamp(red + delta, 0, 255));
        }
    }
}

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s <out.png> [first last]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        return Usage(argv[0]);
    }
    const std::string folder = canvora::platform::ProgramFolder();
    canvora::platform::LoadedModule module(canvora::platform::JoinPath(folder, kBaseFileName));
    if (!module.IsOpen()) {
        std::fprintf(stderr, "%s\n", module.Error().c_str());
        return 1;
    }
    const Base base{module.Function<GetNumberOfMaterialFn>("GetNumberOfMaterial"),
                    module.Function<GetMaterialDataFn>("GetMaterialData"),
                    module.Function<PaintMaterialFn>("PaintMaterial"),
                    module.Function<GetMaterialNameFn>("GetMaterialName")};
    if (!base.numberOfMaterial || !base.materialData || !base.paintMaterial || !base.materialName) {
        std::fprintf(stderr, "%s\n", module.Error().c_str());
        return 1;
    }
    // The range comes from the command line: numbers only, kept to base's table.
    const int lastMaterial = base.numberOfMaterial() - 1;
    int first = 0, last = lastMaterial;
    if (argc == 4 && (!canvora::support::ParseInt(argv[2], first) || !canvora::support::ParseInt(argv[3], last))) {
        return Usage(argv[0]);
    }
    first = std::clamp(first, 0, lastMaterial);
    last = std::clamp(last, first, lastMaterial);

    const int rows = last - first + 1;
    Image sheet;
    if (!sheet.Create(kColumns * (kCellWidth + kGap) + kGap, rows * (kCellHeight + kGap) + kGap, 24)) {
        std::fprintf(stderr, "cannot make the sheet\n");
        return 1;
    }
    sheet.Fill(48, 48, 48);
    for (int k = first; k <= last; ++k) {
        // Stored rows count from the bottom; the first material goes on top.
        const int bottom = (last - k) * (kCellHeight + kGap) + kGap;
        Image cell;
        if (!cell.Create(kCellWidth, kCellHeight, 24)) {
            std::fprintf(stderr, "cannot make a cell\n");
            return 1;
        }
        int left = kGap;
        // The chooser's preview, then the painting dialog's view for two outputs.
        base.paintMaterial(k, kCellWidth, kCellHeight, 0, 50, &cell, kSeed, 2, 30);
        CopyInto(sheet, cell, left, bottom);
        left += kCellWidth + kGap;
        base.paintMaterial(k, 2000, 1500, 0, 50, &cell, kSeed, 0, 0);
        CopyInto(sheet, cell, left, bottom);
        left += kCellWidth + kGap;
        base.paintMaterial(k, 4000, 3000, 0, 100, &cell, kSeed, 0, 0);
        CopyInto(sheet, cell, left, bottom);
        left += kCellWidth + kGap;
        const MaterialData* m = base.materialData(k, 3000, 2000, 0, 50);
        OverGround(cell, *m, 70, 100, 150);
        CopyInto(sheet, cell, left, bottom);
        left += kCellWidth + kGap;
        OverGround(cell, *m, 200, 150, 60);
        CopyInto(sheet, cell, left, bottom);
        std::printf("%2d %-18s tile %d at 2000 x 1500, %d at 3000 x 2000\n", k, base.materialName(k),
                    base.materialData(k, 2000, 1500, 0, 50)->tileSize, m->tileSize);
    }
    if (!canvora::imgio::ImgioWriteImage(folder, argv[1], &sheet, nullptr, nullptr, 0, 0)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
