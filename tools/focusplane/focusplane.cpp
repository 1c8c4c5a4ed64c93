// focusplane: runs the analysis step of a painting on one photo and writes
// what the later steps see of its subject.
//   focusplane PHOTO OUTPUT_FOLDER [--focus N] [--loop X1,Y1,X2,Y2,RATIO]... [--profile FILE]
// Writes plane.png, the focus plane at canvas size (black background .. white
// subject), and points.png, the photo with its background darkened by the
// focus and the focus points ringed (automatic ones red, the user's green,
// thicker when stronger). --loop adds a user focus loop in photo pixels
// counted from the top (at most 8); --profile replaces the tool's own
// analysis settings (sections "Abstract" and "Low", key "Focus" curve). The
// painter object binds Base.dl in the program folder, as a painter module does.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/profile/profile_resource.h"
#include "engine2/analysis/abstract.h"
#include "engine2/phases/filter_keys.h"
#include "engine2/step_program.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "tools/read_photo.h"
#include "support/failure_code.h"

namespace {

using canvora::engine2::CanvasAfter;

class FocusPlanePainter : public canvora::engine2::StepProgram<FocusPlanePainter> {
public:
    explicit FocusPlanePainter(std::string profileText)
        : StepProgram(canvora::platform::ProgramFolder(), "FocusPlane"), profileText_(std::move(profileText)) {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Profile", 0, &FocusPlanePainter::UseProfile},
            {"Abstract", 50, &FocusPlanePainter::Abstract},
            {"Plane", 100, &FocusPlanePainter::Plane, CanvasAfter::Flip},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {{&FocusPlanePainter::Plane, {&canvora::engine2::kFocusPlaneKeys}}};
        return reads;
    }

    Image plane{VMEM_VIRTUAL};  // the focus plane, kept after the run
    canvora::engine2::PaintContext seen;

private:
    int UseProfile(int) {
        if (!profileText_.empty())
            profile = std::make_unique<canvora::engine::ProfileResource>(std::span<const unsigned char>(
                reinterpret_cast<const unsigned char*>(profileText_.data()), profileText_.size()));
        return 1;
    }

    // The focus plane through the "Focus" curve, as the filter step makes it,
    // and the picture marked with it.
    int Plane(int target) {
        abstract->CopyIntoRealFocus(Read(canvora::engine2::kFocusPlaneKeys, context.Focus).focus.table.data());
        seen = context;
        plane.Copy(context.focusPlane);

        Image* in = context.Front();
        Image* out = context.Back();
        for (int y = 0; y < out->height; ++y) {
            const std::uint8_t* f = context.focusPlane->GetRow(y);
            const std::uint8_t* p = in->GetRow(y);
            std::uint8_t* q = out->GetRow(y);
            for (int i = 0; i < 3 * out->width; ++i) q[i] = static_cast<std::uint8_t>(p[i] * (64 + 3 * f[i / 3] / 4) / 256);
        }
        const bool user = context.userFocusCount > 0;
        const int radius = std::max(8, std::min(out->width, out->height) / 40);
        for (int k = 0; k < context.focusCount; ++k) {
            const int cx = static_cast<int>(std::int64_t{context.focusX[k]} * out->width / context.analysisWidth);
            const int cy = static_cast<int>(std::int64_t{context.focusY[k]} * out->height / context.analysisHeight);
            const int thickness = 1 + context.focusStrength[k] * radius / 512;
            for (int y = std::max(0, cy - radius); y <= std::min(out->height - 1, cy + radius); ++y)
                for (int x = std::max(0, cx - radius); x <= std::min(out->width - 1, cx + radius); ++x) {
                    const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    if (d2 > radius * radius || d2 < (radius - thickness) * (radius - thickness)) continue;
                    std::uint8_t* q = out->GetRow(y, x);
                    q[0] = 0, q[1] = user ? 255 : 0, q[2] = user ? 0 : 255;
                }
        }
        percent = target;
        return 1;
    }

    std::string profileText_;
};

// The focus-loop text of the host for loops on a picture of w x h.
std::string FocusLoopText(const std::vector<std::array<int, 5>>& loops, int w, int h) {
    std::string text = "Focus Loop: ";
    auto field = [&text](int v) {
        char f[16];
        std::snprintf(f, sizeof f, "%-5d", v);
        text.append(f, 5);
    };
    field(static_cast<int>(loops.size()));
    field(w);
    field(h);
    for (const auto& loop : loops)
        for (int v : loop) field(v);
    return text;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: focusplane PHOTO OUTPUT_FOLDER [--focus N] [--loop X1,Y1,X2,Y2,RATIO]... [--profile FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    int focus = 50;
    std::vector<std::array<int, 5>> loops;
    std::string profileText;
    for (int i = 3; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--focus") && hasValue) {
            focus = std::clamp(std::atoi(argv[++i]), 0, 100);
        } else if (!std::strcmp(argv[i], "--loop") && hasValue && loops.size() < kMaxFocusSpots) {
            double ratio = 0;
            int v[4];
            const char* text = argv[++i];
            if (std::sscanf(text, "%d,%d,%d,%d,%lf", &v[0], &v[1], &v[2], &v[3], &ratio) != 5) return Usage();
            loops.push_back({v[0], v[1], v[2], v[3], static_cast<int>(ratio * 10000)});
        } else if (!std::strcmp(argv[i], "--profile") && hasValue) {
            std::ifstream file(argv[++i], std::ios::binary);
            if (!file) return Usage();
            profileText.assign(std::istreambuf_iterator<char>(file), {});
        } else {
            return Usage();
        }
    }
    try {
        const std::string folder = canvora::platform::ProgramFolder();
        Image photo(VMEM_VIRTUAL);
        if (!canvora::tools::ReadPhoto(folder, argv[1], photo)) return 1;

        std::string script = "ImageID=1,Focus=" + std::to_string(focus);
        if (!loops.empty()) script += ",FocusLoop=\"" + FocusLoopText(loops, photo.width, photo.height) + "\"";
        int cancel = 0;
        KaParam param{};
        param.outWidth = static_cast<std::uint32_t>(photo.width);
        param.outHeight = static_cast<std::uint32_t>(photo.height);
        param.image = &photo;
        param.Script = script.c_str();
        param.cancel = &cancel;

        FocusPlanePainter painter(profileText);
        const auto start = std::chrono::steady_clock::now();
        if (!painter.Exe(&param)) {
            std::fprintf(stderr, "the run did not finish\n");
            return 1;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        painter.plane.ConvertTo24();
        std::filesystem::create_directories(argv[2]);
        for (const auto& [name, picture] : {std::pair{"plane.png", &painter.plane}, {"points.png", &photo}}) {
            const std::string path = canvora::platform::JoinPath(argv[2], name);
            if (!canvora::imgio::ImgioWriteImage(folder, path.c_str(), picture, nullptr, nullptr, 0, 0)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
        const canvora::engine2::PaintContext& c = painter.seen;
        std::printf("%d x %d, analysis %d x %d, run %.1f ms; %d %s focus point(s):\n", photo.width, photo.height,
                    c.analysisWidth, c.analysisHeight, ms, c.focusCount, c.userFocusCount ? "user" : "automatic");
        for (int k = 0; k < c.focusCount; ++k)
            std::printf("  analysis (%d, %d) from the bottom, strength %d\n", c.focusX[k], c.focusY[k],
                        c.focusStrength[k]);
        return 0;
    } catch (...) {
        std::fprintf(stderr, "failure %d\n", canvora::support::CurrentFailureCode());
        return 1;
    }
}
