// Row access to the pixel store an ImgioImageDesc describes, after checking
// that every row the descriptor claims lies inside the store.
#pragma once

#include <cstdint>

#include "imgio/imgio_request.h"

namespace canvora::imgio {

class DescribedStore {
public:
    // kImgioOk when desc is non-null, has a known depth and a positive size,
    // its row bytes match its width and depth and the store's layout, and all
    // its rows lie inside the store; kImgioBadRequest otherwise.
    static int Check(const ImgioImageDesc* desc);
    // Check, and alpha is an 8-bit plane of image's size in a store of its own.
    static int CheckAlpha(const ImgioImageDesc* alpha, const ImgioImageDesc& image);

    explicit DescribedStore(const ImgioImageDesc& desc) : desc_(desc) {}
    const ImgioImageDesc& Desc() const { return desc_; }

    // Stored row y (0 = bottom); valid until the next mapping of this store.
    // Null when the store cannot map it.
    std::uint8_t* Row(int storedRow);
    // Row i counted from the top of the picture.
    std::uint8_t* RowFromTop(int i) { return Row(desc_.height - 1 - i); }
    // The store's own palette (paletteBytes before row 0), or null when the
    // descriptor has none or it does not fit.
    const std::uint8_t* Palette();

private:
    ImgioImageDesc desc_;
};

// Reports progress as percent of rows done, only when the percent changes.
class RowProgress {
public:
    RowProgress(ImgioProgress callback, int rows) : callback_(callback), rows_(rows) {}
    void Done(int rowsDone) {
        if (!callback_ || rows_ <= 0) return;
        const int percent = static_cast<int>(std::int64_t{rowsDone} * 100 / rows_);
        if (percent == last_) return;
        last_ = percent;
        callback_(percent);
    }

private:
    ImgioProgress callback_;
    int rows_;
    int last_ = -1;
};

}  // namespace canvora::imgio
