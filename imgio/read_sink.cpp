/*
 * Fills the output side of a read request: picture and alpha rows in the caller's stores, the
 * palette, a per-index alpha table and progress. Construction resets the flags and tables, then
 * Begin checks the descriptors and sets up the stores. Begin must succeed before a picture row is
 * asked for, since the row accessors dereference the store it creates.
 */
#include "imgio/read_sink.h"

#include <cstring>

#include "imgio/pixel_rows.h"

namespace canvora::imgio {

ReadSink::ReadSink(ImgioRequest& request) : request_(request), progress_(nullptr, 0) {
    request_.paletteFlag = 0;
    request_.writeFlag = 0;
    request_.alphaTableFlag = 0;
    std::memset(request_.palette, 0, sizeof request_.palette);
    std::memset(request_.alphaTable, 255, sizeof request_.alphaTable);
}

int ReadSink::Begin(const DecodedFrame& frame) {
    const ImgioImageDesc* desc = request_.image;
    // Check has to pass before the descriptor's fields are compared, so the order of these tests
    // matters.
    if (DescribedStore::Check(desc) != kImgioOk || desc->width != frame.width ||
        desc->height != frame.height || desc->bitsPerPixel != frame.bitsPerPixel)
        return kImgioBadRequest;
    image_.emplace(*desc);
    const ImgioImageDesc* alpha = request_.alpha;
    if (alpha) {
        if (DescribedStore::CheckAlpha(alpha, *desc) != kImgioOk) return kImgioBadRequest;
        alpha_.emplace(*alpha);
        if (!frame.hasAlpha) {
            // A file without alpha is opaque, not the zeros of a new plane.
            for (int y = 0; y < frame.height; ++y) {
                std::uint8_t* row = alpha_->Row(y);
                if (!row) return kImgioOutOfMemory;
                std::memset(row, 255, static_cast<std::size_t>(alpha->rowBytes));
            }
        }
    }
    progress_ = RowProgress(request_.progress, frame.height);
    return kImgioOk;
}

void ReadSink::SetPalette(const std::uint8_t palette[][4], int count) {
    if (count < 0) count = 0;
    if (count > 256) count = 256;
    std::memset(request_.palette, 0, sizeof request_.palette);
    for (int i = 0; i < count; ++i) {
        // Only three bytes are taken from each entry; the fourth is forced to 0 whatever the
        // source holds there.
        std::memcpy(request_.palette[i], palette[i], 3);
        request_.palette[i][3] = 0;
    }
    request_.paletteFlag = 1;
}

void ReadSink::SetGreyPalette() {
    FillGreyRamp(request_.palette);
    request_.paletteFlag = 1;
}

void ReadSink::SetAlphaTable(const std::uint8_t* alpha, int count) {
    if (count < 0) count = 0;
    if (count > 256) count = 256;
    // Refilled on each call, so a shorter table leaves no entries of an earlier one behind.
    std::memset(request_.alphaTable, 255, sizeof request_.alphaTable);
    std::memcpy(request_.alphaTable, alpha, static_cast<std::size_t>(count));
    request_.alphaTableFlag = kImgioAlphaTableValid;
}

}  // namespace canvora::imgio
