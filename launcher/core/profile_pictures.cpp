#include "launcher/core/profile_pictures.h"

#include "imgio/imgio_lib.h"
#include "launcher/core/act_drawing.h"

namespace canvora::launcher {

namespace {

constexpr char kBadgeResource[] = "ACT_HI";

// The quality and light both pictures are drawn with.
bool DrawOver(ActDrawing& drawing, int loaded, Image& picture) {
    drawing.SetQuality(0.1, 2, 0);
    drawing.SetLight(-1, -1, 128, 0, 256);
    return loaded && drawing.Rendering(picture) == 1;
}

}  // namespace

bool DrawPortrait(const std::string& programFolder, const std::string& portraitPath, Image& picture,
                  FaceColour face) {
    if (!picture.valid) return false;
    picture.Fill(face.red, face.green, face.blue);
    ActDrawing drawing(programFolder);
    return DrawOver(drawing, drawing.Load(portraitPath), picture);
}

bool DrawSkillBadge(const std::string& programFolder, platform::ResourceLookup resources, Image& picture,
                    FaceColour face) {
    if (!picture.valid) return false;
    picture.Fill(face.red, face.green, face.blue);
    ActDrawing drawing(programFolder);
    return DrawOver(drawing, drawing.LoadRes(resources, kBadgeResource), picture);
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
