// The four faces of an ACT button, drawn through Act.dl the way both
// applications' owner-drawn buttons show them: up, down, focus (the hover
// face) and inactive. Each is rendered at twice the button's size over the
// owner's background under the button (white without one) and reduced:
//   up        the button's picture;
//   focus     the common focus frame ACT_BUTTON_F (shift 0), then the
//             picture at shift 1;
//   down      as focus, the picture moved by twice the press offset;
//   inactive  the picture at half weight.
// The picture keeps a margin of twice the press offset on its right and
// bottom (where the down face moves it). The widget, its states and the face
// cache stay with the button; this is the drawing.
#pragma once

#include <array>
#include <string>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imaging/scale/image_rect.h"
#include "platform/resource_table.h"

namespace canvora::launcher {

enum class ActFace { Up = 0, Down, Focus, Inactive };
inline constexpr int kActFaceCount = 4;
// The cache files' suffixes, in ActFace order.
inline constexpr std::array<const char*, kActFaceCount> kActFaceSuffixes = {"_u", "_d", "_f", "_i"};
inline constexpr const char* kActFocusFrame = "ACT_BUTTON_F";

// Where pictures come from: a module's "ACT" resources through its lookup,
// or, without one, the files <folder>/<name>.act (tools and benchmarks).
struct ActPictureSource {
    platform::ResourceLookup resources = nullptr;
    std::string folder;
};

struct ActButtonLook {
    std::string picture;  // the button's own picture
    int pressX = 2, pressY = 2;
    // The owner's picture under its buttons, and this button's rectangle in
    // it (rows top-down, right and bottom exclusive); none: white.
    const Image* background = nullptr;
    ImageRect place{0, 0, 0, 0};
};

// Loads the named picture into a renderer of library; 1 when loaded.
int LoadActPicture(const act::ActLib& library, act::ActHandle handle, const ActPictureSource& source,
                   const char* name);

// Covers canvas (24-bit) with the part of the look's background under the
// button, scaled to the canvas; white without a background or when the part
// is empty.
void PaintButtonBackground(const ActButtonLook& look, Image& canvas);

// The faces of one button, drawn with one renderer of library and one
// canvas at twice the face's size, as a button makes its faces in turn (each
// face the cache lacks). Raises -1 when memory fails.
class ActFaceMaker {
public:
    ActFaceMaker(const act::ActLib& library, const ActPictureSource& source, const ActButtonLook& look, int width,
                 int height);
    ~ActFaceMaker();
    ActFaceMaker(const ActFaceMaker&) = delete;
    ActFaceMaker& operator=(const ActFaceMaker&) = delete;

    // Makes face (24-bit, width x height) as described above. True when every
    // rendering of it drew; false leaves the face with what it got (the
    // background at least: without Act.dl nothing is drawn over it), or, for
    // a side below 1, as it was.
    bool Make(ActFace which, Image& face);

private:
    // Loads name; quality (scale, shift, wrap) replaces the picture's own
    // unless shift is below 0; draws into rect of the canvas at weight.
    bool Draw(const char* name, int shift, act::ActRect rect, int weight = 256);

    const act::ActLib& library_;
    const ActPictureSource& source_;
    const ActButtonLook& look_;
    int width_, height_;
    act::ActHandle handle_;
    Image canvas_{VMEM_VIRTUAL};
};

// One face with a maker of its own.
bool MakeActFace(const act::ActLib& library, const ActPictureSource& source, const ActButtonLook& look, ActFace which,
                 int width, int height, Image& face);

}  // namespace canvora::launcher
