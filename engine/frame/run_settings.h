// What both painter generations keep of a run in their painting context: the
// caller's cancel word, the sizes, the script's sliders and the material and
// focus points base derives from them. Each generation's context derives from
// it and adds its own working images and tables; the painter frame fills it.
#pragma once

#include "engine/frame/cancel_word.h"
#include "records/focus_spot.h"
#include "records/material_data.h"

namespace canvora::engine {

struct RunSettings {
    int ImageID = 1;              // seeds the run's generators
    int* cancel = nullptr;        // the caller's cancel word
    int outputWidth = 32;         // the record's output size, at least 32
    int outputHeight = 32;
    int canvasWidth = 32;         // size of every working canvas: the caller's picture, at least 32
    int canvasHeight = 32;
    int diagonal = 0;             // trunc(sqrt(w^2 + h^2)) of the canvas
    const MaterialData* materialData = nullptr;  // owned by base
    int Touch = 50, Color = 50, Deform = 50, Focus = 50, Base = 50;  // sliders, 0..100
    int userFocusCount = 0;       // 0..8
    FocusSpot userFocus[kMaxFocusSpots] = {};  // canvas coordinates, rows bottom-up

    // True when the caller has asked the run to stop.
    bool Cancelled() const { return CancelRequested(cancel); }
};

}  // namespace canvora::engine
