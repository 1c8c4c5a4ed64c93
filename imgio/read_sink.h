// Where a decoder puts a picture: the request's image store (and alpha store
// when one is given), its palette and per-index alpha table, and progress.
#pragma once

#include <cstdint>
#include <optional>

#include "imgio/decoded_frame.h"
#include "imgio/described_store.h"

namespace canvora::imgio {

class ReadSink {
public:
    // The library owns everything but the descriptors and the callback: the
    // flags, palette and alpha table are cleared here.
    explicit ReadSink(ImgioRequest& request);

    // Checks the descriptors against the decoded frame (the host creates its
    // images from Imgio_Info, so they must agree) and makes the alpha plane
    // opaque when the file has none. kImgioOk or kImgioBadRequest.
    int Begin(const DecodedFrame& frame);

    // Row i from the top, null when the store refuses to map it.
    std::uint8_t* RowFromTop(int i) { return image_->RowFromTop(i); }
    // Stored row y (bottom-up, as BMP files keep them).
    std::uint8_t* Row(int storedRow) { return image_->Row(storedRow); }
    bool WantsAlpha() const { return alpha_.has_value(); }
    // Alpha row i from the top; null when no alpha plane is wanted.
    std::uint8_t* AlphaRowFromTop(int i) { return alpha_ ? alpha_->RowFromTop(i) : nullptr; }
    std::uint8_t* AlphaRow(int storedRow) { return alpha_ ? alpha_->Row(storedRow) : nullptr; }

    // count entries B, G, R, 0; the rest of the 256 stay zero.
    void SetPalette(const std::uint8_t palette[][4], int count);
    void SetGreyPalette();
    // Per-index alpha of count entries; the rest are opaque.
    void SetAlphaTable(const std::uint8_t* alpha, int count);
    const std::uint8_t* AlphaTable() const { return request_.alphaTable; }

    // Rows finished so far, for the progress callback.
    void RowsDone(int rows) { progress_.Done(rows); }

private:
    ImgioRequest& request_;
    std::optional<DescribedStore> image_;
    std::optional<DescribedStore> alpha_;
    RowProgress progress_;
};

}  // namespace canvora::imgio
