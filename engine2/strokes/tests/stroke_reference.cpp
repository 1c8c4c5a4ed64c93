/*
 * Works out on plain arrays, one pixel at a time, the picture that a prepared StrokeRenderer
 * should leave in back. ReferencePaint reads the planes, derives Settings from the pass, lets Grid
 * (twistMode 0) or Borders lay the strokes, and writes the result to back. Both take a stroke's
 * colour from the unchanging front and paint through Render, which mixes into back at once, so
 * strokes overlap in the order they are laid. Lines, stamp bytes, extents and wave come from the
 * renderer, so Prepare must have run with the same pass. Grid also depends on the exact order of
 * its random draws.
 */
#include "engine2/strokes/tests/stroke_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/random/rand521.h"
#include "engine2/analysis/abstract.h"
#include "imaging/color/color_hcl.h"
#include "imaging/image_access.h"

namespace canvora::engine2::testing {
namespace {

int Clamp255(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, 255)); }
// In C++ the result of % takes the sign of the left operand, so the added 252 lifts negative hues:
// -5 becomes 247, and 253 becomes 1.
int WrapHue(long long v) { return static_cast<int>(((v % 252) + 252) % 252); }

// The pictures as plain arrays, (x, y) in stored rows.
struct Pictures {
    // One size serves all four planes, so front, back, focus and index must agree in width and
    // height. The accessors check no range; callers test with Inside or clamp first.
    int w = 0, h = 0;
    std::vector<int> front, back;  // 3 per pixel: B, G, R
    std::vector<int> focus, index;

    int& Back(int x, int y, int k) { return back[(std::size_t(y) * w + x) * 3 + k]; }
    int Front(int x, int y, int k) const { return front[(std::size_t(y) * w + x) * 3 + k]; }
    int Focus(int x, int y) const { return focus[std::size_t(y) * w + x]; }
    int Index(int x, int y) const { return index[std::size_t(y) * w + x]; }
    bool Inside(long long x, long long y) const { return x >= 0 && x < w && y >= 0 && y < h; }
};

std::vector<int> Read(const Image& image) {
    std::vector<int> out;
    const imaging::ImageAccess access(&image);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = access.Row(y);
        for (int x = 0; x < image.width * image.bytesPerPixel; ++x) out.push_back(row[x]);
    }
    return out;
}

// Channels may leave 0..255 once randRGB has been added; Render limits them after the texture. The
// order is r, g, b, while the pictures hold B, G, R.
struct Color {
    int r, g, b;
};

// What Prepare fixes, worked out again from the pass.
struct Settings {
    StrokePass p;
    StrokeCurves c;
    int maxF, maxL, twistStep, ditherDiv, contrastMode;
    unsigned prob32;
    int gridX, gridY, jitterX, jitterY;
    bool tables;
    int hue[256], chroma[256], light[256], hueUp[256], hueDown[256], lightUp[256], lightDown[256];
    long long maxVar[256], minVar[256];
    int skip[256];

    Settings(const StrokeRenderer& r, const StrokePass& pass, const StrokeCurves& curves) : p(pass), c(curves) {
        // Zero or less means no upper limit, as 256 lies above every byte. For twistStep it lets a
        // trace clear its marks along its whole length.
        maxF = p.maxF <= 0 ? 256 : p.maxF;
        maxL = p.maxL <= 0 ? 256 : p.maxL;
        twistStep = p.twistStep <= 0 ? 256 : p.twistStep;
        ditherDiv = std::max(1, p.ditherDiv);
        contrastMode = c.contrast ? p.contrastMode : 0;
        prob32 = static_cast<unsigned>(std::clamp(p.prob, 0.0, 1.0) * 4294967295.0);
        gridX = std::max(1, static_cast<int>(r.ExtentX() * p.stepX));
        gridY = std::max(1, static_cast<int>(r.ExtentY() * p.stepY));
        jitterX = static_cast<int>(gridX * p.randX);
        jitterY = static_cast<int>(gridY * p.randY);
        const int randH = std::max(0, p.randH), randC = std::max(0, p.randC);
        const int randLU = std::max(0, p.randLU), randLD = std::max(0, p.randLD);
        // A negative shift alone does not switch the tables on, but once another value is positive
        // it takes effect through them as well.
        tables = randH > 0 || randC > 0 || randLU > 0 || randLD > 0 || p.addH > 0 || p.addC > 0 || p.addL > 0;
        // Skip chances are parts of 65536: with minSkip 0, maxSkip 0.5 and a curve value of 128
        // the threshold is 128 * 32768 / 256 = 16384, a quarter of the range.
        const int a = static_cast<int>(p.minSkip * 65536), b = static_cast<int>(p.maxSkip * 65536);
        for (int f = 0; f < 256; ++f) {
            // A curve value is a deviation per channel; squared and taken three times it matches
            // the variance Grid sums over three channels, so 5 gives 75. Without a curve the
            // limits turn no stroke away.
            maxVar[f] = c.maxVariance ? 3LL * (*c.maxVariance)[f] * (*c.maxVariance)[f] : 2147483647LL;
            minVar[f] = c.minVariance ? 3LL * (*c.minVariance)[f] * (*c.minVariance)[f] : 0;
            skip[f] = c.skipProb ? a + (*c.skipProb)[f] * (b - a) / 256 : 0;
            hue[f] = WrapHue(f + p.addH);
            chroma[f] = Clamp255(f + p.addC);
            light[f] = Clamp255(f + p.addL);
            hueUp[f] = WrapHue(f + p.addH + randH);
            hueDown[f] = WrapHue(f + p.addH - randH);
            lightUp[f] = Clamp255(f + p.addL + randLU);
            lightDown[f] = Clamp255(f + p.addL - randLD);
        }
    }

    // Contrast, then the colour tables with jitter pattern 0..3 (-1: none).
    Color Adjust(Color k, int pattern) const {
        // The curve is indexed by the channel itself, so k must lie in 0..255 here; Grid therefore
        // adds its randRGB noise only after this call.
        if (contrastMode == 1) {
            k = {(*c.contrast)[k.r], (*c.contrast)[k.g], (*c.contrast)[k.b]};
        } else if (contrastMode == 2) {
            imaging::ColorHcl h{k.r, k.g, k.b, 0, 0, 0};
            imaging::RgbToHcl(&h);
            h.lightness = (*c.contrast)[h.lightness];
            imaging::HclToRgb(&h);
            k = {h.red, h.green, h.blue};
        }
        if (!tables) return k;
        imaging::ColorHcl h{k.r, k.g, k.b, 0, 0, 0};
        imaging::RgbToHcl(&h);
        h.chroma = chroma[h.chroma];
        const int hu = h.hue, li = h.lightness;
        // Patterns 0 and 3 swing the hue up and down, 1 and 2 the lightness. Borders passes -1 and
        // gets the shifts without jitter.
        if (pattern == 0) {
            h.hue = hueUp[hu];
            h.lightness = light[li];
        } else if (pattern == 1) {
            h.hue = hue[hu];
            h.lightness = lightUp[li];
        } else if (pattern == 2) {
            h.hue = hue[hu];
            h.lightness = lightDown[li];
        } else if (pattern == 3) {
            h.hue = hueDown[hu];
            h.lightness = light[li];
        } else {
            h.hue = hue[hu];
            h.lightness = light[li];
        }
        imaging::HclToRgb(&h);
        return {h.red, h.green, h.blue};
    }
};

// The rendering rule for stamp pixel j of line k laid at whole offset o with
// fraction fr, painted at (x, y) with weight(P).
template <typename Weight>
void Render(Pictures& pic, const StrokeRenderer& r, const Settings& s, int k, int j, int o, int fr, int x, int y,
            Color ink, bool escape, Weight weight) {
    const int len = r.LineLength(k);
    int P = r.StampWeight(k, j), T = r.StampTexture(k, j);
    // The fraction slides the stamp by part of a pixel. At offset 2.25 it is 64, so pixel j takes
    // 64/256 of pixel j - 1: weight 100 beside 200 becomes 125. At offset -1.25 it is 192, and 256
    // - 192 = 64 parts come from j + 1. A pixel without that neighbour keeps its own value.
    if (s.p.antiAlias) {
        if (o >= 0 && j >= 1) {
            P = P + (r.StampWeight(k, j - 1) - P) * fr / 256;
            T = T + (r.StampTexture(k, j - 1) - T) * fr / 256;
        } else if (o < 0 && j <= len - 2) {
            P = P + (r.StampWeight(k, j + 1) - P) * (256 - fr) / 256;
            T = T + (r.StampTexture(k, j + 1) - T) * (256 - fr) / 256;
        }
    }
    int t = T - 128;
    if (s.c.texture) t = t * (*s.c.texture)[pic.Focus(x, y)] / 256;
    if (escape) t = t * s.p.escWight / 256;
    const int paint[3] = {Clamp255(ink.b + t), Clamp255(ink.g + t), Clamp255(ink.r + t)};
    const int a = weight(P);
    for (int ch = 0; ch < 3; ++ch) {
        int& d = pic.Back(x, y, ch);
        // Only a weight of 256 reaches the paint exactly. With 255, going from 0 toward 200 ends
        // at 199; Borders adds 1 to P and so can reach 256.
        d = d + (paint[ch] - d) * a / 256;
    }
}

// The sixteen values add up to 0, so the pattern favours neither light nor dark strokes.
const int kDither[4][4] = {{-382, 26, -280, 128}, {230, -178, 332, -76}, {-230, 178, -332, 76}, {382, -26, 280, -128}};

void Grid(Pictures& pic, const StrokeRenderer& r, const Settings& s, const PaintContext& context) {
    const StrokePass& p = s.p;
    // The seed depends on ImageID alone, so the same picture repeats the same strokes. Each draw
    // shifts all later ones, so none may be added, removed or moved, not even one whose result has
    // no effect.
    engine::Rand521 rng(static_cast<unsigned>(context.ImageID) + 7u);
    const int W = pic.w, H = pic.h, L = r.Lines();
    const int hx = r.ExtentX() / 2, hy = r.ExtentY() / 2;
    int x0, x1, y0, y1;
    if (p.direction == 1) {
        x0 = -hx, x1 = W + hx, y0 = -hy, y1 = H + hy;
    } else if (p.direction == 2) {
        x0 = W + hx, x1 = -hx, y0 = H + hy, y1 = -hy;
    } else if (p.direction == 3) {
        x0 = W + hx, x1 = -hx, y0 = -hy, y1 = H + hy;
    } else {
        x0 = 0, x1 = W + hx, y0 = H + hy, y1 = -hy;
    }
    // With W = 32, extent 10, grid 10 and direction 1, x starts at -5 and spans 42, so 42 / 10 + 1
    // = 5 columns lie at -5, 5, 15, 25 and 35.
    const int columns = std::abs(x1 - x0) / s.gridX + 1, rows = std::abs(y1 - y0) / s.gridY + 1;
    const int sx = x1 >= x0 ? s.gridX : -s.gridX, sy = y1 >= y0 ? s.gridY : -s.gridY;
    for (int row = 0; row < rows; ++row) {
        const int y = y0 + row * sy;
        for (int col = 0; col < columns; ++col) {
            const int x = x0 + col * sx;
            if (rng.Next() > s.prob32) continue;
            const long long jx = rng.Bits(24), jy = rng.Bits(24), wb = rng.Bits(16);
            // Jitter goes both ways: for jitterX 20 a draw of 0 gives -5, and a draw of 128 gives
            // 20 * 128 / 512 - 5 = 0.
            const long long xu = x + s.jitterX * jx / 512 - s.jitterX / 4;
            const long long yu = y + s.jitterY * jy / 512 - s.jitterY / 4;
            // For wb below 65536 w0 is at most 6 * L - 1, so w0 + k stays within the 7 * L wave
            // entries for every line k.
            const long long w0 = wb * 6 * L / 65536;
            if (s.c.peripheralProb) {
                // The sum is 0 in the middle of the picture and 256 in a corner, hence the limit
                // of 255 for the curve's index.
                const long long k = std::min(255LL, std::llabs(yu - H / 2) * 256 / H + std::llabs(xu - W / 2) * 256 / W);
                if (rng.Bits(24) > (*s.c.peripheralProb)[k]) continue;
            }
            // The clamped position serves only to look up focus and region; the stroke is laid
            // around xu and yu, which may lie outside the picture.
            const int xc = static_cast<int>(std::clamp<long long>(xu, 0, W - 1));
            const int yc = static_cast<int>(std::clamp<long long>(yu, 0, H - 1));
            const int threshold = s.skip[pic.Focus(xc, yc)];
            const int region = p.maskMode != 0 ? pic.Index(xc, yc) : -1;

            // Where pixel j of line k lies, with the lines dropped so far.
            auto place = [&](int k, int j, long long dropped, long long shift, long long& px, long long& py) {
                const long long along = (r.Vertical() ? yu : xu) + r.AlongOffset() + k - dropped;
                const long long across = (r.Vertical() ? xu : yu) + r.LineStart(k) + r.Wave(w0 + k) - shift + j;
                px = r.Vertical() ? across : along;
                py = r.Vertical() ? along : across;
            };
            std::vector<bool> drop(L, false);
            long long dropped = 0, shift = 0, n = 0, sr = 0, sg = 0, sb = 0, sq = 0;
            int largest = -1, smallest = 256;
            bool rejected = false;
            for (int k = 0; k < L && !rejected; ++k) {
                if (k >= 1 && !drop[k - 1]) {
                    const int d = static_cast<int>(rng.Bits(16));
                    if (d < threshold) {
                        drop[k] = true;
                        ++dropped;
                        shift += p.skipVec;
                        continue;
                    }
                }
                for (int j = 0; j < r.LineLength(k); ++j) {
                    long long px, py;
                    place(k, j, dropped, shift, px, py);
                    if (!pic.Inside(px, py)) continue;
                    const int f = pic.Focus(int(px), int(py));
                    // One pixel outside the focus range throws out the whole stroke, even if it
                    // belongs to another region, because this test comes before the mask.
                    if (f < p.minF || f > s.maxF) {
                        rejected = true;
                        break;
                    }
                    if (region != -1 && pic.Index(int(px), int(py)) != region) continue;
                    const int b = pic.Front(int(px), int(py), 0), g = pic.Front(int(px), int(py), 1),
                              rr = pic.Front(int(px), int(py), 2);
                    sr += rr, sg += g, sb += b, sq += rr * rr + g * g + b * b, ++n;
                    largest = std::max(largest, f);
                    smallest = std::min(smallest, f);
                }
            }
            if (rejected || n == 0) continue;
            Color ink{int(sr / n), int(sg / n), int(sb / n)};
            const int lum = ink.r + ink.g + ink.b + kDither[row & 3][col & 3] / s.ditherDiv;
            // The limits are set for a sum of three channels: minL 100 gives 600 - 382 = 218. A
            // grey of 100 sums to 300 and, with ditherDiv 1, passes in ten of the sixteen cells,
            // so tones near the limit thin out gradually.
            if (lum < p.minL * 6 - 382 || lum > s.maxL * 6 - 382) continue;
            // The result is not used, but the draw must happen to keep the later numbers in step.
            if (p.noiseF > 0) rng.Signed(p.noiseF);
            // Mean square deviation, summed over the channels: two pixels of grey 10 and 20 give
            // (1500 - 2 * 675) / 2 = 75.
            const long long v = (sq - n * (1LL * ink.r * ink.r + 1LL * ink.g * ink.g + 1LL * ink.b * ink.b)) / n;
            if (v > s.maxVar[largest] || v < s.minVar[smallest]) continue;
            ink = s.Adjust(ink, (row & 1) * 2 + (col & 1));
            if (p.randRGB > 0) {
                ink.r += rng.Signed(p.randRGB);
                ink.g += rng.Signed(p.randRGB);
                ink.b += rng.Signed(p.randRGB);
            }
            // Painting repeats the drops recorded while measuring, so each line lands where its
            // colour was taken. With maskMode 2 it also covers pixels of other regions, which did
            // not count toward the colour.
            dropped = 0, shift = 0;
            for (int k = 0; k < L; ++k) {
                if (drop[k]) {
                    ++dropped;
                    shift += p.skipVec;
                    continue;
                }
                for (int j = 0; j < r.LineLength(k); ++j) {
                    long long px, py;
                    place(k, j, dropped, shift, px, py);
                    if (!pic.Inside(px, py)) continue;
                    if (!(p.maskMode == 2 || region == -1 || pic.Index(int(px), int(py)) == region)) continue;
                    Render(pic, r, s, k, j, r.Wave(w0 + k), r.WaveFraction(w0 + k), int(px), int(py), ink,
                           region == p.escapeIndex, [](int P) { return P; });
                }
            }
        }
    }
}

void Borders(Pictures& pic, const StrokeRenderer& r, const Settings& s, const RegionColors& regions,
             const PaintContext& context) {
    const StrokePass& p = s.p;
    if (regions.count <= 0 || !regions.distance || !regions.entries) return;
    const int W = pic.w, H = pic.h, L = r.Lines(), N = regions.count;
    const bool vertical = r.Vertical();
    auto dist = [&](int a, int b) { return a < N && b < N ? regions.distance[a * N + b] : 255; };
    auto lit = [&](int c) { return c < N && regions.entries[c].lightness >= p.minL && regions.entries[c].lightness <= s.maxL; };
    std::vector<int> marks(std::size_t(W) * H, 0);
    auto mark = [&](int x, int y) -> int& { return marks[std::size_t(y) * W + x]; };

    for (int y = 1; y <= H - 2; ++y)
        for (int x = 1; x <= W - 2; ++x) {
            const int c = pic.Index(x, y);
            if (pic.Focus(x, y) < p.minF || !lit(c)) continue;
            if (vertical) {
                // A pixel that contrasts on both sides gets 0xC0, a key of its own that trace does
                // not join with 0x40 or 0x80. For a horizontal brush the two twistMode bits change
                // places.
                if ((p.twistMode & 1) && dist(c, pic.Index(x - 1, y)) > p.twistDiff) mark(x, y) |= 0x40;
                if ((p.twistMode & 2) && dist(c, pic.Index(x + 1, y)) > p.twistDiff) mark(x, y) |= 0x80;
            } else {
                if ((p.twistMode & 2) && dist(c, pic.Index(x, y - 1)) > p.twistDiff) mark(x, y) |= 0x40;
                if ((p.twistMode & 1) && dist(c, pic.Index(x, y + 1)) > p.twistDiff) mark(x, y) |= 0x80;
            }
        }

    // With twistStep 64 and 100 lines this is 25: marks from step 25 on survive the trace and can
    // start further strokes that overlap this one.
    const long long minTrace = 1LL * s.twistStep * L / 256;
    auto trace = [&](int sx, int sy) {
        const int key = mark(sx, sy), keyColor = pic.Index(sx, sy);
        mark(sx, sy) = 0;
        std::vector<long long> path{0};
        long long edge = 0;
        int col = vertical ? sx : sy, line = vertical ? sy : sx;
        for (int step = 1; step < L; ++step) {
            ++line;
            if (line == (vertical ? H : W)) break;
            int found = -1;
            // Searching outward takes the smallest sideways step, at most 5 pixels per line; at
            // equal distance the higher coordinate wins.
            for (int i = 0; i <= 5 && found < 0; ++i)
                for (int cand : {col + i, col - i}) {
                    const int x = vertical ? cand : line, y = vertical ? line : cand;
                    if (!pic.Inside(x, y)) continue;
                    if (mark(x, y) == key && pic.Index(x, y) == keyColor) {
                        found = cand;
                        break;
                    }
                }
            if (found < 0) break;
            col = found;
            path.push_back(col - (vertical ? sx : sy));
            const int x = vertical ? col : line, y = vertical ? line : col;
            if (s.c.twistEdge && context.abstract) edge += context.abstract->SampleEdge(x, y);
            if (step < minTrace) mark(x, y) = 0;
        }
        const long long n = static_cast<long long>(path.size());
        if (n < 3) return;
        int g = 256;
        // g is the stroke's strength out of 256. Below 25, about a tenth, nothing is painted,
        // though the marks on the way are already cleared.
        if (s.c.twistLength) g = (*s.c.twistLength)[n * 255 / L] + 1;
        if (s.c.twistEdge) g = g * ((*s.c.twistEdge)[std::min(255LL, edge / n)] + 1) / 256;
        if (g < 25) return;
        for (auto& v : path) v *= 256;
        // Smoothing works in place, so each point uses the already smoothed one before it: 0, 0,
        // 256, 256 becomes 0, 128, 192, 256. Both ends stay fixed.
        for (int t = 0; t < p.twistSmooth; ++t)
            for (long long i = 1; i <= n - 2; ++i) path[i] = (path[i - 1] + path[i + 1]) / 2;
        std::vector<int> frac(n);
        for (long long i = 0; i < n; ++i) {
            // The low byte counts up from the floor while the division below cuts toward zero, the
            // same pairing as in the wave: -320 gives 192 and -1.
            frac[i] = static_cast<int>(static_cast<unsigned long long>(path[i]) & 0xFF);
            path[i] /= 256;
            // For a 0x80 border the line's last pixel falls on the traced pixel; otherwise its
            // first pixel lies one before it, across the border.
            path[i] = (key & 0x80) ? path[i] - r.LineLength(int(i)) + 1 : path[i] - 1;
        }
        auto takesPart = [&](int x, int y) { return p.maskMode != 1 || dist(keyColor, pic.Index(x, y)) <= p.twistDiff; };
        // Pixel j of line i.
        auto at = [&](long long i, int j, long long& x, long long& y) {
            const long long along = (vertical ? sy : sx) + i, across = (vertical ? sx : sy) + path[i] + j;
            x = vertical ? across : along;
            y = vertical ? along : across;
        };
        long long cnt = 0, sr = 0, sg = 0, sb = 0;
        for (long long i = 0; i < n; ++i)
            for (int j = 0; j < r.LineLength(int(i)); ++j) {
                long long x, y;
                at(i, j, x, y);
                if (!pic.Inside(x, y) || !takesPart(int(x), int(y))) continue;
                sb += pic.Front(int(x), int(y), 0), sg += pic.Front(int(x), int(y), 1), sr += pic.Front(int(x), int(y), 2);
                ++cnt;
            }
        if (cnt == 0) return;
        Color ink{int(sr / cnt), int(sg / cnt), int(sb / cnt)};
        const int lightness = (77 * ink.r + 151 * ink.g + 28 * ink.b) / 256;
        if (lightness < p.minL || lightness > s.maxL) return;
        ink = s.Adjust(ink, -1);
        for (long long i = 0; i < n; ++i) {
            // The curve is read along the stroke, from entry 0 at its start. With P = 99, g = 128
            // and factor 64 the weight is 100 * 128 / 256 = 50, then 50 * 64 / 256 = 12.
            const int factor = s.c.twistStep ? (*s.c.twistStep)[i * 256 / n] + 1 : 256;
            for (int j = 0; j < r.LineLength(int(i)); ++j) {
                long long x, y;
                at(i, j, x, y);
                if (!pic.Inside(x, y) || !takesPart(int(x), int(y))) continue;
                Render(pic, r, s, int(i), j, int(path[i]), frac[i], int(x), int(y), ink, keyColor == p.escapeIndex,
                       [&](int P) {
                           int a = (P + 1) * g / 256;
                           if (s.c.twistStep) a = a * factor / 256;
                           return a;
                       });
            }
        }
    };
    if (vertical) {
        // Traces run toward higher y, so scanning in the same direction meets a border at its
        // first mark. The scan reads marks that trace is clearing, so its order decides where
        // strokes start and which lies on top.
        for (int y = 1; y <= H - 2; ++y)
            for (int x = 1; x <= W - 2; ++x)
                if (mark(x, y)) trace(x, y);
    } else {
        for (int x = 1; x <= W - 2; ++x)
            for (int y = H - 2; y >= 1; --y)
                if (mark(x, y)) trace(x, y);
    }
}

}  // namespace

void ReferencePaint(const StrokeRenderer& renderer, const PaintContext& context, const StrokePass& pass,
                    const StrokeCurves& curves, const RegionColors& regions, const Image& front, Image& back) {
    Pictures pic;
    pic.w = front.width;
    pic.h = front.height;
    pic.front = Read(front);
    pic.back = Read(back);
    pic.focus = Read(*context.focusPlane);
    pic.index = Read(*context.regionMap);
    const Settings settings(renderer, pass, curves);
    if (pass.twistMode == 0)
        Grid(pic, renderer, settings, context);
    else
        Borders(pic, renderer, settings, regions, context);
    const imaging::ImageAccess access(&back);
    // Writing row by row leaves any row padding untouched. With weights up to 256 each mixed value
    // lies between the old one and the paint, so it fits a byte.
    for (int y = 0; y < pic.h; ++y) {
        std::uint8_t* row = access.Row(y);
        for (int x = 0; x < pic.w; ++x)
            for (int k = 0; k < 3; ++k) row[3 * x + k] = static_cast<std::uint8_t>(pic.Back(x, y, k));
    }
}

}  // namespace canvora::engine2::testing
