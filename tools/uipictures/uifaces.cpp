// uifaces: draws ACT buttons' four faces the way the applications make them
// (launcher/core/act_button_faces.h) and lays them on a labelled sheet, to
// judge a family of button pictures at the size a window shows them.
//
//   uifaces --pictures DIR [--size W H] [--ground toolbar|white] [--zoom N]
//           [--out FILE] NAME...
//
// Each NAME is DIR/NAME.act (DIR also holds ACT_BUTTON_F.act). One row of
// buttons per face (up, focus, down, inactive), each button W x H pixels
// [24 24] over KaLaunch's toolbar ground or white [toolbar], the rows
// magnified N times by repeating pixels [1], each under its label on the
// sheet FILE [faces.png]. Prints the time all faces took. Exits 0 when every face was
// drawn, 1 when one was not (or Act.dl showed a box), 2 for a usage error.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "imgio/imgio_lib.h"
#include "launcher/core/act_button_faces.h"
#include "launcher/core/toolbar_background.h"
#include "platform/program_folder.h"
#include "support/failure_code.h"
#include "support/int_list.h"
#include "support/ka_failure.h"
#include "tools/actrender/box_counter.h"
#include "tools/gallery/label_font.h"
#include "tools/brushes/tool_main.h"

namespace {

using canvora::launcher::ActFace;

constexpr const char* kUsage =
    "usage: uifaces --pictures DIR [--size W H] [--ground toolbar|white] [--zoom N] [--out FILE] NAME...\n";
constexpr const char* kFaceNames[] = {"up", "down", "focus", "inactive"};
constexpr ActFace kRowOrder[] = {ActFace::Up, ActFace::Focus, ActFace::Down, ActFace::Inactive};
// Between buttons, and around the row, as on a bar.
constexpr int kGap = 2;
// The sheet: a grey ground, each row under its label.
constexpr int kMargin = 10;
constexpr int kLabelScale = 2;
constexpr int kLabelHeight = canvora::tools::kGlyphHeight * kLabelScale + 6;
constexpr std::uint8_t kSheetGround = 96;
constexpr std::uint8_t kInk[3] = {240, 240, 240};

struct Options {
    std::string pictures, out = "faces.png";
    int width = 24, height = 24, zoom = 1;
    bool toolbarGround = true;
    std::vector<std::string> names;
};

int Usage(const std::string& why) {
    std::fprintf(stderr, "uifaces: %s\n%s", why.c_str(), kUsage);
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--size") {
            if (i + 2 >= argc || !canvora::support::ParseIntIn(argv[i + 1], 1, 512, o.width) ||
                !canvora::support::ParseIntIn(argv[i + 2], 1, 512, o.height)) {
                why = "--size takes two sides from 1 to 512";
                return false;
            }
            i += 2;
        } else if (a == "--zoom") {
            if (!hasValue || !canvora::support::ParseIntIn(argv[++i], 1, 16, o.zoom)) {
                why = "--zoom takes 1 to 16";
                return false;
            }
        } else if (a == "--ground") {
            const std::string ground = hasValue ? argv[++i] : "";
            if (ground != "toolbar" && ground != "white") {
                why = "--ground takes toolbar or white";
                return false;
            }
            o.toolbarGround = ground == "toolbar";
        } else if (a == "--pictures" || a == "--out") {
            if (!hasValue) {
                why = a + " takes a value";
                return false;
            }
            (a == "--pictures" ? o.pictures : o.out) = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            why = "unknown option " + a;
            return false;
        } else {
            o.names.push_back(a);
        }
    }
    if (o.pictures.empty()) why = "--pictures is needed";
    else if (o.names.empty()) why = "no picture named";
    return why.empty();
}

void Require(bool ok) {
    if (!ok) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
}

// Copies picture onto the sheet at (left, top), rows counted from the top,
// each pixel zoom x zoom.
void Place(const Image& picture, Image& sheet, int left, int top, int zoom) {
    canvora::imaging::ImageAccess from(&picture);
    canvora::imaging::ImageAccess to(&sheet);
    for (int y = 0; y < picture.height * zoom; ++y) {
        const std::uint8_t* source = from.Row(picture.height - 1 - y / zoom);
        std::uint8_t* target = to.Row(sheet.height - 1 - (top + y), left);
        for (int x = 0; x < picture.width * zoom; ++x) std::memcpy(target + 3 * x, source + 3 * (x / zoom), 3);
    }
}

int Run(int argc, char** argv) {
    Options o;
    std::string why;
    if (!ParseOptions(argc, argv, o, why)) return Usage(why);
    const std::string programFolder = canvora::platform::ProgramFolder();
    const int count = int(o.names.size());

    // The ground every button of a row sits on, as the bar or dialog gives it.
    const int rowWidth = kGap + count * (o.width + kGap), rowHeight = o.height + 2 * kGap;
    Image ground(VMEM_VIRTUAL);
    Require(ground.Create(rowWidth, rowHeight, 24));
    if (o.toolbarGround) canvora::launcher::PaintToolbarBackground(ground);
    else ground.Fill(255, 255, 255);

    // One row per face, each under its label, on the sheet.
    const int zoomedWidth = rowWidth * o.zoom, zoomedHeight = rowHeight * o.zoom;
    const std::string title = std::to_string(o.width) + "x" + std::to_string(o.height) + " BUTTONS, ZOOM " +
                              std::to_string(o.zoom);
    Image sheet(VMEM_VIRTUAL);
    Require(sheet.Create(2 * kMargin + std::max(zoomedWidth, canvora::tools::TextWidth(title) * kLabelScale),
                         kMargin + kLabelHeight + 4 * (kLabelHeight + zoomedHeight + kMargin), 24));
    sheet.Fill(kSheetGround, kSheetGround, kSheetGround);
    canvora::tools::DrawLabel(sheet, kMargin, kMargin / 2, title, kLabelScale, kInk);

    canvora::tools::BoxCounter boxes("uifaces");
    const canvora::launcher::ActPictureSource source{nullptr, o.pictures};
    int failures = 0;
    double milliseconds = 0;
    int top = kMargin + kLabelHeight;
    for (const ActFace face : kRowOrder) {
        canvora::tools::DrawLabel(sheet, kMargin, top, kFaceNames[int(face)], kLabelScale, kInk);
        top += kLabelHeight;
        Place(ground, sheet, kMargin, top, o.zoom);
        for (int i = 0; i < count; ++i) {
            canvora::launcher::ActButtonLook look;
            look.picture = o.names[i];
            look.background = &ground;
            look.place = {kGap + i * (o.width + kGap), kGap, kGap + i * (o.width + kGap) + o.width, kGap + o.height};
            Image picture(VMEM_VIRTUAL);
            const auto start = std::chrono::steady_clock::now();
            {
                // One binding per button, as the applications load Act.dl for each.
                const canvora::act::ActLib library(programFolder);
                if (!canvora::launcher::MakeActFace(library, source, look, face, o.width, o.height, picture)) {
                    std::fprintf(stderr, "uifaces: %s: the %s face was not drawn\n", o.names[i].c_str(),
                                 kFaceNames[int(face)]);
                    ++failures;
                }
            }
            milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            Place(picture, sheet, kMargin + look.place.left * o.zoom, top + look.place.top * o.zoom, o.zoom);
        }
        top += zoomedHeight + kMargin;
    }
    std::printf("%d buttons x 4 faces at %d x %d: %.1f ms\n", count, o.width, o.height, milliseconds);

    if (canvora::imgio::ImgioWriteImage(programFolder, o.out.c_str(), &sheet, nullptr, nullptr, 0, 0) != 1) {
        std::fprintf(stderr, "uifaces: cannot write %s\n", o.out.c_str());
        return 1;
    }
    return failures > 0 || boxes.Count() > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) { return canvora::tools::RunReportingFailures("uifaces", Run, argc, argv, 1); }
