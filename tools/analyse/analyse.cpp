// analyse: runs the source analysis of one photo and writes what it found.
//   analyse PHOTO OUTPUT_FOLDER
// Writes edge.png, focus.png, low.png (the low map in its colours),
// regions.png (each connected region of the low map in its own colour),
// palette.png (the low colours, widths by pixel count) and summary.txt.
// The analysis image is made as a painting run makes it: longer side 400,
// nearest-neighbour reduction. The cache is saved, loaded into a second
// analysis and compared, and the times of both runs are reported. Exits 0
// when everything was written and the cached analysis equals the uncached
// one, 1 when the photo cannot be read, an output cannot be written or the
// two differ, 2 for bad arguments.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine2/analysis/abstract.h"
#include "engine2/canvas_sizes.h"
#include "engine/planes/image_plane.h"
#include "engine/planes/scanline_flood.h"
#include "engine/color/color_distance.h"
#include "imaging/image.h"
#include "support/failure_code.h"
#include "imaging/scale/image_scale.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "tools/read_photo.h"

namespace canvora::tools {
namespace {

using Clock = std::chrono::steady_clock;

// A refused image operation ends the tool as a failure of the analysis would.
void Require(int done) {
    if (!done) canvora::support::RaiseFailure(canvora::support::kUnknownFailure);
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One analysis run on its own context, as Setup would prepare it.
struct AnalysisRun {
    canvora::engine2::PaintContext context;
    canvora::engine::ColorDistance distance;
    Image analysis{VMEM_VIRTUAL};
    std::unique_ptr<canvora::engine2::Abstract> abstract;

    AnalysisRun(Image& photo) {
        const canvora::engine2::SideSizes canvas = canvora::engine2::CanvasSize(photo.width, photo.height);
        const canvora::engine2::SideSizes size = canvora::engine2::AnalysisSize(canvas);
        const int sw = canvas.width, sh = canvas.height, w = size.width, h = size.height;
        Require(analysis.Create(w, h, 24));
        Require(IMAGE_Scale(&analysis, &photo, nullptr, nullptr, 0, BOUND_CLAMP));
        context.canvasWidth = sw;
        context.canvasHeight = sh;
        context.analysisWidth = w;
        context.analysisHeight = h;
        context.analysisImage = &analysis;
        context.colorDistance = &distance;
        abstract = std::make_unique<canvora::engine2::Abstract>(&context);
    }
};

// A 24-bit picture from an 8-bit map: grey values, or through a colour table.
std::unique_ptr<Image> Expand(Image* map, const std::vector<std::array<std::uint8_t, 3>>* colours) {
    auto out = std::make_unique<Image>(VMEM_VIRTUAL);
    Require(out->Create(map->width, map->height, 24));
    const canvora::engine::ImagePlane in = canvora::engine::PlaneOf(map);
    const canvora::engine::ImagePlane to = canvora::engine::PlaneOf(out.get());
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const int v = in.Row(y)[x];
            std::uint8_t* p = to.Row(y) + 3 * x;
            if (colours) std::copy((*colours)[v].begin(), (*colours)[v].end(), p);
            else p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
        }
    return out;
}

// Each 4-connected region of the low map in a colour of its own.
struct RegionColouring {
    canvora::engine::ImagePlane low;
    std::vector<int>& label;
    int colour = 0;
    int current = 0;
    bool Inside(int x, int y) const { return label[std::size_t(y) * low.width + x] < 0 && low.Row(y)[x] == colour; }
    void Mark(int x, int y) const { label[std::size_t(y) * low.width + x] = current; }
    void Meet(int, int) {}
    bool Span(int, int, int) { return true; }
};

std::unique_ptr<Image> Regions(Image* lowMap, int& count) {
    const canvora::engine::ImagePlane low = canvora::engine::PlaneOf(lowMap);
    std::vector<int> label(std::size_t(low.width) * low.height, -1);
    canvora::engine::FloodStore store(1000, 1000);
    RegionColouring region{low, label};
    count = 0;
    for (int y = 0; y < low.height; ++y)
        for (int x = 0; x < low.width; ++x) {
            if (label[std::size_t(y) * low.width + x] >= 0) continue;
            region.colour = low.Row(y)[x];
            region.current = count++;
            canvora::engine::FloodFrom(store, low.width, low.height, x, y, region);
        }
    auto out = std::make_unique<Image>(VMEM_VIRTUAL);
    Require(out->Create(low.width, low.height, 24));
    const canvora::engine::ImagePlane to = canvora::engine::PlaneOf(out.get());
    for (int y = 0; y < low.height; ++y)
        for (int x = 0; x < low.width; ++x) {
            const std::uint32_t h = static_cast<std::uint32_t>(label[std::size_t(y) * low.width + x]) * 2654435761u;
            std::uint8_t* p = to.Row(y) + 3 * x;
            p[0] = static_cast<std::uint8_t>(64 + (h >> 8) % 192);
            p[1] = static_cast<std::uint8_t>(64 + (h >> 16) % 192);
            p[2] = static_cast<std::uint8_t>(64 + (h >> 24) % 192);
        }
    return out;
}

// Swatches of the low colours, each as wide as its share of the pixels (at
// least 4 pixels), over a strip of equal swatches.
std::unique_ptr<Image> PaletteSheet(const canvora::engine2::Abstract& a) {
    const int n = a.ColorCount();
    const int width = 640, height = 96;
    auto out = std::make_unique<Image>(VMEM_VIRTUAL);
    Require(out->Create(width, height, 24));
    const canvora::engine::ImagePlane to = canvora::engine::PlaneOf(out.get());
    long long total = 0;
    for (int i = 0; i < n; ++i) total += a.LowColors()[i].pixelCount;
    std::vector<int> edges{0};
    for (int i = 0; i < n; ++i) {
        const int share = total ? static_cast<int>(a.LowColors()[i].pixelCount * (width - 4LL * n) / total) : 0;
        edges.push_back(edges.back() + 4 + share);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int i;
            if (y < height / 2) i = std::min(n - 1, x * n / width);
            else i = static_cast<int>(std::upper_bound(edges.begin(), edges.end(), x) - edges.begin()) - 1;
            i = std::clamp(i, 0, std::max(n - 1, 0));
            const canvora::engine2::LowColor& e = a.LowColors()[i];
            std::uint8_t* p = to.Row(height - 1 - y) + 3 * x;
            p[0] = e.blue, p[1] = e.green, p[2] = e.red;
        }
    return out;
}


// One line of the summary per dominant colour. The analysis takes the most
// used low colour with chroma above 15 that covers more than a tenth of the
// pixels (of the whole picture, for the subject and the background too), and
// black (entry 0) when none does; the line says which it was.
void WriteDominantColours(std::ostream& text, const canvora::engine2::Abstract& a) {
    namespace summary = canvora::engine2::summary;
    using Entry = canvora::engine2::LowColor;
    const auto& s = a.Summary();
    const std::int64_t pixels = std::int64_t{s[summary::kWidth]} * s[summary::kHeight];
    const char* names[3] = {"dominant", "subject", "background"};
    int Entry::*counts[3] = {&Entry::pixelCount, &Entry::subjectCount, &Entry::backgroundCount};
    for (int d = 0; d < 3; ++d) {
        text << names[d] << " colour RGB";
        for (int i = 0; i < 6; ++i) {
            if (i == 3) text << " HCL";
            text << " " << s[summary::kDominant + 6 * d + i];
        }
        int largest = 0;
        for (int c = 0; c < a.ColorCount(); ++c)
            if (a.LowColors()[c].chroma > 15) largest = std::max(largest, a.LowColors()[c].*counts[d]);
        const double share = pixels ? 100.0 * largest / double(pixels) : 0.0;
        if (largest > pixels / 10)
            text << " (" << share << "% of the pixels)\n";
        else
            text << " (black: no colour with chroma above 15 covers a tenth of the pixels; the largest covers "
                 << share << "%)\n";
    }
}

int Run(const char* photoPath, const std::string& out) {
    const std::string folder = canvora::platform::ProgramFolder();
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error || !std::filesystem::is_directory(out)) {
        std::fprintf(stderr, "analyse: cannot make the output folder %s: %s\n", out.c_str(),
                     error ? error.message().c_str() : "not a folder");
        return 1;
    }
    Image photo(VMEM_VIRTUAL);
    if (!canvora::tools::ReadPhoto(folder, photoPath, photo)) return 1;

    AnalysisRun first(photo);
    auto start = Clock::now();
    const int made = first.abstract->Create();
    const double createMs = MillisecondsSince(start);
    canvora::engine2::Abstract& a = *first.abstract;

    const std::int64_t bytes = a.CacheBytes();
    std::vector<std::uint8_t> cache(bytes);
    start = Clock::now();
    a.Cache(cache.data(), bytes, 1);
    AnalysisRun second(photo);
    const int loaded = second.abstract->Cache(cache.data(), bytes, 0);
    const double loadMs = MillisecondsSince(start);
    std::vector<std::uint8_t> again(bytes);
    second.abstract->Cache(again.data(), bytes, 1);
    const bool same = loaded && again == cache &&
                      std::equal(std::begin(first.context.palette), std::end(first.context.palette),
                                 std::begin(second.context.palette), [](const auto& p, const auto& q) {
                                     return std::memcmp(&p, &q, sizeof p) == 0;
                                 });

    std::vector<std::array<std::uint8_t, 3>> colours(256, {0, 0, 0});
    for (int i = 0; i < a.ColorCount(); ++i)
        colours[i] = {a.LowColors()[i].blue, a.LowColors()[i].green, a.LowColors()[i].red};
    int regionCount = 0;
    const std::pair<std::string, std::unique_ptr<Image>> pictures[] = {
        {"edge.png", Expand(a.EdgeMap(), nullptr)},
        {"focus.png", Expand(a.FocusMap(), nullptr)},
        {"low.png", Expand(a.LowMap(), &colours)},
        {"regions.png", Regions(a.LowMap(), regionCount)},
        {"palette.png", PaletteSheet(a)},
        {"analysis.png", nullptr},
    };
    int unwritten = 0;
    for (const auto& [name, image] : pictures) {
        Image* picture = image ? image.get() : a.AnalysisImage();
        const std::string path = canvora::platform::JoinPath(out, name);
        if (!canvora::imgio::ImgioWriteImage(folder, path.c_str(), picture, nullptr, nullptr, 0, 0)) {
            std::fprintf(stderr, "analyse: cannot write %s\n", path.c_str());
            ++unwritten;
        }
    }

    const std::string summaryPath = canvora::platform::JoinPath(out, "summary.txt");
    std::ofstream text(summaryPath);
    namespace summary = canvora::engine2::summary;
    const auto& s = a.Summary();
    text << "photo " << photoPath << " " << photo.width << " x " << photo.height << "\n";
    text << "analysis " << s[summary::kWidth] << " x " << s[summary::kHeight] << ", row bytes "
         << s[summary::kMapRowBytes] << " / " << s[summary::kImageRowBytes] << "\n";
    text << "Create " << (made ? "made the focus map" : "stopped") << " in " << createMs << " ms\n";
    text << "cache " << bytes << " bytes; save + load " << loadMs << " ms; cached analysis "
         << (same ? "equals" : "DIFFERS FROM") << " the uncached one\n";
    text << "low colours " << a.ColorCount() << ", regions of the low map " << regionCount << "\n";
    WriteDominantColours(text, a);
    const char* groups[2] = {"subject", "background"};
    for (int g = 0; g < 2; ++g) {
        const int at = g ? summary::kBackgroundStatistics : summary::kSubjectStatistics;
        text << groups[g] << " pixels " << s[at] << " mean RGB " << s[at + 1] << " " << s[at + 2] << " "
             << s[at + 3] << " variance " << s[at + 4] << " " << s[at + 5] << " " << s[at + 6] << " combined "
             << s[at + 7] << "\n";
    }
    text << "low colours: index R G B hue chroma lightness pixels subject background\n";
    for (int i = 0; i < a.ColorCount(); ++i) {
        const canvora::engine2::LowColor& e = a.LowColors()[i];
        text << i << " " << int(e.red) << " " << int(e.green) << " " << int(e.blue) << " " << int(e.hue) << " "
             << int(e.chroma) << " " << int(e.lightness) << " " << e.pixelCount << " " << e.subjectCount << " "
             << e.backgroundCount << "\n";
    }
    text.close();
    if (!text) {
        std::fprintf(stderr, "analyse: cannot write %s\n", summaryPath.c_str());
        ++unwritten;
    }
    if (unwritten) {
        std::fprintf(stderr, "analyse: %d of %zu outputs could not be made\n", unwritten, std::size(pictures) + 1);
        return 1;
    }
    std::printf("Create %.1f ms, cache save+load %.1f ms, %s; %d low colours, %d regions; written to %s\n",
                createMs, loadMs, same ? "cached == uncached" : "CACHED DIFFERS", a.ColorCount(), regionCount,
                out.c_str());
    return same ? 0 : 1;
}

}  // namespace
}  // namespace canvora::tools

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: analyse PHOTO OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        return canvora::tools::Run(argv[1], argv[2]);
    } catch (...) {
        std::fprintf(stderr, "analyse: failure %d\n", canvora::support::CurrentFailureCode());
        return 1;
    }
}
