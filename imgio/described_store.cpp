/*
 * Checks an image descriptor against its pixel store, then maps single rows or the palette out of
 * that store. The constructor tests nothing, so Check or CheckAlpha has to pass before Row and
 * Palette are used. The descriptor is copied but the store stays the caller's, and a new mapping
 * ends the life of the previous row pointer.
 */
#include "imgio/described_store.h"

#include "imgio/decoded_frame.h"

namespace canvora::imgio {

int DescribedStore::Check(const ImgioImageDesc* desc) {
    if (!desc || !desc->store) return kImgioBadRequest;
    const ImgioImageDesc& d = *desc;
    switch (d.bitsPerPixel) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return kImgioBadRequest;
    }
    if (d.width <= 0 || d.height <= 0 || d.paletteBytes < 0 || d.paletteBytes > 1024)
        return kImgioBadRequest;
    const std::int64_t row = PackedRowBytes(d.width, d.bitsPerPixel);
    const Vmem& store = *d.store;
    if (d.rowBytes != row || store.rowSize != row || store.rowOffset < 0) return kImgioBadRequest;
    // The sum is taken in 64 bits. With rowOffset 1024 and ten rows of 40 bytes, end is 1424, and
    // the store must hold at least that many bytes.
    const std::int64_t end = std::int64_t{store.rowOffset} + row * d.height;
    if (static_cast<std::uint64_t>(end) > store.totalSize) return kImgioBadRequest;
    return kImgioOk;
}

int DescribedStore::CheckAlpha(const ImgioImageDesc* alpha, const ImgioImageDesc& image) {
    // Check comes first because it rejects a null alpha before its fields are read.
    if (Check(alpha) != kImgioOk || alpha->bitsPerPixel != 8 || alpha->width != image.width ||
        alpha->height != image.height || alpha->store == image.store)
        return kImgioBadRequest;
    return kImgioOk;
}

std::uint8_t* DescribedStore::Row(int storedRow) {
    if (storedRow < 0 || storedRow >= desc_.height) return nullptr;
    Vmem& store = *desc_.store;
    const std::uint64_t offset =
        static_cast<std::uint64_t>(store.rowOffset) + std::uint64_t(storedRow) * desc_.rowBytes;
    return store.MapRange(offset, static_cast<std::uint64_t>(desc_.rowBytes));
}

const std::uint8_t* DescribedStore::Palette() {
    Vmem& store = *desc_.store;
    // The palette ends where row 0 begins, so a rowOffset smaller than paletteBytes would put its
    // start before the store.
    if (desc_.paletteBytes <= 0 || store.rowOffset < desc_.paletteBytes) return nullptr;
    return store.MapRange(static_cast<std::uint64_t>(store.rowOffset - desc_.paletteBytes),
                          static_cast<std::uint64_t>(desc_.paletteBytes));
}

}  // namespace canvora::imgio
