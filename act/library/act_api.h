// The functions Act.dl exports, as callers bind them by name: a renderer is
// an opaque handle from Create, passed first to every other function. A null
// handle is accepted everywhere and does nothing (results 0). No exception
// leaves them.
#pragma once

#include "platform/resource_table.h"

class Image;

namespace canvora::act {

using ActHandle = void*;
// A rectangle of the target in top-down display coordinates, right and
// bottom exclusive; passed by value.
struct ActRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr const char* kActLibraryName = "Act.dl";

// A new renderer with the default settings; null after an error box.
using ActCreateFn = ActHandle (*)() noexcept;
using ActDeleteFn = void (*)(ActHandle handle) noexcept;
// 1 read, 0 not (the document is kept when the file cannot be opened).
using ActLoadFn = int (*)(ActHandle handle, const char* path) noexcept;
// Reads the "ACT" resource name through the module's resource lookup (the
// caller passes its own CanvoraFindResource; null reads Act.dl's own).
using ActLoadResFn = int (*)(ActHandle handle, platform::ResourceLookup module, const char* name) noexcept;
// Each argument below zero keeps the current value.
using ActSetQualityFn = void (*)(ActHandle handle, double scale, int shift, int wrap) noexcept;
using ActSetLightFn = void (*)(ActHandle handle, int azimuth, int tilt, int intensity, int bevel, int lightScale) noexcept;
// Weight 0..256 (clamped).
using ActSetWightFn = void (*)(ActHandle handle, int weight) noexcept;
// 1 drawn, 0 not drawn (null target, not a 24-bit image, empty rectangle,
// beyond the rendering limits or the work budget, or after an error box).
using ActRenderingFn = int (*)(ActHandle handle, Image* target, ActRect rect) noexcept;

// 1 when the handle's last Rendering drew nothing because the picture would
// cost more than the rendering's work budget: a refusal, which callers show
// no box for. An older library may lack it.
using ActRenderingRefusedFn = int (*)(ActHandle handle) noexcept;

inline constexpr const char* kActCreateName = "Create";
inline constexpr const char* kActDeleteName = "Delete";
inline constexpr const char* kActLoadName = "Load";
inline constexpr const char* kActLoadResName = "LoadRes";
inline constexpr const char* kActSetQualityName = "SetQuality";
inline constexpr const char* kActSetLightName = "SetLight";
inline constexpr const char* kActSetWightName = "SetWight";
inline constexpr const char* kActRenderingName = "Rendering";
inline constexpr const char* kActRenderingRefusedName = "RenderingRefused";

}  // namespace canvora::act
