// A host's record for runs made in a test program: a 24-bit picture of the
// given size (and a second picture for an analysis copy), the output size, a
// cancel word and the script, which the record keeps alive.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "records/ka_param.h"

struct SetupRecord {
    Image image{VMEM_VIRTUAL};
    Image reduced{VMEM_VIRTUAL};
    int cancel = 0;
    KaParam param{};
    std::string script;
    SetupRecord(int w, int h, std::uint32_t outW, std::uint32_t outH, std::string text) : script(std::move(text)) {
        canvora::imaging::testing::CreatePicture(image, w, h, 24);
        param.outWidth = outW;
        param.outHeight = outH;
        param.image = &image;
        param.cancel = &cancel;
        param.Script = script.c_str();
    }
};
