// The functions Base.dl exports, as hosts and painter modules bind them by
// name. One process has one base state, shared by every loader.
#pragma once

#include <algorithm>
#include <type_traits>

#include "platform/loaded_module.h"
#include "records/focus_spot.h"
#include "records/material_data.h"

class Image;

extern "C" {
using GetNumberOfOutsizeFn = int (*)();
using GetOutsizeNameFn = const char* (*)(int index);
using GetOutsizeDpiFn = int (*)(int index, const Image* image);
using GetNumberOfMaterialFn = int (*)();
using GetMaterialNameFn = const char* (*)(int index);
using GetMaterialDescriptionFn = const char* (*)(int index);
using GetMaterialDataFn = const MaterialData* (*)(int material, int imageWidth, int imageHeight,
                                                 int size, int scale);
using PaintMaterialFn = int (*)(int material, int imageWidth, int imageHeight, int size, int scale,
                                Image* target, int seed, int shift, int border);
// textSize: bytes of the caller's buffer, the terminating NUL included.
using EncodeUserFocusFn = int (*)(int count, int width, int height, const FocusSpot* spots,
                                  char* text, int textSize);
using DecodeUserFocusFn = int (*)(int* count, int width, int height, FocusSpot* spots,
                                  const char* text);
using GetImageIDFn = int (*)(const Image* image);
// The Qt hosts tell base the screen's resolution; 96 until they do.
using SetDisplayDpiFn = void (*)(int dpi);
}

inline constexpr const char* kBaseFileName = "Base.dl";

// The ten functions a painter module binds, in binding order.
struct BaseFunctions {
    GetNumberOfOutsizeFn GetNumberOfOutsize = nullptr;
    GetOutsizeNameFn GetOutsizeName = nullptr;
    GetOutsizeDpiFn GetOutsizeDpi = nullptr;
    GetNumberOfMaterialFn GetNumberOfMaterial = nullptr;
    GetMaterialNameFn GetMaterialName = nullptr;
    GetMaterialDescriptionFn GetMaterialDescription = nullptr;
    GetMaterialDataFn GetMaterialData = nullptr;
    EncodeUserFocusFn EncodeUserFocus = nullptr;
    DecodeUserFocusFn DecodeUserFocus = nullptr;
    GetImageIDFn GetImageID = nullptr;
};

// Binds the ten functions from an open Base.dl, in binding order; false when
// one is missing: a library without all ten is not the base a painter can use.
inline bool BindBaseFunctions(canvora::platform::LoadedModule& library, BaseFunctions& out) {
    auto bind = [&library](auto& slot, const char* name) {
        slot = library.Function<std::remove_reference_t<decltype(slot)>>(name);
        return slot != nullptr;
    };
    return bind(out.GetNumberOfOutsize, "GetNumberOfOutsize") && bind(out.GetOutsizeName, "GetOutsizeName") &&
           bind(out.GetOutsizeDpi, "GetOutsizeDpi") && bind(out.GetNumberOfMaterial, "GetNumberOfMaterial") &&
           bind(out.GetMaterialName, "GetMaterialName") &&
           bind(out.GetMaterialDescription, "GetMaterialDescription") &&
           bind(out.GetMaterialData, "GetMaterialData") && bind(out.EncodeUserFocus, "EncodeUserFocus") &&
           bind(out.DecodeUserFocus, "DecodeUserFocus") && bind(out.GetImageID, "GetImageID");
}

// The eleven functions a host binds: the ten and PaintMaterial, which the
// material chooser's swatches use.
struct HostBaseFunctions : BaseFunctions {
    PaintMaterialFn PaintMaterial = nullptr;
};

// Binds the eleven from an open Base.dl; false when one is missing: a host
// calls none of a base that lacks any of them.
inline bool BindHostBaseFunctions(canvora::platform::LoadedModule& library, HostBaseFunctions& out) {
    if (!BindBaseFunctions(library, out)) return false;
    out.PaintMaterial = library.Function<PaintMaterialFn>("PaintMaterial");
    return out.PaintMaterial != nullptr;
}

// Decodes a FocusLoop text (nothing for an empty one) into spots measured on
// width x height; the count, kept to 0..kMaxFocusSpots (base passes a text's
// count field back as written, negative ones included).
inline int DecodeFocusLoop(const BaseFunctions& base, const char* text, int width, int height, FocusSpot* spots) {
    int count = 0;
    if (text && text[0]) base.DecodeUserFocus(&count, width, height, spots, text);
    return std::clamp(count, 0, kMaxFocusSpots);
}
