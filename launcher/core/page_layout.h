// Where a printed picture lands on the page, without a window: a block (the
// cell holding one copy) sized in millimetres, the picture's placement in
// the block, an offset from the paper's corner or a centred grid, and a grid
// of repeated blocks with spacing, turned into printer pixels. The Page
// Layout dialog and the print preparation share it; layouts are stored in
// .pl files (INI). All divisions truncate toward zero; products are taken in
// 64 bits, so no value a file or an edit holds overflows.
#pragma once

#include <string>
#include <vector>

#include "launcher/core/view_layout.h"

namespace canvora::support {
class IniFile;
}

namespace canvora::launcher {

inline constexpr int kMaxLayoutRepeat = 50;
// Blocks below this size (either way) leave the preview's page blank.
inline constexpr int kSmallestPreviewBlockMm = 10;

enum class BlockSize { kMax = 0, kCustom = 1 };
enum class Placement { kMaintainAspect = 0, kCentered = 1, kFlushLeft = 2, kFlushRight = 3, kFill = 4 };

// The printer's printable area and the picture's size. Construction from
// the printer takes a side that is not positive as 1.
struct PageMeasures {
    int paperWidthMm = 1;
    int paperHeightMm = 1;
    int paperWidthPx = 1;
    int paperHeightPx = 1;
    int imageWidth = 1;
    int imageHeight = 1;
};
PageMeasures MakePageMeasures(int paperWidthMm, int paperHeightMm, int paperWidthPx, int paperHeightPx,
                              int imageWidth, int imageHeight);

// What the user chose: the twelve values of a .pl file. The numbers are the
// edits' raw values; the layout clamps them.
struct PageLayoutChoice {
    BlockSize sizeMode = BlockSize::kMax;
    Placement placement = Placement::kMaintainAspect;
    int blockWidthMm = 0;
    int blockHeightMm = 0;
    bool offset = false;
    int offsetXMm = 0;
    int offsetYMm = 0;
    bool repeat = false;
    int columns = 1;
    int rows = 1;
    int spacingXMm = 0;
    int spacingYMm = 0;
    bool operator==(const PageLayoutChoice&) const = default;
};

// The layout in printer pixels (and the clamped millimetres).
struct PrintLayout {
    int columns = 1, rows = 1;
    int blockWidthMm = 0, blockHeightMm = 0;
    int blockWidthPx = 0, blockHeightPx = 0;
    int offsetXMm = 0, offsetYMm = 0;
    int offsetXPx = 0, offsetYPx = 0;
    int spacingXMm = 0, spacingYMm = 0;
    int spacingXPx = 0, spacingYPx = 0;
    // The picture inside the block, printer pixels.
    int pictureX = 0, pictureY = 0, pictureWidth = 0, pictureHeight = 0;
    bool operator==(const PrintLayout&) const = default;
};

// The choice of a first start: Max. Size, Maintain Aspect, one block of the
// whole printable page.
PageLayoutChoice DefaultPageLayout(const PageMeasures& page);

// The choice turned into pixels: block, repeat and spacing clamped to the
// paper and to 1..50 copies; with the offset off the grid is centred.
PrintLayout ComputeLayout(const PageMeasures& page, const PageLayoutChoice& choice);

struct PicturePlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PicturePlace&) const = default;
};
// The picture's rectangle inside a block of blockWidth x blockHeight pixels:
// Maintain Aspect and Fill fill it, the others fit the picture's proportions
// flush to one side or centred. An empty block places nothing.
PicturePlace PlacePicture(int blockWidth, int blockHeight, int imageWidth, int imageHeight, Placement placement);

// True when the layout fits the paper: the offset not negative, the grid
// within the printable area and the block at least one printer pixel each
// way (a degenerate printer gives none, and nothing could be placed).
bool LayoutFits(const PageMeasures& page, const PrintLayout& layout);

// The dialog's rules. Choosing a size mode or placement, or editing a
// block side in Maintain Aspect, changes other values as the dialog shows.
PageLayoutChoice ChooseSizeMode(const PageMeasures& page, PageLayoutChoice choice, BlockSize mode);
PageLayoutChoice ChoosePlacement(const PageMeasures& page, PageLayoutChoice choice, Placement placement);
PageLayoutChoice EditBlockWidth(const PageMeasures& page, PageLayoutChoice choice, int widthMm);
PageLayoutChoice EditBlockHeight(const PageMeasures& page, PageLayoutChoice choice, int heightMm);

// Which inputs the dialog enables.
struct LayoutEnables {
    bool blockEdits = false, offsetBox = false, repeatBox = false;
    bool offsetEdits = false, repeatEdits = false;
    bool operator==(const LayoutEnables&) const = default;
};
LayoutEnables EnabledInputs(const PageLayoutChoice& choice);

// A .pl file: missing keys give the defaults of a first start. A size mode
// or placement out of range, or a switch other than 0 or 1, reads as 0.
// In Max. Size the block is the paper, whatever the file says, so a layout
// kept from another printer still fills this one's page.
PageLayoutChoice ReadPageLayout(const support::IniFile& file, const PageMeasures& page);
bool WritePageLayout(support::IniFile& file, const PageLayoutChoice& choice);
// True when the name's text after its last '.' is "pl", in any case.
bool IsPageLayoutName(const std::string& name);

// Where every copy goes on the page, in printer pixels: rows then columns.
std::vector<LayoutRect> PrintedPictures(const PrintLayout& layout);

// The preview. The paper within a frame, in the printer's proportions and
// centred; then each block and its picture scaled into that paper. No
// blocks when the block is under kSmallestPreviewBlockMm either way.
LayoutRect PreviewPaper(const LayoutRect& frame, const PageMeasures& page);
struct PreviewBlock {
    LayoutRect block;
    LayoutRect picture;
};
std::vector<PreviewBlock> PreviewBlocks(const LayoutRect& paper, const PageMeasures& page, const PrintLayout& layout);

}  // namespace canvora::launcher
