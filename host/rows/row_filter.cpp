/*
 * Connects the row-callback editor to the application object: a link reads the picture through the
 * get procedure and returns the painting through the put procedure. RunRowFilter hands that link
 * to a new context, runs the main dialog and closes the context whatever happened. Rows are
 * counted from the top on the editor's side and from the bottom in an Image, so both directions
 * flip the index.
 */
#include "host/rows/row_filter.h"

#include <cstring>
#include <memory>

#include "host/core/host_messages.h"
#include "host/core/image_link.h"
#include "host/core/main_app.h"
#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::host::rows {

namespace {

class RowImageLink : public ImageLink {
public:
    // The procedures are copied out of their cells here, but info is kept as a pointer and read
    // again by each Measure, so it must outlive the link.
    RowImageLink(const LineImageInfo* info, const LineProcCell* put, const LineProcCell* get)
        : info_(info), put_(put ? put->proc : nullptr), get_(get ? get->proc : nullptr) {}

    Sizes Measure() const override {
        Sizes sizes;
        if (!info_ || !put_ || !get_ || info_->bitsPerPixel != 24) return sizes;
        sizes.outputWidth = sizes.imageWidth = info_->width;
        sizes.outputHeight = sizes.imageHeight = info_->height;
        return sizes;
    }

    // In a picture 100 rows high, the editor's row 0 goes to Row(99). The last x is inclusive,
    // hence width - 1.
    int Load(Image& image, Image*) override {
        const Sizes sizes = Measure();
        if (!image.Create(sizes.imageWidth, sizes.imageHeight, 24)) return 0;
        imaging::ImageAccess<Image> pixels(&image);
        for (int y = 0; y < sizes.imageHeight; ++y)
            get_(y, 0, sizes.imageWidth - 1, pixels.Row(sizes.imageHeight - 1 - y), 0);
        return 1;
    }

    int Save(const Image& image, const Image*) override {
        const Sizes sizes = Measure();
        // A painting of another size is refused before the first row is put, so the editor never
        // gets part of it.
        if (image.width != sizes.imageWidth || image.height != sizes.imageHeight) return 0;
        imaging::ImageAccess<const Image> pixels(&image);
        // The editor gets its own copy of each row: the painting stays whole
        // whatever the procedure does with the bytes.
        std::unique_ptr<unsigned char[]> row(new unsigned char[std::size_t(3) * sizes.imageWidth]);
        for (int y = 0; y < sizes.imageHeight; ++y) {
            std::memcpy(row.get(), pixels.Row(sizes.imageHeight - 1 - y), std::size_t(3) * sizes.imageWidth);
            put_(y, 0, sizes.imageWidth - 1, row.get(), 0);
        }
        return 1;
    }

private:
    const LineImageInfo* info_;
    LineProc put_;
    LineProc get_;
};

}  // namespace

int RunRowFilter(CMainApp& app, const LineImageInfo* info, const LineProcCell* put, const LineProcCell* get) noexcept {
    int result = 0;
    try {
        if (app.BeginFromLink(kHostRows, std::make_unique<RowImageLink>(info, put, get)) == 1)
            result = app.RunMainDlg() > 0 ? 1 : 0;
    } catch (...) {
        result = 0;
    }
    // Closing has its own try so that it also runs after a failed dialog; a failure here turns
    // even an OK into 0.
    try {
        app.CloseContext();
    } catch (...) {
        result = 0;
    }
    return result;
}

int RowFilterTitle(char* title, int* first, int* second) {
    // The size includes the ending zero: title needs room for 18 bytes.
    if (title) std::memcpy(title, kFilterTitle, sizeof kFilterTitle);
    if (first) *first = 0;
    if (second) *second = 10;
    return 1;
}

}  // namespace canvora::host::rows
