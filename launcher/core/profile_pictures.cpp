#include "launcher/core/profile_pictures.h"

#include "act/client/act_lib.h"
#include "imgio/imgio_lib.h"

namespace canvora::launcher {

namespace {

constexpr char kBadgeResource[] = "ACT_HI";

// Each drawing loads its own binding and renderer, so no state survives from
// one drawing to the next; the binding deletes the renderer with itself.
// The quality and light both pictures are drawn with.
bool DrawOver(const act::ActLib& act, act::ActHandle renderer, int loaded, Image& picture) {
    act.SetQuality(renderer, 0.1, 2, 0);
    act.SetLight(renderer, -1, -1, 128, 0, 256);
    return loaded && act.Rendering(renderer, &picture) == 1;
}

}  // namespace

bool DrawPortrait(const std::string& programFolder, const std::string& portraitPath, Image& picture,
                  FaceColour face) {
    if (!picture.valid) return false;
    picture.Fill(face.red, face.green, face.blue);
    const act::ActLib act(programFolder);
    const act::ActHandle renderer = act.Create();
    return DrawOver(act, renderer, act.Load(renderer, portraitPath.c_str()), picture);
}

bool DrawSkillBadge(const std::string& programFolder, platform::ResourceLookup resources, Image& picture,
                    FaceColour face) {
    if (!picture.valid) return false;
    picture.Fill(face.red, face.green, face.blue);
    const act::ActLib act(programFolder);
    const act::ActHandle renderer = act.Create();
    return DrawOver(act, renderer, act.LoadRes(renderer, resources, kBadgeResource), picture);
}

bool ReadSample(const std::string& programFolder, const std::string& samplePath, Image& picture) {
    picture.Clear();
    if (imgio::ImgioReadImage(programFolder, samplePath.c_str(), &picture, nullptr, nullptr, 1) == 1 &&
        picture.valid)
        return true;
    picture.Clear();
    return false;
}

}  // namespace canvora::launcher
