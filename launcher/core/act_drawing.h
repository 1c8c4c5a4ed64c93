// One drawing through the ACT renderer: Act.dl loaded from a folder, one
// renderer made for the drawing, and both gone with the object, so no state
// survives from one drawing to the next (a portrait, a badge). Each call
// forwards to that renderer; without the library or the renderer every call
// returns 0 or does nothing and the target keeps what it had. The boxes are
// the binding's (act/client/act_lib.h): a missing library or function, a
// renderer not made and a rendering that drew nothing in a box, a picture
// or resource that does not load in the "Debug" box.
#pragma once

#include <string>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "platform/resource_table.h"

namespace canvora::launcher {

class ActDrawing {
public:
    // folder holds Act.dl; empty: the folder of the module holding the binding.
    explicit ActDrawing(const std::string& folder = {});
    ~ActDrawing();
    ActDrawing(const ActDrawing&) = delete;
    ActDrawing& operator=(const ActDrawing&) = delete;

    // The picture file path (an .act); non-zero when loaded.
    int Load(const std::string& path);
    // The "ACT" resource name through a module's resource lookup.
    int LoadRes(platform::ResourceLookup module, const char* name);
    void SetQuality(double scale, int shift, int wrap);
    void SetLight(int azimuth, int tilt, int intensity, int bevel, int lightScale);
    void SetWight(int weight);
    // Over the whole target; 1 when drawn.
    int Rendering(Image& target);
    int RenderingRect(Image& target, int left, int top, int right, int bottom);

private:
    act::ActLib library_;
    act::ActHandle handle_;
};

}  // namespace canvora::launcher
