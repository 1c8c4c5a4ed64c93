// What an encoder writes: the request's image as rows of 8-bit palette
// indices or 24-bit B, G, R pixels, top row first, with its palette, the
// per-index alpha table and the alpha plane when the request carries them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imgio/described_store.h"

namespace canvora::imgio {

class WriteSource {
public:
    explicit WriteSource(ImgioRequest& request);

    // Checks the descriptors and takes the palette (the request's when its
    // palette flag is 1, else the store's own). kImgioOk or an error; 16-bit
    // images have no defined colours and are refused.
    int Begin();

    int Width() const { return image_->Desc().width; }
    int Height() const { return image_->Desc().height; }
    // Rows are palette indices (1, 4 and 8-bit images) rather than B, G, R.
    bool Indexed() const { return indexed_; }
    // Indexed with the grey ramp palette: an index is its grey level.
    bool Grey() const { return indexed_ && IsGrey(); }
    int PaletteCount() const { return paletteCount_; }
    const std::uint8_t (*Palette() const)[4] { return palette_; }
    bool HasAlphaTable() const { return hasAlphaTable_; }
    const std::uint8_t* AlphaTable() const { return alphaTable_; }
    bool HasAlphaPlane() const { return alpha_.has_value(); }

    // Row i from the top: Width() indices or Width() x 3 bytes B, G, R. Valid
    // until the next call; null when the store cannot map it.
    const std::uint8_t* RowFromTop(int i);
    // Row i from the top as Width() x 3 bytes B, G, R whatever the depth
    // (indices looked up in the palette). Valid until the next call; null
    // when the store cannot map it.
    const std::uint8_t* ColourRowFromTop(int i);
    // Alpha row i from the top, or null.
    const std::uint8_t* AlphaRowFromTop(int i) { return alpha_ ? alpha_->RowFromTop(i) : nullptr; }

    void RowsDone(int rows) { progress_.Done(rows); }

private:
    bool IsGrey() const;

    ImgioRequest& request_;
    std::optional<DescribedStore> image_;
    std::optional<DescribedStore> alpha_;
    bool indexed_ = false;
    int paletteCount_ = 0;
    std::uint8_t palette_[256][4] = {};
    bool hasAlphaTable_ = false;
    std::uint8_t alphaTable_[256] = {};
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint8_t> colours_;
    RowProgress progress_;
};

}  // namespace canvora::imgio
