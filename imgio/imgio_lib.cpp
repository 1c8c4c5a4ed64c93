/*
 * Loads the image library and runs type tests, size queries, reads and writes through its four
 * bound functions. A read first asks for the size, creates the target images to match and then
 * lets the library fill their stores through descriptors. A write hands over the image itself or,
 * when a colour count is given, the 8-bit work picture that Quantize makes from it. The free
 * functions at the end build an ImgioLib for one operation and turn allocation and KaFailure
 * exceptions into 0.
 */
#include "imgio/imgio_lib.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "imaging/image_access.h"
#include "imaging/quantize/color_quantizer.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"
#include "platform/program_folder.h"

namespace canvora::imgio {

using canvora::support::DebugMessage;

namespace {
// Runs one operation; out-of-memory and other failures of our own code give 0.
template <typename Operation>
int Guarded(Operation operation) {
    try {
        return operation();
    } catch (const canvora::support::KaFailure&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
}  // namespace

ImgioLib::ImgioLib(const std::string& folder, Image* image, Image* alpha)
    : image_(image), alpha_(alpha) {
    const std::string path = canvora::platform::JoinPath(folder, kImgioLibraryName);
    if (!module_.Open(path)) {
        DebugMessage("Error: %s is not found.", path.c_str());
        // The four pointers stay null, so Bound is false and later operations return 0 without
        // calling into the library.
        return;
    }
    type_ = module_.Function<ImgioTypeFunction>(kImgioTypeName);
    info_ = module_.Function<ImgioInfoFunction>(kImgioInfoName);
    read_ = module_.Function<ImgioReadFunction>(kImgioReadName);
    write_ = module_.Function<ImgioWriteFunction>(kImgioWriteName);
    // The binding is all or nothing: one absent function also drops the three that were found.
    if (!Bound()) {
        DebugMessage("Error: Imgio.dll malfunction.");
        type_ = nullptr;
        info_ = nullptr;
        read_ = nullptr;
        write_ = nullptr;
    }
}

int ImgioLib::GetType(const char* path) { return Bound() ? type_(path) : 0; }

int ImgioLib::GetInfo(const char* path, ImgioRequest* request) {
    if (!Bound() || !request || !request->image) return 0;
    // Zeroing first means that a query which fails before filling the sizes leaves no old values
    // behind. The library's result code is then turned into 1 or 0.
    request->image->width = 0;
    request->image->height = 0;
    request->image->bitsPerPixel = 0;
    return info_(path, request) == kImgioOk ? 1 : 0;
}

// Needs a non-null image_, which Read has checked before it gets here.
void ImgioLib::ClearTargets() {
    image_->Clear();
    if (alpha_) alpha_->Clear();
}

int ImgioLib::Read(const char* path, int expand) {
    if (!image_ || !Bound()) return 0;
    ImgioImageDesc imageDesc{};
    ImgioImageDesc alphaDesc{};
    ImgioRequest request{};
    request.image = &imageDesc;
    request.alpha = alpha_ ? &alphaDesc : nullptr;
    request.progress = callback_;
    // The descriptors have no stores yet, as this call only supplies the sizes that Create needs.
    if (!GetInfo(path, &request)) return 0;

    // From here on the targets hold the whole picture or nothing.
    try {
        // A size the library reports but no picture can have reads nothing.
        if (!image_->Create(imageDesc.width, imageDesc.height, imageDesc.bitsPerPixel) ||
            (alpha_ && !alpha_->Create(imageDesc.width, imageDesc.height, 8))) {
            ClearTargets();
            return 0;
        }
        // The request holds the addresses of these descriptors, so assigning to them here also
        // gives read_ the new stores.
        imageDesc = DescribeImage(*image_);
        if (alpha_) alphaDesc = DescribeImage(*alpha_);
        int result;
        {
            // The library maps the stores through their descriptors.
            const imaging::ImageAccess imageRows(image_);
            const imaging::ImageAccess alphaRows(alpha_);
            result = read_(path, &request);
        }
        if (result != kImgioOk) {
            ClearTargets();
            return 0;
        }
        if (request.paletteFlag == 1 && image_->paletteBytes > 0) {
            // Copying the smaller of the two sizes keeps within both the image's palette and the
            // request's array.
            const int bytes = std::min<int>(image_->paletteBytes, sizeof request.palette);
            const imaging::ImageAccess access(image_);
            std::memcpy(access.Palette(), request.palette, static_cast<std::size_t>(bytes));
        }
        // This has to follow the palette copy, because the conversion takes its colours from the
        // palette.
        if (expand) image_->ConvertTo24();
    } catch (...) {
        ClearTargets();
        // Thrown on after clearing, so that Guarded can still turn it into 0.
        throw;
    }
    return 1;
}

namespace {
constexpr int kTransparentIndex = 255;
constexpr int kHalfTransparentIndex = 254;
constexpr int kQuantizerMask = 253;
}  // namespace

int ImgioLib::Quantize(int colours) {
    if (!image_ || !image_->valid) return 0;
    // Out-of-range counts are pulled in rather than refused: 0 becomes 1.
    colours = std::clamp(colours, 1, imaging::kQuantizerMaxColors);
    // The quantiser reads 24-bit pixels; other depths are reduced from a copy.
    Image copy(VMEM_SECTION);
    Image* source = image_;
    if (image_->bitsPerPixel != 24) {
        copy.Copy(image_);
        if (!copy.ConvertTo24()) return 0;
        source = &copy;
    }
    // The result goes into a member because Write and WorkImage use it after this method returns.
    if (!work_.Create(source->width, source->height, 8)) return 0;
    auto request = std::make_unique<imaging::ColorQuantizerRequest>();
    request->source = source;
    request->index = &work_;
    request->count = colours;
    request->mask = kQuantizerMask;
    imaging::ColorQuantizer quantizer;
    if (!quantizer.Attach(request.get()) || !quantizer.Run(1)) return 0;

    const bool alphaFits = alpha_ && alpha_->valid && alpha_->bitsPerPixel == 8 &&
                           alpha_->width == source->width && alpha_->height == source->height;
    // With 256 colours no index is left over for transparency. An alpha image of another size or
    // depth is ignored, and the plain reduction still counts as success.
    if (colours >= 256 || !alphaFits) return 1;
    bool transparentSeen = false;
    std::uint8_t transparentColour[3] = {};
    {
        const imaging::ImageAccess alphaRows(static_cast<const Image*>(alpha_));
        const imaging::ImageAccess pixelRows(source);
        const imaging::ImageAccess indexRows(&work_);
        const std::uint8_t* alphaBits = alphaRows.Bits();
        const std::uint8_t* pixelBits = pixelRows.Bits();
        std::uint8_t* indexBits = indexRows.Bits();
        for (int y = 0; y < source->height; ++y) {
            // Each picture steps by its own rowBytes, since a row of 24-bit pixels is longer than
            // a row of 8-bit alpha or indices.
            const std::uint8_t* a = alphaBits + std::int64_t{y} * alpha_->rowBytes;
            const std::uint8_t* p = pixelBits + std::int64_t{y} * source->rowBytes;
            std::uint8_t* out = indexBits + std::int64_t{y} * work_.rowBytes;
            for (int x = 0; x < source->width; ++x, p += 3) {
                // With 16 colours, alpha 0 gives index 255 whatever the pixel's colour. Alpha 128
                // on a black pixel gives 254, while alpha 128 on a red one keeps the quantiser's
                // index. With 255 colours just one index is spare, so 254 is left alone.
                if (a[x] == 0) {
                    out[x] = kTransparentIndex;
                    if (!transparentSeen) std::memcpy(transparentColour, p, 3);
                    transparentSeen = true;
                } else if (colours < 255 && a[x] != 255 && p[0] == 0 && p[1] == 0 && p[2] == 0) {
                    out[x] = kHalfTransparentIndex;
                }
            }
        }
    }
    if (transparentSeen) {
        // Palette entries take four bytes, so index 255 starts at byte 1020. The pixel supplies
        // the first three and the fourth is set to 0.
        const imaging::ImageAccess access(&work_);
        std::uint8_t* palette = access.Palette();
        if (colours < 255) std::memset(palette + 4 * kHalfTransparentIndex, 0, 4);
        std::uint8_t* slot = palette + 4 * kTransparentIndex;
        std::memcpy(slot, transparentColour, 3);
        slot[3] = 0;
    }
    return 1;
}

int ImgioLib::Write(const char* path, int colours, int option) {
    if (!image_ || !Bound()) return 0;
    ImgioImageDesc imageDesc{};
    ImgioImageDesc alphaDesc{};
    ImgioRequest request{};
    request.image = &imageDesc;
    request.writeFlag = 1;
    request.option = option;
    request.progress = callback_;
    Image* written = image_;
    if (colours > 0) {
        // The same upper bound as in Quantize is applied here as well, because the tests on
        // colours below need the count really used.
        colours = std::min(colours, imaging::kQuantizerMaxColors);
        if (!Quantize(colours)) {
            DebugMessage("error");
            return 0;
        }
        // From here the work picture is what gets written. Its transparency travels in the index
        // table, so no alpha descriptor is attached.
        written = &work_;
        request.paletteFlag = 1;
        {
            const imaging::ImageAccess access(&work_);
            std::memcpy(request.palette, access.Palette(),
                        static_cast<std::size_t>(std::min<int>(work_.paletteBytes, sizeof request.palette)));
        }
        if (colours < 256) {
            request.alphaTableFlag = kImgioAlphaTableValid;
            // All indices start opaque. For 100 colours only entry 255 changes, to 0; for exactly
            // 254 colours entry 254 also becomes 128.
            std::memset(request.alphaTable, 255, sizeof request.alphaTable);
            request.alphaTable[kTransparentIndex] = 0;
            if (colours == 254) request.alphaTable[kHalfTransparentIndex] = 128;
        }
    } else if (alpha_) {
        alphaDesc = DescribeImage(*alpha_);
        request.alpha = &alphaDesc;
        DebugMessage("with Alpha");
    }
    // Described only now, because Quantize creates the work picture's store anew.
    imageDesc = DescribeImage(*written);
    int result;
    {
        const imaging::ImageAccess imageRows(written);
        // Alpha rows are opened only when the request carries an alpha plane, which a palette
        // write does not.
        const imaging::ImageAccess alphaRows(request.alpha ? alpha_ : nullptr);
        result = write_(path, &request);
    }
    if (result != kImgioOk) {
        DebugMessage("error");
        return 0;
    }
    return 1;
}

int ImgioGetType(const std::string& folder, const char* path) {
    // The temporary ImgioLib lives to the end of this expression, so the library stays loaded
    // while GetType runs.
    return Guarded([&] { return ImgioLib(folder, nullptr, nullptr).GetType(path); });
}

int ImgioGetInfo(const std::string& folder, const char* path, int* width, int* height,
                 int* bitsPerPixel) {
    // Declared outside the lambda so that its zeros reach the caller even when loading the library
    // or the query fails.
    ImgioImageDesc desc{};
    const int result = Guarded([&] {
        ImgioRequest request{};
        request.image = &desc;
        return ImgioLib(folder, nullptr, nullptr).GetInfo(path, &request);
    });
    if (width) *width = desc.width;
    if (height) *height = desc.height;
    if (bitsPerPixel) *bitsPerPixel = desc.bitsPerPixel;
    return result;
}

int ImgioReadImage(const std::string& folder, const char* path, Image* image, Image* alpha,
                   ImgioProgress progress, int expand) {
    return Guarded([&] {
        // Built inside the guarded call, so an exception while loading is covered too, and the
        // library is released before the result is returned.
        ImgioLib lib(folder, image, alpha);
        lib.SetCallback(progress);
        return lib.Read(path, expand);
    });
}

int ImgioWriteImage(const std::string& folder, const char* path, Image* image, Image* alpha,
                    ImgioProgress progress, int colours, int option) {
    return Guarded([&] {
        ImgioLib lib(folder, image, alpha);
        lib.SetCallback(progress);
        return lib.Write(path, colours, option);
    });
}

}  // namespace canvora::imgio
