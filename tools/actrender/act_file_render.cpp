/*
 * Draws one picture file into the caller's image through a short-lived library handle. The library
 * and the target are settled before a handle exists; then loading, overrides and drawing run in
 * that order on the one handle. The first step to fail leaves its reason in failure and returns,
 * and the scope object deletes the handle on the way out.
 */
#include "tools/actrender/act_file_render.h"

namespace canvora::tools {
namespace {

// A handle of the library, deleted however the rendering ends.
class ActHandleScope {
public:
    // Keeps only a reference, so the library must outlive this object.
    explicit ActHandleScope(const act::ActLib& library) : library_(library), handle_(library.Create()) {}
    ~ActHandleScope() { library_.Delete(handle_); }
    // A copy would delete the same handle twice.
    ActHandleScope(const ActHandleScope&) = delete;
    ActHandleScope& operator=(const ActHandleScope&) = delete;
    act::ActHandle Get() const { return handle_; }

private:
    const act::ActLib& library_;
    act::ActHandle handle_;
};

}  // namespace

bool RenderActFile(const act::ActLib& library, const std::string& path, const ActRenderSettings& settings,
                   Image& picture, std::string& failure) {
    // Tested first, so without the library the caller's picture stays untouched.
    if (!library.Loaded()) {
        failure = "no Act.dl: " + library.Failure();
        return false;
    }
    if (!picture.Create(settings.width, settings.height, 24)) {
        failure = "no picture of " + std::to_string(settings.width) + " x " + std::to_string(settings.height);
        return false;
    }
    PaintBackdrop(picture, settings.backdrop);

    const ActHandleScope handle(library);
    if (!handle.Get()) {
        failure = "Act.dl made no handle";
        return false;
    }
    if (library.Load(handle.Get(), path.c_str()) != 1) {
        failure = "Act.dl did not load it";
        return false;
    }
    // Negative values keep the header's settings; the scale is stored, never used.
    library.SetQuality(handle.Get(), -1.0, settings.shift, settings.wrap);
    const auto& l = settings.light;
    library.SetLight(handle.Get(), l[0], l[1], l[2], l[3], l[4]);
    library.SetWight(handle.Get(), settings.weight);
    if (library.Rendering(handle.Get(), &picture, act::ActRect{0, 0, settings.width, settings.height}) != 1) {
        failure = "Act.dl did not render it";
        return false;
    }
    return true;
}

}  // namespace canvora::tools
