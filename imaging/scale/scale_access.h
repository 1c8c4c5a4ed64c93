// Ends the access sequences of the images a kernel touched (and frees the
// source's block buffer when it used one) however the kernel leaves, also
// when a mapping failure raises.
#pragma once

#include <initializer_list>

#include "imaging/image.h"

class ScaleAccess {
public:
    ScaleAccess(std::initializer_list<Image*> images, Image* blockOwner = nullptr) : blockOwner_(blockOwner) {
        int i = 0;
        for (Image* image : images)
            if (i < kMax) images_[i++] = image;
    }
    ~ScaleAccess() {
        if (blockOwner_) blockOwner_->FreeBlock();
        for (Image* image : images_)
            if (image) image->Release();
    }
    ScaleAccess(const ScaleAccess&) = delete;
    ScaleAccess& operator=(const ScaleAccess&) = delete;

private:
    static constexpr int kMax = 4;
    Image* images_[kMax] = {};
    Image* blockOwner_;
};
