// A contact sheet of renderings: every picture in a grid of equal cells on a
// grey ground, its label (the file's name) under it and a title line (the
// settings) above, drawn with the review sheets' bitmap font.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace canvora::tools {

// Pictures larger than this on their longer side are reduced on the sheet
// (their PNGs keep the full size), so a sheet of big renderings stays viewable.
inline constexpr int kMaxSheetCell = 512;

class ContactSheet {
public:
    explicit ContactSheet(std::string title) : title_(std::move(title)) {}

    // Keeps a copy of a 24-bit picture under its label, reduced to at most
    // kMaxSheetCell on its longer side. Raises -1 when memory fails.
    void Add(const Image& picture, std::string label);
    std::size_t Count() const { return cells_.size(); }

    // The sheet: cells in rows of about the square root of their number, in
    // the order added. Raises -1 when its memory cannot be had.
    void Compose(Image& sheet) const;

private:
    struct Cell {
        std::unique_ptr<Image> picture;
        std::string label;
    };
    std::string title_;
    std::vector<Cell> cells_;
};

}  // namespace canvora::tools
