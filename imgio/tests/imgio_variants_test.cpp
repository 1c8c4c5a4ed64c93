// Variants of each format that our own writer does not produce, made here
// with small hand-built files or the format libraries themselves.
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "imgio/tests/imgio_test_support.h"


using namespace imgio_test;

namespace {
// --- BMP built byte by byte ----------------------------------------------------

struct BmpShape {
    int bits;
    int width;
    int height;  // negative: top-down rows
    std::uint32_t headerBytes;  // 12, 40 or 56
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    // Reaches the file when headerBytes is 56 or more; BuildBmp ignores it with a shorter header.
    std::uint32_t alphaMask = 0;
};

// Writes the low bytes of v, lowest first, which is BMP's byte order. With 3 bytes, 0xFF8040
// becomes 40 80 FF, the blue, green, red order of a palette entry. Higher bytes are dropped.
void Append(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Pixel values come from value(x, y) for file row order y.
std::vector<std::uint8_t> BuildBmp(const BmpShape& s, std::uint32_t (*value)(int x, int y)) {
    const int rows = std::abs(s.height);
    // Rows are rounded up to a multiple of 4 bytes: 11 pixels of 1 bit give (11 + 31) / 32 * 4 =
    // 4, and 5 pixels of 32 bits give 20.
    const int rowBytes = (s.width * s.bits + 31) / 32 * 4;
    const int entry = s.headerBytes == 12 ? 3 : 4;
    // The pixels follow the 14-byte file header, the info header and the palette. In the 1-bit
    // file below they start at 14 + 12 + 3 * 2 = 32.
    const std::uint32_t offset = 14 + s.headerBytes + entry * static_cast<std::uint32_t>(s.palette.size());
    std::vector<std::uint8_t> b = {'B', 'M'};
    Append(b, offset + rowBytes * rows, 4);
    Append(b, 0, 4);
    Append(b, offset, 4);
    Append(b, s.headerBytes, 4);
    // The core header has 16-bit sizes and no colour count. A reader takes the palette to have
    // 2^bits entries, so s.palette must be full here, as two colours are for 1 bit.
    if (s.headerBytes == 12) {
        Append(b, s.width, 2);
        Append(b, s.height, 2);
        Append(b, 1, 2);
        Append(b, s.bits, 2);
    } else {
        Append(b, s.width, 4);
        // A negative height is stored as two's complement, -3 as 0xFFFFFFFD; a reader must take
        // the field as signed to see a top-down file.
        Append(b, static_cast<std::uint32_t>(s.height), 4);
        Append(b, 1, 2);
        Append(b, s.bits, 2);
        Append(b, 0, 4);  // uncompressed
        Append(b, rowBytes * rows, 4);
        Append(b, 2835, 4);
        Append(b, 2835, 4);
        Append(b, static_cast<std::uint32_t>(s.palette.size()), 4);
        Append(b, 0, 4);
        if (s.headerBytes >= 56) {
            Append(b, 0xFF0000, 4);
            Append(b, 0xFF00, 4);
            Append(b, 0xFF, 4);
            Append(b, s.alphaMask, 4);
            for (std::uint32_t i = 56; i < s.headerBytes; ++i) b.push_back(0);
        }
    }
    for (std::uint32_t c : s.palette) Append(b, c, entry);
    for (int y = 0; y < rows; ++y) {
        // The zeros matter twice: low depths are ORed into the bytes, and what the pixels leave
        // over is the row's padding.
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t v = value(x, y);
            if (s.bits < 8) {
                // The leftmost pixel takes the highest bits. At 4 bits x = 0 is shifted by 4 and x
                // = 1 by 0; at 1 bit x = 10 lands in byte 1, shifted by 5. A value wider than the
                // depth would spill into its neighbours.
                const int perByte = 8 / s.bits;
                row[x / perByte] |= static_cast<std::uint8_t>(v << (s.bits * (perByte - 1 - x % perByte)));
            } else {
                for (int c = 0; c < s.bits / 8; ++c) row[x * (s.bits / 8) + c] = static_cast<std::uint8_t>(v >> (8 * c));
            }
        }
        // Rows go out in the order of y for both signs of the height, so y = 0 is the bottom of
        // the picture when the height is positive and the top when it is negative.
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

TEST(BmpVariants, LowDepthsBecomeEightBitWithTheirPalette) {
    TempFolder folder;
    const std::string path = folder.Path("low.bmp");
    // 1-bit, core header; 4-bit, top-down rows.
    WriteBytes(path, BuildBmp({1, 11, 3, 12, {0x000000, 0xFF8040}}, [](int x, int y) { return std::uint32_t((x + y) & 1); }));
    Image one;
    ASSERT_EQ(Library().Read(path, one), kImgioOk);
    EXPECT_EQ(one.bitsPerPixel, 8);
    EXPECT_EQ(ColourAt(one, 1, 0), 0xFF8040u);
    EXPECT_EQ(ColourAt(one, 0, 0), 0u);

    // The index (x + y) % 3 changes from row to row, so rows left unflipped would show. ColourAt's
    // row 2 is file row 0, where x = 0 has index 0; its row 0 is file row 2, where x = 0 has index
    // 2.
    WriteBytes(path, BuildBmp({4, 7, -3, 40, {0x112233, 0x445566, 0x778899}}, [](int x, int y) { return std::uint32_t((x + y) % 3); }));
    Image four;
    ASSERT_EQ(Library().Read(path, four), kImgioOk);
    EXPECT_EQ(four.bitsPerPixel, 8);
    EXPECT_EQ(ColourAt(four, 0, 2), 0x112233u) << "the first file row of a top-down file is the top";
    EXPECT_EQ(ColourAt(four, 1, 2), 0x445566u);
    EXPECT_EQ(ColourAt(four, 0, 0), 0x778899u);
}

TEST(BmpVariants, ThirtyTwoBitsGiveAlphaOnlyWhenTheHeaderSaysSo) {
    TempFolder folder;
    const std::string path = folder.Path("deep.bmp");
    // Blue, green, red and alpha from the lowest byte up. Pixel (3, 1) has blue 60 (0x3C), green
    // 30 (0x1E), red 0x40 and alpha 150, the values expected below.
    auto pixel = [](int x, int y) { return std::uint32_t(x * 20 | y * 30 << 8 | 0x40 << 16 | (x * 50) << 24); };
    WriteBytes(path, BuildBmp({32, 5, 2, 56, {}, 0xFF000000u}, pixel));
    Image image, alpha;
    ASSERT_EQ(Library().Read(path, image, &alpha), kImgioOk);
    EXPECT_EQ(image.bitsPerPixel, 24);
    EXPECT_EQ(ColourAt(image, 3, 1), 0x401E3Cu);
    EXPECT_EQ(alpha.GetRow(1)[3], 150);

    // The same pixel bytes under a 40-byte header, which has no alpha mask. alpha still holds the
    // first file's plane, so this read has to replace the 150 by 255.
    WriteBytes(path, BuildBmp({32, 5, 2, 40, {}}, pixel));
    ASSERT_EQ(Library().Read(path, image, &alpha), kImgioOk);
    EXPECT_EQ(alpha.GetRow(1)[3], 255) << "the fourth byte of a plain 32-bit file is unused";
}

// --- PNG through libpng ----------------------------------------------------------

struct PngShape {
    int width, height, depth, colourType, interlace;
    std::vector<png_color> palette;
    // One alpha value for each palette entry from the first on; it may be shorter than the
    // palette.
    std::vector<png_byte> transparency;
};

// Writes a PNG whose samples are sample(x, y, channel) in the file's depth.
void WritePngFile(const std::string& path, const PngShape& s, int (*sample)(int x, int y, int c)) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.colourType, s.interlace, 0, 0);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.transparency.empty())
        png_set_tRNS(png, info, s.transparency.data(), static_cast<int>(s.transparency.size()), nullptr);
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    // 7 for Adam7 and 1 without interlacing. libpng wants the full rows again in each pass and
    // picks out that pass's pixels itself. The call has to come before the first row is written.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < s.height; ++y) {
            std::vector<png_byte> row(png_get_rowbytes(png, info), 0);
            for (int x = 0; x < s.width; ++x)
                for (int c = 0; c < channels; ++c) {
                    const int v = sample(x, y, c);
                    if (s.depth == 16) {
                        // PNG stores 16-bit samples high byte first: 14000 is 0x36B0 and goes out
                        // as 36 B0.
                        row[2 * (x * channels + c)] = static_cast<png_byte>(v >> 8);
                        row[2 * (x * channels + c) + 1] = static_cast<png_byte>(v);
                    } else if (s.depth == 8) {
                        row[x * channels + c] = static_cast<png_byte>(v);
                    } else {
                        // In PNG, depths below 8 belong to grey and palette pictures, which have
                        // one channel, so x is enough to find the bits. At 2 bits x = 1 is shifted
                        // by 4.
                        const int perByte = 8 / s.depth;
                        row[x / perByte] |= static_cast<png_byte>(v << (s.depth * (perByte - 1 - x % perByte)));
                    }
                }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

TEST(PngVariants, SixteenBitChannelsReduceToEight) {
    TempFolder folder;
    const std::string path = folder.Path("deep.png");
    WritePngFile(path, {9, 4, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, {}, {}},
                 [](int x, int y, int c) { return c == 3 ? 0x8000 : (x * 7000 + y * 900 + c * 5000) & 0xFFFF; });
    Image image, alpha;
    ASSERT_EQ(Library().Read(path, image, &alpha), kImgioOk);
    ASSERT_EQ(image.bitsPerPixel, 24);
    const std::uint32_t colour = ColourAt(image, 2, 3);  // file row 0 is the top, stored row 3
    // 54, 74 and 93, from the samples 14000, 19000 and 24000 at x = 2, y = 0. The tolerance of 1
    // admits a reader that drops the low byte as well as one that scales and rounds.
    const int red = 14000 >> 8, green = 19000 >> 8, blue = 24000 >> 8;
    EXPECT_NEAR(colour >> 16 & 255, red, 1);
    EXPECT_NEAR(colour >> 8 & 255, green, 1);
    EXPECT_NEAR(colour & 255, blue, 1);
    EXPECT_NEAR(alpha.GetRow(0)[0], 128, 1);
}

// Neither 23 nor 19 is a multiple of 8, so Adam7's 8 by 8 blocks are cut off at the right and
// bottom edges, where passes are easily put together wrongly.
TEST(PngVariants, InterlacedEqualsPlain) {
    TempFolder folder;
    auto sample = [](int x, int y, int c) { return (x * 31 + y * 17 + c * 50) & 255; };
    WritePngFile(folder.Path("plain.png"), {23, 19, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, {}, {}}, sample);
    WritePngFile(folder.Path("laced.png"), {23, 19, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, {}, {}}, sample);
    Image plain, laced;
    ASSERT_EQ(Library().Read(folder.Path("plain.png"), plain), kImgioOk);
    ASSERT_EQ(Library().Read(folder.Path("laced.png"), laced), kImgioOk);
    EXPECT_TRUE(SamePicture(plain, laced));
}

TEST(PngVariants, LowDepthGreyStretchesAndPaletteTransparencyGivesAlpha) {
    TempFolder folder;
    const std::string path = folder.Path("grey.png");
    // Two bits give four greys, to be spread over 0 to 255 in steps of 85: 1 becomes 85, 2 becomes
    // 170 (0xAA) and 3 becomes 255.
    WritePngFile(path, {8, 1, 2, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, {}, {}},
                 [](int x, int, int) { return x & 3; });
    Image grey;
    ASSERT_EQ(Library().Read(path, grey), kImgioOk);
    ASSERT_EQ(grey.bitsPerPixel, 8);
    EXPECT_EQ(grey.GetRow(0)[1], 85);
    EXPECT_EQ(grey.GetRow(0)[3], 255);
    EXPECT_EQ(ColourAt(grey, 2, 0), 0xAAAAAAu);

    // Pixel x = 4 has index 1, hence green, and the indices 0, 1 and 2 give alpha 0, 100 and 255.
    // Both rows are alike, so row order plays no part.
    WritePngFile(path, {6, 2, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0, 100}},
                 [](int x, int, int) { return x % 3; });
    Image indexed, alpha;
    ASSERT_EQ(Library().Read(path, indexed, &alpha), kImgioOk);
    EXPECT_EQ(indexed.bitsPerPixel, 8);
    EXPECT_EQ(ColourAt(indexed, 4, 0), 0x00FF00u);
    EXPECT_EQ(alpha.GetRow(0)[0], 0);
    EXPECT_EQ(alpha.GetRow(0)[1], 100);
    EXPECT_EQ(alpha.GetRow(0)[2], 255) << "entries past the transparency table are opaque";
}

// --- TIFF through libtiff ---------------------------------------------------------

struct TiffShape {
    int width, height, bits, samples, photometric;
    // A tiled file gets one blank 16 by 16 tile and sample is not called, so the flag fits
    // pictures up to that size.
    bool tiled = false;
    bool separate = false;
    int extraSample = -1;  // the kind of the sample after the colour, when there is one
};

// The layout tags have to be set before the tile or scanline size is asked for, since libtiff
// computes the sizes from them. TIFFClose writes the directory, without which the file cannot be
// read.
void WriteTiffFile(const std::string& path, const TiffShape& s, int (*sample)(int x, int y, int c)) {
    TIFF* t = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, s.bits);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, s.samples);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, s.separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    if (s.extraSample >= 0) {
        const std::uint16_t extra = static_cast<std::uint16_t>(s.extraSample);
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (s.photometric == PHOTOMETRIC_PALETTE) {
        // The colour map has 2^bits entries for each channel. Red tells the index: 3 gives 12000.
        // At 8 bits i * 4000 wraps from 17 on, so 18 gives 72000 - 65536 = 6464. Green and blue
        // are constant.
        std::vector<std::uint16_t> r(1 << s.bits), g(1 << s.bits), b(1 << s.bits);
        for (std::size_t i = 0; i < r.size(); ++i) {
            r[i] = static_cast<std::uint16_t>(i * 4000);
            g[i] = 0xFFFF;
            b[i] = static_cast<std::uint16_t>(0x1234);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    if (s.tiled) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 16);
        std::vector<std::uint8_t> tile(TIFFTileSize(t), 0);
        TIFFWriteTile(t, tile.data(), 0, 0, 0, 0);
    } else {
        // With separate planes each sample has its own run of rows: 3 samples of a 4-row picture
        // make 12 rows. Otherwise one plane holds a pixel's samples side by side.
        const int planes = s.separate ? s.samples : 1;
        const int perRow = s.separate ? 1 : s.samples;
        for (int p = 0; p < planes; ++p)
            for (int y = 0; y < s.height; ++y) {
                std::vector<std::uint8_t> row(TIFFScanlineSize(t), 0);
                for (int x = 0; x < s.width; ++x)
                    for (int c = 0; c < perRow; ++c) {
                        const int v = sample(x, y, s.separate ? p : c);
                        const int i = x * perRow + c;
                        if (s.bits == 16) {
                            // libtiff takes 16-bit samples in the machine's own byte order, so the
                            // value is copied whole and not split high byte first as for PNG.
                            const std::uint16_t wide = static_cast<std::uint16_t>(v);
                            std::memcpy(&row[2 * i], &wide, 2);
                        } else if (s.bits == 8) {
                            row[i] = static_cast<std::uint8_t>(v);
                        } else {
                            const int perByte = 8 / s.bits;
                            row[x / perByte] |= static_cast<std::uint8_t>(v << (s.bits * (perByte - 1 - x % perByte)));
                        }
                    }
                TIFFWriteScanline(t, row.data(), y, static_cast<std::uint16_t>(p));
            }
    }
    TIFFClose(t);
}

TEST(TiffVariants, DepthsAndPhotometricsReadAsEightOrTwentyFourBits) {
    TempFolder folder;
    const std::string path = folder.Path("v.tif");
    // The channels differ by 256, one step in the high byte: at x = 2 the samples 20000, 20256 and
    // 20512 give 78, 79 and 80, so swapped channels would show.
    WriteTiffFile(path, {5, 2, 16, 3, PHOTOMETRIC_RGB}, [](int x, int, int c) { return (x * 10000 + c * 256) & 0xFFFF; });
    Image rgb;
    ASSERT_EQ(Library().Read(path, rgb), kImgioOk);
    EXPECT_EQ(rgb.bitsPerPixel, 24);
    EXPECT_EQ(ColourAt(rgb, 2, 0), static_cast<std::uint32_t>((20000 >> 8) << 16 | (20256 >> 8) << 8 | (20512 >> 8)));

    // Nine pixels of 1 bit need a second byte for the last one, which lands there shifted by 7.
    WriteTiffFile(path, {9, 1, 1, 1, PHOTOMETRIC_MINISWHITE}, [](int x, int, int) { return x & 1; });
    Image white;
    ASSERT_EQ(Library().Read(path, white), kImgioOk);
    EXPECT_EQ(white.bitsPerPixel, 8);
    EXPECT_EQ(white.GetRow(0)[0], 255) << "0 is white";
    EXPECT_EQ(white.GetRow(0)[1], 0);

    WriteTiffFile(path, {6, 2, 4, 1, PHOTOMETRIC_PALETTE}, [](int x, int, int) { return x; });
    Image palette;
    ASSERT_EQ(Library().Read(path, palette), kImgioOk);
    EXPECT_EQ(palette.bitsPerPixel, 8);
    EXPECT_EQ(ColourAt(palette, 3, 0), static_cast<std::uint32_t>((12000 >> 8) << 16 | 0xFF00 | 0x12));
}

// The alpha of a palette picture is the second sample of each pixel, and
// premultiplying touches no index.
TEST(TiffVariants, PaletteWithAnAlphaSampleKeepsItsIndices) {
    TempFolder folder;
    const std::string path = folder.Path("v.tif");
    // Associated alpha means premultiplied colour, which a reader may divide out again. Done to an
    // index that would pick another colour: at x = 1, index 3 with alpha 70 would become about 11.
    for (int kind : {EXTRASAMPLE_UNASSALPHA, EXTRASAMPLE_ASSOCALPHA}) {
        SCOPED_TRACE(kind);
        WriteTiffFile(path, {7, 2, 8, 2, PHOTOMETRIC_PALETTE, false, false, kind},
                      [](int x, int, int c) { return c == 0 ? 3 * x : 50 + 20 * x; });
        Image image, alpha;
        ASSERT_EQ(Library().Read(path, image, &alpha), kImgioOk);
        EXPECT_EQ(image.bitsPerPixel, 8);
        for (int x = 0; x < 7; ++x) {
            // The cast repeats the wrap in the colour map: at x = 6 the index is 18, and 72000
            // becomes 6464, so red is 25.
            const std::uint32_t red = static_cast<std::uint16_t>(3 * x * 4000) >> 8;
            EXPECT_EQ(ColourAt(image, x, 1), red << 16 | 0xFF00 | 0x12) << x;
            EXPECT_EQ(alpha.GetRow(1)[x], 50 + 20 * x) << x;
        }
    }
}

TEST(TiffVariants, TiledAndSeparatePlanesAreRefusedAsUnsupported) {
    TempFolder folder;
    const std::string path = folder.Path("v.tif");
    auto zero = [](int, int, int) { return 0; };
    // 16 by 16 is one whole tile, so the file is complete and the tiling is what has to be
    // refused.
    WriteTiffFile(path, {16, 16, 8, 1, PHOTOMETRIC_MINISBLACK, true, false}, zero);
    Image image;
    EXPECT_EQ(Library().Read(path, image), kImgioUnsupported);
    WriteTiffFile(path, {4, 4, 8, 3, PHOTOMETRIC_RGB, false, true}, zero);
    EXPECT_EQ(Library().Read(path, image), kImgioUnsupported);
}

// --- JPEG through libjpeg ---------------------------------------------------------

// How a test JPEG sends its coefficients: in one scan, in libjpeg's simple
// progression (10 scans for colour), or every coefficient of every component
// in a scan of its own (64 a component, all valid).
enum class Scans { One, Simple, EveryCoefficient };

// Colour space and component count must be set before jpeg_set_defaults, which chooses its
// settings from the colour space. Quality and scans come after it, because it would reset them.
void WriteJpegFile(const std::string& path, int width, int height, J_COLOR_SPACE space, int components,
                   Scans scans, int (*sample)(int x, int y, int c)) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which already reports
    // errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // info points at these scans until compression is finished, so the vector is declared out here
    // and not in the branch that fills it.
    std::vector<jpeg_scan_info> script;
    if (scans == Scans::Simple) jpeg_simple_progression(&info);
    if (scans == Scans::EveryCoefficient) {
        // 3 components make 3 * 64 = 192 scans. Coefficient 0, the DC value, comes first for each
        // component, as a progressive file requires. Ah and Al stay 0, so each scan carries full
        // precision and needs no refinement.
        for (int c = 0; c < components; ++c)
            for (int k = 0; k < 64; ++k) {
                jpeg_scan_info scan{};
                scan.comps_in_scan = 1;
                scan.component_index[0] = c;
                scan.Ss = scan.Se = k;
                script.push_back(scan);
            }
        // Taken once all scans are in, since push_back may move the vector's storage.
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c) row[x * components + c] = static_cast<JSAMPLE>(sample(x, y, c));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // With several scans the coefficients are held back and written here. The call also flushes
    // the output, so fclose must come later.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

TEST(JpegVariants, ProgressiveEqualsBaselineAndCmykBecomesRgb) {
    TempFolder folder;
    auto smooth = [](int x, int y, int c) { return (x * 4 + y * 2 + c * 40) & 255; };
    WriteJpegFile(folder.Path("base.jpg"), 40, 24, JCS_RGB, 3, Scans::One, smooth);
    WriteJpegFile(folder.Path("prog.jpg"), 40, 24, JCS_RGB, 3, Scans::Simple, smooth);
    Image base, prog;
    ASSERT_EQ(Library().Read(folder.Path("base.jpg"), base), kImgioOk);
    ASSERT_EQ(Library().Read(folder.Path("prog.jpg"), prog), kImgioOk);
    // Both files hold the same quantised coefficients in a different order, so the pictures should
    // be nearly the same.
    EXPECT_LT(MeanDifference(base, prog), 1.5);

    // libjpeg marks CMYK files as Adobe's, whose samples are inverted (255 =
    // no ink): 50 % cyan and nothing else gives R about 127 and full G and B.
    WriteJpegFile(folder.Path("cmyk.jpg"), 16, 16, JCS_CMYK, 4, Scans::One,
                  [](int, int, int c) { return c == 0 ? 127 : 255; });
    Image cmyk;
    ASSERT_EQ(Library().Read(folder.Path("cmyk.jpg"), cmyk), kImgioOk);
    EXPECT_EQ(cmyk.bitsPerPixel, 24);
    const std::uint32_t colour = ColourAt(cmyk, 8, 8);
    EXPECT_NEAR(colour >> 16 & 255, 127, 3);
    EXPECT_NEAR(colour >> 8 & 255, 255, 3);
    EXPECT_NEAR(colour & 255, 255, 3);
}

// A JFIF version above 1 is only a label: the data is plain JPEG.
TEST(JpegVariants, JfifVersionTwoReads) {
    TempFolder folder;
    const std::string path = folder.Path("jfif.jpg");
    WriteJpegFile(path, 24, 16, JCS_RGB, 3, Scans::One, [](int x, int y, int c) { return (x * 9 + y * 5 + c * 60) & 255; });
    Image one;
    ASSERT_EQ(Library().Read(path, one), kImgioOk);
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    // The start marker, the APP0 marker and the segment length take 2 bytes each, so the name
    // begins at byte 6 and the major version is byte 11. The length 5 keeps the closing zero in
    // the expected string.
    ASSERT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 11), std::string("JFIF\0", 5));
    bytes[11] = 2;  // major version
    WriteBytes(path, bytes);
    Image two;
    ASSERT_EQ(Library().Read(path, two), kImgioOk);
    EXPECT_TRUE(SamePicture(one, two));
}

// Every scan costs a pass over the whole picture: 192 scans are fine on a
// small picture, but on a megapixel they cost as much as 50 decodes of a
// common progressive file.
TEST(JpegVariants, ScansOfAProgressiveFileAreCappedByThePicturesSize) {
    TempFolder folder;
    struct Case {
        int side;
        Scans scans;
        int result;
    };
    // Neither scans nor size decide alone. 192 scans of 256 * 256 pixels visit about 12.6 million
    // pixels and 10 scans of 1024 * 1024 about 10.5 million, and both are read; 192 scans of 1024
    // * 1024 visit about 201 million and are refused.
    const Case cases[] = {{256, Scans::EveryCoefficient, kImgioOk},
                          {1024, Scans::EveryCoefficient, kImgioUnsupported},
                          {1024, Scans::Simple, kImgioOk}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const std::string path = folder.Path("scans.jpg");
        WriteJpegFile(path, c.side, c.side, JCS_RGB, 3, c.scans, [](int x, int y, int c) { return (x + y + c) & 255; });
        Image image;
        EXPECT_EQ(Library().Read(path, image), c.result);
    }
}

// --- Windowed stores ---------------------------------------------------------------

class StoreModes : public testing::TestWithParam<const char*> {};

TEST_P(StoreModes, SectionStoresReadAndWriteLikeCommittedMemory) {
    TempFolder folder;
    const std::string extension = GetParam();
    // A row has 301 * 3 = 903 bytes of pixels, so 250 rows take at least 225750 bytes, more than
    // three windows of 65536.
    Image source(VMEM_SECTION);
    // Several 64 KiB windows of rows, and rows that straddle a window edge.
    MakePicture(source, 301, 250, 24, extension == "jpg" ? Pattern::Smooth : Pattern::Busy);
    const std::string path = folder.Path("big." + extension);
    ASSERT_EQ(Library().Write(path, source), kImgioOk);
    Image committed(VMEM_VIRTUAL), section(VMEM_SECTION), tempFile(VMEM_TEMPFILE);
    ASSERT_EQ(Library().Read(path, committed), kImgioOk);
    ASSERT_EQ(Library().Read(path, section), kImgioOk);
    ASSERT_EQ(Library().Read(path, tempFile), kImgioOk);
    EXPECT_TRUE(SamePicture(committed, section));
    EXPECT_TRUE(SamePicture(committed, tempFile));
    // JPEG is lossy, so its result is compared among the stores but not with the source.
    if (extension != "jpg") {
        EXPECT_TRUE(SamePicture(committed, source));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, StoreModes, testing::Values("bmp", "png", "jpg", "tif"));

}  // namespace
