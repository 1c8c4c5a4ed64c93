// Interpolating kernels: bilinear (2 x 2) and the 4 x 4 cubic kernels
// (bicubic, Bezier). Source neighbourhoods come from a block buffer, so
// neighbours outside the picture follow the border mode: the source's own
// buffer on one thread, or a window of their own for bands of rows run on
// several threads (memory mode 1), which holds the same bytes.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "imaging/block/block_fill.h"
#include "imaging/image.h"
#include "imaging/scale/row_access.h"
#include "imaging/scale/row_bands.h"
#include "imaging/scale/scale_kernels.h"

namespace {

// For every destination column: the byte offset of its source column from a
// chosen origin column, and its fraction in 1/256.
struct ColumnTaps {
    std::vector<int> offset;
    std::vector<int> fraction;
};

ColumnTaps MakeColumnTaps(const ImageRect& d, const ImageRect& s, int originColumn, int channels) {
    ColumnTaps taps;
    taps.offset.resize(std::size_t(d.Width()));
    taps.fraction.resize(std::size_t(d.Width()));
    for (int j = 0; j < d.Width(); ++j) {
        const SamplePosition p = ScaleSamplePosition(j, s.Width(), d.Width());
        taps.offset[std::size_t(j)] = (s.left + p.pixel - originColumn) * channels;
        taps.fraction[std::size_t(j)] = p.fraction;
    }
    return taps;
}

// a + (b - a) x f / 256 with the division truncating toward zero.
inline int Blend(int a, int b, int f) { return a + (b - a) * f / 256; }

// One block row weighted horizontally: top or bottom line of the bilinear cell.
template <int C>
void BlendRow(const std::uint8_t* pixel0, const ColumnTaps& taps, int* out) {
    const std::size_t count = taps.offset.size();
    for (std::size_t j = 0; j < count; ++j) {
        const std::uint8_t* p = pixel0 + taps.offset[j];
        const int f = taps.fraction[j];
        for (int ch = 0; ch < C; ++ch) out[j * C + ch] = Blend(p[ch], p[C + ch], f);
    }
}

template <int C>
void HorizontalFourTap(const int* __restrict column, const ColumnTaps& taps, const int* __restrict table,
                       std::uint8_t* __restrict out, std::size_t width) {
    const int* offset = taps.offset.data();
    const int* fraction = taps.fraction.data();
    for (std::size_t j = 0; j < width; ++j) {
        // Column c - 1 of this pixel sits at its offset.
        const int* v = column + offset[j];
        const int* w = table + 4 * fraction[j];
        const int w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
        int result[C];
        for (int ch = 0; ch < C; ++ch)
            result[ch] = std::clamp((v[ch] * w0 + v[C + ch] * w1 + v[2 * C + ch] * w2 + v[3 * C + ch] * w3) / 256, 0, 255);
        for (int ch = 0; ch < C; ++ch) out[j * C + ch] = static_cast<std::uint8_t>(result[ch]);
    }
}

// Neighbourhoods from the source image's own block buffer.
class ImageNeighbourhood {
public:
    explicit ImageNeighbourhood(Image* src) : src_(src) {}
    const std::uint8_t* Load(int row) { return src_->LoadBlock(row); }
    std::int64_t RowStride() const { return src_->uy; }

private:
    Image* src_;
};

// Neighbourhoods from a window of the band's own, filled from plain rows.
class BandNeighbourhood {
public:
    BandNeighbourhood(const Image& src, const RowAccess& rows, int n, int borderMode)
        : window_(n, borderMode, src.width, src.height, src.bitsPerPixel), rows_(rows) {}
    const std::uint8_t* Load(int row) {
        return window_.Load(row, [this](int b) -> const std::uint8_t* { return rows_.Row(b, 0); });
    }
    std::int64_t RowStride() const { return window_.RowStride(); }

private:
    BlockWindow window_;
    const RowAccess& rows_;
};

// Runs rows(neighbourhood, first, end) -> bool over the destination rows:
// in bands on several threads when both pictures are plain memory and
// distinct, else on this thread through the source's block buffer of radius n.
template <typename Rows>
bool RunInterpolation(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int n, int borderMode,
                      RowAccess& source, const RowAccess& target, Rows rows) {
    if (!(source.Direct() && target.Direct() && dst != src)) {
        if (!source.InitBlock(n, borderMode)) return false;
        ImageNeighbourhood neighbourhood(src);
        return rows(neighbourhood, 0, d.Height());
    }
    std::atomic<bool> drawn{true};
    const std::int64_t work = std::max(std::int64_t{s.Width()} * s.Height(), std::int64_t{d.Width()} * d.Height()) *
                              src->bytesPerPixel;
    RunRowBands(d.Height(), work, true, [&](int first, int end) {
        BandNeighbourhood neighbourhood(*src, source, n, borderMode);
        if (!rows(neighbourhood, first, end)) drawn = false;
    });
    return drawn;
}

template <int C>
int Bilinear(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode) {
    RowAccess source(src);
    const RowAccess target(dst);
    const ColumnTaps taps = MakeColumnTaps(d, s, 0, C);
    const std::size_t values = std::size_t(d.Width()) * C;
    auto rows = [&](auto& neighbourhood, int firstRow, int endRow) {
        std::vector<int> upper(values), lower(values);
        int loaded = -1;
        for (int i = firstRow; i < endRow; ++i) {
            const SamplePosition p = ScaleSamplePosition(i, s.Height(), d.Height());
            const int row = s.top + p.pixel;
            if (row != loaded) {
                const std::uint8_t* origin = neighbourhood.Load(row);
                if (!origin) return false;
                if (loaded >= 0 && row == loaded + 1) {
                    // The old lower line is the new upper one.
                    std::swap(upper, lower);
                } else {
                    BlendRow<C>(origin, taps, upper.data());
                }
                BlendRow<C>(origin + neighbourhood.RowStride(), taps, lower.data());
                loaded = row;
            }
            std::uint8_t* out = target.Row(d.top + i, d.left);
            const int f = p.fraction;
            for (std::size_t k = 0; k < values; ++k)
                out[k] = static_cast<std::uint8_t>(Blend(upper[k], lower[k], f));
        }
        return true;
    };
    return RunInterpolation(dst, src, d, s, 1, borderMode, source, target, rows) ? 1 : 0;
}

// Columns first: each source column of rows r-1..r+2 weighted by the row
// fraction (/256), then the four column values of each destination pixel
// weighted by its column fraction (/256), clamped to 0..255.
template <int C>
int FourTap(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode, const int* table) {
    RowAccess source(src);
    const RowAccess target(dst);
    // Column values cover source columns s.left - 1 .. s.right + 1.
    const int firstColumn = s.left - 1;
    const ColumnTaps taps = MakeColumnTaps(d, s, firstColumn + 1, C);
    const std::size_t columnValues = std::size_t(s.Width() + 3) * C;
    const std::size_t width = std::size_t(d.Width());
    auto rows = [&](auto& neighbourhood, int firstRow, int endRow) {
        std::vector<int> column(columnValues);
        int loaded = -1;
        int loadedFraction = -1;
        for (int i = firstRow; i < endRow; ++i) {
            const SamplePosition p = ScaleSamplePosition(i, s.Height(), d.Height());
            const int row = s.top + p.pixel;
            if (row != loaded || p.fraction != loadedFraction) {
                const std::uint8_t* origin = neighbourhood.Load(row);
                if (!origin) return false;
                const std::int64_t uy = neighbourhood.RowStride();
                const std::uint8_t* r0 = origin - uy + firstColumn * C;
                const std::uint8_t* r1 = r0 + uy;
                const std::uint8_t* r2 = r1 + uy;
                const std::uint8_t* r3 = r2 + uy;
                const int* w = table + 4 * p.fraction;
                const int w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
                int* out = column.data();
                for (std::size_t b = 0; b < columnValues; ++b)
                    out[b] = (w0 * r0[b] + w1 * r1[b] + w2 * r2[b] + w3 * r3[b]) / 256;
                loaded = row;
                loadedFraction = p.fraction;
            }
            HorizontalFourTap<C>(column.data(), taps, table, target.Row(d.top + i, d.left), width);
        }
        return true;
    };
    return RunInterpolation(dst, src, d, s, 2, borderMode, source, target, rows) ? 1 : 0;
}

struct KernelTables {
    int bicubic[4 * 256];
    int bezier[4 * 256];
    KernelTables() {
        IMAGE_MakeBicubicTable(bicubic);
        IMAGE_MakeBezierTable(bezier);
    }
};

// Built once per process: the tables never change.
const KernelTables& Tables() {
    static const KernelTables tables;
    return tables;
}

}  // namespace

int IMAGE_ScaleBilinear8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode) {
    return Bilinear<1>(dst, src, d, s, borderMode);
}
int IMAGE_ScaleBilinear24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode) {
    return Bilinear<3>(dst, src, d, s, borderMode);
}
int IMAGE_ScaleBicubic8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode) {
    return FourTap<1>(dst, src, d, s, borderMode, Tables().bicubic);
}
int IMAGE_ScaleBicubic24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode) {
    return FourTap<3>(dst, src, d, s, borderMode, Tables().bicubic);
}
int IMAGE_ScaleBezier8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode) {
    return FourTap<1>(dst, src, d, s, borderMode, Tables().bezier);
}
int IMAGE_ScaleBezier24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode) {
    return FourTap<3>(dst, src, d, s, borderMode, Tables().bezier);
}
