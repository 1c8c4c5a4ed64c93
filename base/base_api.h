// The functions Base.dl exports, as hosts and painter modules bind them by
// name. One process has one base state, shared by every loader.
#pragma once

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
