#include "imgio/tests/imgio_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/program_folder.h"


namespace fs = std::filesystem;

namespace imgio_test {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "imgio-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::vector<std::string> TempFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {
std::uint8_t Channel(Pattern pattern, int x, int y, int c, int width, int height) {
    if (pattern == Pattern::Smooth) {
        const int ramps[3] = {x * 255 / std::max(width - 1, 1), y * 255 / std::max(height - 1, 1),
                              (x + y) * 255 / std::max(width + height - 2, 1)};
        return static_cast<std::uint8_t>(ramps[c]);
    }
    const int busy[3] = {x * 37 + y * 11, x * 5 + y * 29 + 60, x * x + y * 3 + 7};
    return static_cast<std::uint8_t>(busy[c] & 255);
}
}  // namespace

void MakePicture(Image& image, int width, int height, int bits, Pattern pattern, bool grey) {
    image.Create(width, height, bits);
    if (bits <= 8 && !grey) {
        std::uint8_t* palette = image.GetPalette();
        for (int i = 0; i < image.paletteCount; ++i) {
            // Colourful, yet smooth along the indices (JPEG tests expand it).
            const int level = i * 255 / (image.paletteCount - 1);
            palette[4 * i + 0] = static_cast<std::uint8_t>(level);
            palette[4 * i + 1] = static_cast<std::uint8_t>(255 - level);
            palette[4 * i + 2] = static_cast<std::uint8_t>(64 + level / 2);
        }
    }
    const int colours = bits <= 8 ? 1 << bits : 0;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.GetRow(y);
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                const int index = (Channel(pattern, x, y, 0, width, height) +
                                   Channel(pattern, x, y, 1, width, height)) / 2 * colours / 256;
                const int perByte = 8 / bits;
                const int shift = bits * (perByte - 1 - x % perByte);
                row[x / perByte] = static_cast<std::uint8_t>(row[x / perByte] | index << shift);
            } else {
                for (int c = 0; c < 3; ++c)
                    row[x * (bits / 8) + c] = Channel(pattern, x, y, c, width, height);
                if (bits == 32) row[4 * x + 3] = 0x5A;
            }
        }
    }
    image.Release();
}

void MakeAlpha(Image& alpha, int width, int height) {
    alpha.Create(width, height, 8);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = alpha.GetRow(y);
        for (int x = 0; x < width; ++x) row[x] = x < width / 3 ? 0 : (x < 2 * width / 3 ? 128 : 255);
    }
    alpha.Release();
}

bool SamePicture(Image& a, Image& b) {
    if (a.width != b.width || a.height != b.height || a.bitsPerPixel != b.bitsPerPixel) return false;
    if (a.bitsPerPixel <= 8) {
        std::vector<std::uint8_t> pa(a.GetPalette(), a.GetPalette() + a.paletteBytes);
        std::vector<std::uint8_t> pb(b.GetPalette(), b.GetPalette() + b.paletteBytes);
        if (pa != pb) return false;
    }
    const std::size_t used = (static_cast<std::size_t>(a.width) * a.bitsPerPixel + 7) / 8;
    for (int y = 0; y < a.height; ++y) {
        std::vector<std::uint8_t> ra(a.GetRow(y), a.GetRow(y) + used);
        if (std::memcmp(ra.data(), b.GetRow(y), used) != 0) return false;
    }
    a.Release();
    b.Release();
    return true;
}

std::uint32_t ColourAt(Image& image, int x, int y) {
    const std::uint8_t* row = image.GetRow(y);
    std::uint32_t colour;
    if (image.bitsPerPixel <= 8) {
        const int bits = image.bitsPerPixel;
        const int perByte = 8 / bits;
        const int index = (row[x / perByte] >> (bits * (perByte - 1 - x % perByte))) & ((1 << bits) - 1);
        const std::uint8_t* p = image.GetPalette() + 4 * index;
        colour = p[0] | p[1] << 8 | p[2] << 16;
    } else {
        const std::uint8_t* p = row + x * image.bytesPerPixel;
        colour = p[0] | p[1] << 8 | p[2] << 16;
    }
    image.Release();
    return colour;
}

double MeanDifference(Image& a, Image& b) {
    if (a.width != b.width || a.height != b.height) return 1e9;
    double total = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint32_t ca = ColourAt(a, x, y), cb = ColourAt(b, x, y);
            for (int shift = 0; shift < 24; shift += 8)
                total += std::abs(static_cast<int>((ca >> shift) & 255) - static_cast<int>((cb >> shift) & 255));
        }
    return total / (3.0 * a.width * a.height);
}

ImgioFunctions::ImgioFunctions(const std::string& folder)
    : module(canvora::platform::JoinPath(folder, kImgioLibraryName)) {
    type = module.Function<ImgioTypeFunction>(kImgioTypeName);
    info = module.Function<ImgioInfoFunction>(kImgioInfoName);
    read = module.Function<ImgioReadFunction>(kImgioReadName);
    write = module.Function<ImgioWriteFunction>(kImgioWriteName);
}

int ImgioFunctions::Write(const std::string& path, Image& image, Image* alpha, int option) const {
    ImgioImageDesc desc = DescribeImage(image);
    ImgioImageDesc alphaDesc = alpha ? DescribeImage(*alpha) : ImgioImageDesc{};
    ImgioRequest request{};
    request.image = &desc;
    request.alpha = alpha ? &alphaDesc : nullptr;
    request.writeFlag = 1;
    request.option = option;
    const int result = write(path.c_str(), &request);
    image.Release();
    return result;
}

int ImgioFunctions::Read(const std::string& path, Image& image, Image* alpha) const {
    ImgioImageDesc desc{};
    ImgioImageDesc alphaDesc{};
    ImgioRequest request{};
    request.image = &desc;
    if (int result = info(path.c_str(), &request)) return result;
    image.Create(desc.width, desc.height, desc.bitsPerPixel);
    desc = DescribeImage(image);
    if (alpha) {
        alpha->Create(desc.width, desc.height, 8);
        alphaDesc = DescribeImage(*alpha);
        request.alpha = &alphaDesc;
    }
    if (int result = read(path.c_str(), &request)) return result;
    if (request.paletteFlag == 1) std::memcpy(image.GetPalette(), request.palette, image.paletteBytes);
    image.Release();
    return 0;
}

const ImgioFunctions& Library() {
    static const ImgioFunctions library(CANVORA_PROGRAM_DIR);
    return library;
}

}  // namespace imgio_test
