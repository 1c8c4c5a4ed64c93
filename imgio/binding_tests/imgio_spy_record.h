// What the stand-in Imgio.dl saw of the binding's requests.
#pragma once

#include "imgio/imgio_request.h"

struct ImgioSpyRecord {
    ImgioRequest atInfo{};
    ImgioImageDesc imageAtInfo{};
    ImgioRequest atRead{};
    ImgioImageDesc imageAtRead{};
    ImgioRequest atWrite{};
    ImgioImageDesc imageAtWrite{};
    ImgioImageDesc alphaAtWrite{};
};

using ImgioSpyRecordFunction = ImgioSpyRecord* (*)();
