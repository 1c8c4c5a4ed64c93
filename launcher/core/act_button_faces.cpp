/*
 * Draws button faces on a canvas of twice their size and scales them down. Make starts with the
 * background, has Draw load and render one or two pictures over it, then reduces the canvas into
 * the caller's face. One renderer and one canvas serve all faces of a maker, so what a call sets
 * on the renderer can reach the next one.
 */
#include "launcher/core/act_button_faces.h"

#include "imaging/scale/image_scale.h"

namespace canvora::launcher {

int LoadActPicture(const act::ActLib& library, act::ActHandle handle, const ActPictureSource& source,
                   const char* name) {
    if (source.resources) return library.LoadRes(handle, source.resources, name);
    const std::string path = source.folder + "/" + name + ".act";
    return library.Load(handle, path.c_str());
}

void PaintButtonBackground(const ActButtonLook& look, Image& canvas) {
    const Image* background = look.background;
    if (!background || !background->valid || look.place.IsEmpty()) {
        canvas.Fill(255, 255, 255);
        return;
    }
    // The place counts rows from the top; the picture stores them from the bottom.
    const ImageRect stored{look.place.left, background->height - look.place.bottom, look.place.right,
                           background->height - look.place.top};
    // A place with top 10 and bottom 30 in a picture 100 rows high becomes stored rows 70 to 90.
    ImageRect part;
    ClampRect(background, &stored, &part);
    if (part.IsEmpty()) return;
    if (!IMAGE_Scale(&canvas, background, nullptr, &part, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED, BOUND_CLAMP))
        canvas.Fill(255, 255, 255);
}

// The library, source and look are kept by reference and must outlive the maker. Zero sides mark
// it unusable, which Make tests first.
ActFaceMaker::ActFaceMaker(const act::ActLib& library, const ActPictureSource& source, const ActButtonLook& look,
                           int width, int height)
    : library_(library), source_(source), look_(look), width_(width), height_(height), handle_(library.Create()) {
    // Create raises -1 itself when memory fails; 0 is a size it refuses.
    if (width < 1 || height < 1 || !canvas_.Create(2 * width, 2 * height, 24)) width_ = height_ = 0;
}

ActFaceMaker::~ActFaceMaker() { library_.Delete(handle_); }

bool ActFaceMaker::Draw(const char* name, int shift, act::ActRect rect, int weight) {
    if (!handle_ || LoadActPicture(library_, handle_, source_, name) != 1) return false;
    if (shift >= 0) library_.SetQuality(handle_, 0.1, shift, 0);
    if (weight != 256) library_.SetWight(handle_, weight);
    const bool drawn = library_.Rendering(handle_, &canvas_, rect) == 1;
    // Full weight goes back on, drawn or not, so that a face made after the inactive one does not
    // inherit its 128.
    if (weight != 256) library_.SetWight(handle_, 256);
    return drawn;
}

bool ActFaceMaker::Make(ActFace which, Image& face) {
    if (width_ < 1 || !face.Create(width_, height_, 24)) return false;
    PaintButtonBackground(look_, canvas_);

    // For an 80 x 24 button and offsets of 2 the canvas is 160 x 48, resting is 0, 0 to 156, 44
    // and pressed is 4, 4 to 160, 48: equal sizes, so the picture moves without changing scale.
    const int px = 2 * look_.pressX, py = 2 * look_.pressY;
    const act::ActRect resting{0, 0, 2 * width_ - px, 2 * height_ - py};
    const act::ActRect pressed{px, py, 2 * width_, 2 * height_};
    const char* picture = look_.picture.c_str();
    bool drawn = false;
    switch (which) {
        case ActFace::Up:
            drawn = Draw(picture, -1, resting);
            break;
        case ActFace::Focus:
            drawn = Draw(kActFocusFrame, 0, resting);
            // Draw stands before the && so that the picture is still drawn when the frame fails;
            // the result then stays false.
            drawn = Draw(picture, 1, resting) && drawn;
            break;
        case ActFace::Down:
            drawn = Draw(kActFocusFrame, 0, resting);
            drawn = Draw(picture, 1, pressed) && drawn;
            break;
        case ActFace::Inactive:
            drawn = Draw(picture, -1, resting, 128);
            break;
    }
    if (!IMAGE_ScaleMasked(&face, nullptr, &canvas_, nullptr, nullptr, nullptr)) face.Fill(255, 255, 255);
    return drawn;
}

bool MakeActFace(const act::ActLib& library, const ActPictureSource& source, const ActButtonLook& look, ActFace which,
                 int width, int height, Image& face) {
    ActFaceMaker maker(library, source, look, width, height);
    return maker.Make(which, face);
}

}  // namespace canvora::launcher
