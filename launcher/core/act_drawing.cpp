/*
 * Keeps one renderer for the object's whole life and passes it to the binding with each call. The
 * loaded picture and its settings live in that renderer, so a caller loads first, then adjusts,
 * then renders.
 */
#include "launcher/core/act_drawing.h"

namespace canvora::launcher {

ActDrawing::ActDrawing(const std::string& folder) : library_(folder), handle_(library_.Create()) {}

// The renderer goes first: library_ is a member and is destroyed only after this body has run.
ActDrawing::~ActDrawing() { library_.Delete(handle_); }

int ActDrawing::Load(const std::string& path) { return library_.Load(handle_, path.c_str()); }

int ActDrawing::LoadRes(platform::ResourceLookup module, const char* name) {
    return library_.LoadRes(handle_, module, name);
}

void ActDrawing::SetQuality(double scale, int shift, int wrap) { library_.SetQuality(handle_, scale, shift, wrap); }

void ActDrawing::SetLight(int azimuth, int tilt, int intensity, int bevel, int lightScale) {
    library_.SetLight(handle_, azimuth, tilt, intensity, bevel, lightScale);
}

void ActDrawing::SetWight(int weight) { library_.SetWight(handle_, weight); }

int ActDrawing::Rendering(Image& target) { return library_.Rendering(handle_, &target); }

int ActDrawing::RenderingRect(Image& target, int left, int top, int right, int bottom) {
    return library_.Rendering(handle_, &target, act::ActRect{left, top, right, bottom});
}

}  // namespace canvora::launcher
