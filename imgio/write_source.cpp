/*
 * Feeds an encoder one row at a time from the image a request describes. Begin has to succeed
 * before the other calls, because it opens the stores that the row calls and size getters go
 * through, copies the palette and sizes the row buffer. RowFromTop brings a row to one or three
 * bytes a pixel, and ColourRowFromTop builds on it, replacing indices with colours.
 */
#include "imgio/write_source.h"

#include <algorithm>
#include <cstring>

#include "imgio/pixel_rows.h"

namespace canvora::imgio {

WriteSource::WriteSource(ImgioRequest& request) : request_(request), progress_(nullptr, 0) {}

int WriteSource::Begin() {
    const ImgioImageDesc* desc = request_.image;
    if (DescribedStore::Check(desc) != kImgioOk) return kImgioBadRequest;
    if (desc->bitsPerPixel == 16) return kImgioUnsupported;
    image_.emplace(*desc);
    if (const ImgioImageDesc* alpha = request_.alpha) {
        if (DescribedStore::CheckAlpha(alpha, *desc) != kImgioOk) return kImgioBadRequest;
        alpha_.emplace(*alpha);
    }
    indexed_ = desc->bitsPerPixel <= 8;
    if (indexed_) {
        const int maxCount = 1 << desc->bitsPerPixel;
        if (request_.paletteFlag == 1) {
            paletteCount_ = maxCount;
            std::memcpy(palette_, request_.palette, sizeof(palette_[0]) * paletteCount_);
        } else {
            // The count is held to what the palette's bytes can fill at four a colour: 256
            // declared with 64 bytes gives 16.
            paletteCount_ = std::min(desc->paletteCount, desc->paletteBytes / 4);
            if (paletteCount_ <= 0 || paletteCount_ > maxCount) return kImgioBadRequest;
            const std::uint8_t* own = image_->Palette();
            if (!own) return kImgioBadRequest;
            std::memcpy(palette_, own, sizeof(palette_[0]) * paletteCount_);
        }
        hasAlphaTable_ = request_.alphaTableFlag == kImgioAlphaTableValid;
        if (hasAlphaTable_) std::memcpy(alphaTable_, request_.alphaTable, sizeof alphaTable_);
    }
    scratch_.resize(static_cast<std::size_t>(desc->width) * 3);
    progress_ = RowProgress(request_.progress, desc->height);
    return kImgioOk;
}

const std::uint8_t* WriteSource::RowFromTop(int i) {
    const std::uint8_t* row = image_->RowFromTop(i);
    if (!row) return nullptr;
    const int bits = image_->Desc().bitsPerPixel;
    const int width = Width();
    // These depths already have the promised form, so the store's own row is handed out uncopied.
    if (bits == 8 || bits == 24) return row;
    if (bits < 8) {
        UnpackIndices(row, bits, width, scratch_.data());
    } else {  // 32 bits: B, G, R, unused
        for (int x = 0; x < width; ++x) std::memcpy(&scratch_[3 * x], row + 4 * x, 3);
    }
    return scratch_.data();
}

const std::uint8_t* WriteSource::ColourRowFromTop(int i) {
    const std::uint8_t* row = RowFromTop(i);
    if (!row || !indexed_) return row;
    const int width = Width();
    // A second buffer is needed: for packed indices row already points into scratch_, and writing
    // three bytes a pixel there would overwrite indices not yet read.
    colours_.resize(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) std::memcpy(&colours_[3 * std::size_t(x)], palette_[row[x]], 3);
    return colours_.data();
}

bool WriteSource::IsGrey() const { return IsGreyRamp(palette_, paletteCount_); }

}  // namespace canvora::imgio
