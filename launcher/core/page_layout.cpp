/*
 * Turns a page layout choice into printer pixels, tests whether the result fits, and lists the
 * rectangles to print or to preview. The choice keeps block, offset and repeat numbers as entered;
 * they are clamped when ComputeLayout uses them or when one block side is derived from the other.
 * ComputeLayout needs positive measures, as MakePageMeasures gives, because they serve as divisors
 * and as upper clamp bounds. PrintedPictures and PreviewBlocks take its result without testing the
 * fit, which is left to LayoutFits.
 */
#include "launcher/core/page_layout.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "support/settings/ini_file.h"

namespace canvora::launcher {

namespace {

using Wide = std::int64_t;

int Positive(int value) { return value > 0 ? value : 1; }

// The block in millimetres as the layout takes it.
int BlockWidthMm(const PageMeasures& page, int edit) { return std::clamp(edit, 1, page.paperWidthMm); }
// std::clamp requires an upper bound not below the lower one, so the paper side must be at least 1
// here.
int BlockHeightMm(const PageMeasures& page, int edit) { return std::clamp(edit, 1, page.paperHeightMm); }

}  // namespace

PageMeasures MakePageMeasures(int paperWidthMm, int paperHeightMm, int paperWidthPx, int paperHeightPx,
                              int imageWidth, int imageHeight) {
    return {Positive(paperWidthMm), Positive(paperHeightMm), Positive(paperWidthPx),
            Positive(paperHeightPx), Positive(imageWidth),   Positive(imageHeight)};
}

PageLayoutChoice DefaultPageLayout(const PageMeasures& page) {
    PageLayoutChoice choice;
    choice.blockWidthMm = page.paperWidthMm;
    choice.blockHeightMm = page.paperHeightMm;
    return choice;
}

PicturePlace PlacePicture(int bpx, int bpy, int iw, int ih, Placement placement) {
    if (bpx < 1 || bpy < 1 || iw < 1 || ih < 1) return {};
    PicturePlace place;
    const bool fills = placement == Placement::kMaintainAspect || placement == Placement::kFill;
    // True when the picture is wider in proportion than the block, so the width limits it. A 400 x
    // 300 picture in a 1000 x 1000 block gives 400 > 300, so it becomes 1000 wide and 300 * 1000 /
    // 400 = 750 high. The free space is then below or above: centred puts y at 125, and flush
    // right means flush to the bottom, y = 250. Flush left keeps the 0 it starts with.
    if (MulDiv(bpy, iw, bpx) > ih) {
        place.width = bpx;
        place.height = fills ? bpy : MulDiv(ih, bpx, iw);
        if (placement == Placement::kCentered) place.y = (bpy - place.height) / 2;
        if (placement == Placement::kFlushRight) place.y = bpy - place.height;
    } else {
        place.height = bpy;
        place.width = fills ? bpx : MulDiv(bpy, iw, ih);
        if (placement == Placement::kCentered) place.x = (bpx - place.width) / 2;
        if (placement == Placement::kFlushRight) place.x = bpx - place.width;
    }
    return place;
}

PrintLayout ComputeLayout(const PageMeasures& page, const PageLayoutChoice& choice) {
    const int wmm = page.paperWidthMm, hmm = page.paperHeightMm;
    const int wpx = page.paperWidthPx, hpx = page.paperHeightPx;
    PrintLayout out;
    out.blockWidthMm = BlockWidthMm(page, choice.blockWidthMm);
    out.blockHeightMm = BlockHeightMm(page, choice.blockHeightMm);
    // Pixels come from the clamped millimetres: on paper 200 mm and 4800 pixels wide, a 50 mm
    // block is 1200 pixels wide.
    out.blockWidthPx = MulDiv(out.blockWidthMm, wpx, wmm);
    out.blockHeightPx = MulDiv(hpx, out.blockHeightMm, hmm);
    // With repeat off, the stored counts and spacings are ignored and the result keeps one block
    // and no spacing.
    if (choice.repeat) {
        out.columns = std::clamp(choice.columns, 1, kMaxLayoutRepeat);
        out.rows = std::clamp(choice.rows, 1, kMaxLayoutRepeat);
        out.spacingXMm = std::clamp(choice.spacingXMm, 0, wmm);
        out.spacingYMm = std::clamp(choice.spacingYMm, 0, hmm);
    }
    out.spacingXPx = MulDiv(wpx, out.spacingXMm, wmm);
    out.spacingYPx = MulDiv(hpx, out.spacingYMm, hmm);
    if (choice.offset) {
        out.offsetXMm = std::clamp(choice.offsetXMm, 0, wmm);
        out.offsetYMm = std::clamp(choice.offsetYMm, 0, hmm);
        out.offsetXPx = MulDiv(out.offsetXMm, wpx, wmm);
        out.offsetYPx = MulDiv(hpx, out.offsetYMm, hmm);
    } else {
        // A grid has one gap fewer than it has columns, so one spacing is added back before
        // halving what is left. Two 1200 pixel columns with 240 between them on 4800 pixels leave
        // 240 + 4800 - 1440 * 2 = 2160, so the offset is 1080. A grid larger than the paper can
        // make this negative, which LayoutFits refuses.
        const Wide x = (Wide{out.spacingXPx} + wpx - (Wide{out.spacingXPx} + out.blockWidthPx) * out.columns) / 2;
        const Wide y = (Wide{out.spacingYPx} + hpx - (Wide{out.spacingYPx} + out.blockHeightPx) * out.rows) / 2;
        out.offsetXPx = static_cast<int>(x);
        out.offsetYPx = static_cast<int>(y);
        out.offsetXMm = MulDiv(out.offsetXPx, wmm, wpx);
        out.offsetYMm = MulDiv(out.offsetYPx, hmm, hpx);
    }
    const PicturePlace place =
        PlacePicture(out.blockWidthPx, out.blockHeightPx, page.imageWidth, page.imageHeight, choice.placement);
    out.pictureX = place.x;
    out.pictureY = place.y;
    out.pictureWidth = place.width;
    out.pictureHeight = place.height;
    return out;
}

bool LayoutFits(const PageMeasures& page, const PrintLayout& l) {
    if (l.blockWidthPx < 1 || l.blockHeightPx < 1) return false;
    if (l.offsetXPx < 0 || l.offsetYPx < 0) return false;
    // The far edges are needed besides the sign of the offset. A centred grid one pixel too wide
    // has an offset of -1 / 2, which truncates to 0, and only its right edge shows that it does
    // not fit.
    const Wide right = (Wide{l.spacingXPx} + l.blockWidthPx) * l.columns + l.offsetXPx - l.spacingXPx;
    const Wide bottom = (Wide{l.spacingYPx} + l.blockHeightPx) * l.rows + l.offsetYPx - l.spacingYPx;
    return right <= page.paperWidthPx && bottom <= page.paperHeightPx;
}

PageLayoutChoice ChooseSizeMode(const PageMeasures& page, PageLayoutChoice choice, BlockSize mode) {
    choice.sizeMode = mode;
    // The block becomes the whole paper and both switches go off, while the offset and repeat
    // numbers stay for later use. Maintain Aspect turns into Centred because PlacePicture would
    // stretch the picture over the whole block. Choosing Custom changes nothing but the mode.
    if (mode == BlockSize::kMax) {
        choice.blockWidthMm = page.paperWidthMm;
        choice.blockHeightMm = page.paperHeightMm;
        choice.repeat = false;
        choice.offset = false;
        if (choice.placement == Placement::kMaintainAspect) choice.placement = Placement::kCentered;
    }
    return choice;
}

PageLayoutChoice ChoosePlacement(const PageMeasures& page, PageLayoutChoice choice, Placement placement) {
    choice.placement = placement;
    if (placement != Placement::kMaintainAspect) return choice;
    const int iw = page.imageWidth, ih = page.imageHeight;
    // Maintain Aspect reshapes the block, which PlacePicture then fills. A picture wider in
    // proportion than the paper keeps the block's width and gets a new height, otherwise the
    // reverse. With paper of 4800 x 6720 pixels and a 3000 x 2000 picture, 3000 * 6720 / 4800 =
    // 4200 > 2000, so a block 150 mm wide becomes 100 mm high.
    if (MulDiv(iw, page.paperHeightPx, page.paperWidthPx) > ih)
        choice.blockHeightMm = MulDiv(BlockWidthMm(page, choice.blockWidthMm), ih, iw);
    else
        choice.blockWidthMm = MulDiv(BlockHeightMm(page, choice.blockHeightMm), iw, ih);
    // The block no longer has to equal the paper, and ReadPageLayout would reset it to the paper
    // if the mode were stored as Max.
    if (choice.sizeMode == BlockSize::kMax) choice.sizeMode = BlockSize::kCustom;
    return choice;
}

PageLayoutChoice EditBlockWidth(const PageMeasures& page, PageLayoutChoice choice, int widthMm) {
    // The typed number is stored unclamped, but the other side follows from the clamped one.
    // Typing 500 on paper 200 mm wide with a 3000 x 2000 picture keeps 500 and sets the height to
    // 200 * 2000 / 3000 = 133.
    choice.blockWidthMm = widthMm;
    if (choice.placement == Placement::kMaintainAspect)
        choice.blockHeightMm = MulDiv(BlockWidthMm(page, widthMm), page.imageHeight, page.imageWidth);
    return choice;
}

PageLayoutChoice EditBlockHeight(const PageMeasures& page, PageLayoutChoice choice, int heightMm) {
    choice.blockHeightMm = heightMm;
    if (choice.placement == Placement::kMaintainAspect)
        choice.blockWidthMm = MulDiv(BlockHeightMm(page, heightMm), page.imageWidth, page.imageHeight);
    return choice;
}

LayoutEnables EnabledInputs(const PageLayoutChoice& choice) {
    const bool custom = choice.sizeMode == BlockSize::kCustom;
    // The offset and repeat edits follow their own switches alone, so they are disabled in Max
    // because ChooseSizeMode and ReadPageLayout clear those switches.
    return {custom, custom, custom, choice.offset, choice.repeat};
}

PageLayoutChoice ReadPageLayout(const support::IniFile& f, const PageMeasures& page) {
    PageLayoutChoice c;
    const int sizeMode = f.GetInt("UNIT", "STS", 0);
    const int placement = f.GetInt("UNIT", "STA", 0);
    c.sizeMode = sizeMode == 1 ? BlockSize::kCustom : BlockSize::kMax;
    // The range is tested before the cast, so no value outside the enumeration reaches the layout.
    // Block, offset and repeat numbers are taken unchecked, since ComputeLayout clamps them.
    c.placement = placement >= 0 && placement <= 4 ? static_cast<Placement>(placement) : Placement::kMaintainAspect;
    c.blockWidthMm = f.GetInt("UNIT", "XMM", page.paperWidthMm);
    c.blockHeightMm = f.GetInt("UNIT", "YMM", page.paperHeightMm);
    c.offset = f.GetInt("MARGIN", "ST", 0) == 1;
    c.offsetXMm = f.GetInt("MARGIN", "XMM", 0);
    c.offsetYMm = f.GetInt("MARGIN", "YMM", 0);
    c.repeat = f.GetInt("REPEAT", "ST", 0) == 1;
    c.columns = f.GetInt("REPEAT", "XN", 1);
    c.rows = f.GetInt("REPEAT", "YN", 1);
    c.spacingXMm = f.GetInt("SPACE", "XMM", 0);
    c.spacingYMm = f.GetInt("SPACE", "YMM", 0);
    if (c.sizeMode == BlockSize::kMax) {
        c.blockWidthMm = page.paperWidthMm;
        c.blockHeightMm = page.paperHeightMm;
        c.offset = false;
        c.repeat = false;
    }
    return c;
}

bool WritePageLayout(support::IniFile& f, const PageLayoutChoice& c) {
    support::IniFile::Batch batch(f);
    // The enumerators are stored as their numbers, so renumbering BlockSize or Placement would
    // change the meaning of files already saved.
    f.WriteInt("UNIT", "STS", static_cast<int>(c.sizeMode));
    f.WriteInt("UNIT", "STA", static_cast<int>(c.placement));
    f.WriteInt("UNIT", "XMM", c.blockWidthMm);
    f.WriteInt("UNIT", "YMM", c.blockHeightMm);
    f.WriteInt("MARGIN", "ST", c.offset ? 1 : 0);
    f.WriteInt("MARGIN", "XMM", c.offsetXMm);
    f.WriteInt("MARGIN", "YMM", c.offsetYMm);
    f.WriteInt("REPEAT", "ST", c.repeat ? 1 : 0);
    f.WriteInt("REPEAT", "XN", c.columns);
    f.WriteInt("REPEAT", "YN", c.rows);
    f.WriteInt("SPACE", "XMM", c.spacingXMm);
    f.WriteInt("SPACE", "YMM", c.spacingYMm);
    return batch.Commit();
}

bool IsPageLayoutName(const std::string& name) {
    // Only the last dot counts: "a.b.PL" is accepted, "a.pl.txt" and a plain "pl" are not.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string_view extension = std::string_view(name).substr(dot + 1);
    return extension.size() == 2 && (extension[0] == 'p' || extension[0] == 'P') &&
           (extension[1] == 'l' || extension[1] == 'L');
}

std::vector<LayoutRect> PrintedPictures(const PrintLayout& l) {
    std::vector<LayoutRect> pictures;
    // Truncation in PlacePicture can leave a very narrow picture with a side of 0, and then
    // nothing is listed.
    if (l.pictureWidth < 1 || l.pictureHeight < 1) return pictures;
    for (int row = 0; row < l.rows; ++row)
        for (int column = 0; column < l.columns; ++column) {
            // The step from copy to copy is block plus spacing: with 1200, 240 and an offset of
            // 1080, the second column's block starts at 2520.
            const int x = (l.blockWidthPx + l.spacingXPx) * column + l.pictureX + l.offsetXPx;
            const int y = (l.blockHeightPx + l.spacingYPx) * row + l.pictureY + l.offsetYPx;
            pictures.push_back({x, y, x + l.pictureWidth, y + l.pictureHeight});
        }
    return pictures;
}

LayoutRect PreviewPaper(const LayoutRect& frame, const PageMeasures& page) {
    LayoutRect paper = frame;
    const int fw = frame.Width(), fh = frame.Height();
    if (fw < 1 || fh < 1) return paper;
    const double wpx = page.paperWidthPx, hpx = page.paperHeightPx;
    // A frame wider in proportion than the paper gives the paper its full height. A 400 x 300
    // frame with 4800 x 6720 paper yields a width of 214, moved in by (400 - 214) / 2 = 93.
    if (static_cast<double>(fw) / fh > wpx / hpx) {
        const int width = static_cast<int>(wpx * (fh / hpx));
        paper.left += (fw - width) / 2;
        paper.right = paper.left + width;
    } else {
        const int height = static_cast<int>(hpx * (fw / wpx));
        paper.top += (fh - height) / 2;
        paper.bottom = paper.top + height;
    }
    return paper;
}

std::vector<PreviewBlock> PreviewBlocks(const LayoutRect& paper, const PageMeasures& page, const PrintLayout& l) {
    std::vector<PreviewBlock> blocks;
    if (l.blockWidthMm < kSmallestPreviewBlockMm || l.blockHeightMm < kSmallestPreviewBlockMm) return blocks;
    const int pw = paper.Width(), ph = paper.Height();
    if (pw < 1 || ph < 1) return blocks;
    const auto across = [&](int q) { return MulDiv(pw, q, page.paperWidthPx); };
    const auto down = [&](int q) { return MulDiv(ph, q, page.paperHeightPx); };
    // Scaling down may truncate a thin block to 0, so it keeps at least one pixel and at most the
    // paper's size.
    const int blockWidth = std::clamp(across(l.blockWidthPx), 1, pw);
    const int blockHeight = std::clamp(down(l.blockHeightPx), 1, ph);
    for (int row = 0; row < l.rows; ++row)
        for (int column = 0; column < l.columns; ++column) {
            // Block and spacing are scaled first and then multiplied by the column, so the gaps
            // look equal throughout the grid. On a preview 214 wide, 1200, 240 and 1080 become 53,
            // 10 and 48, which puts the second column at 111, where scaling 2520 directly would
            // give 112.
            const int x = paper.left + across(l.offsetXPx) + column * (blockWidth + across(l.spacingXPx));
            const int y = paper.top + down(l.offsetYPx) + row * (blockHeight + down(l.spacingYPx));
            const int px = x + across(l.pictureX), py = y + down(l.pictureY);
            blocks.push_back({{x, y, x + blockWidth, y + blockHeight},
                              {px, py, px + across(l.pictureWidth), py + down(l.pictureHeight)}});
        }
    return blocks;
}

}  // namespace canvora::launcher
