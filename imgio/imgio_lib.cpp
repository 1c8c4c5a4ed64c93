#include "imgio/imgio_lib.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "imaging/image_access.h"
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
        return;
    }
    type_ = module_.Function<ImgioTypeFunction>(kImgioTypeName);
    info_ = module_.Function<ImgioInfoFunction>(kImgioInfoName);
    read_ = module_.Function<ImgioReadFunction>(kImgioReadName);
    write_ = module_.Function<ImgioWriteFunction>(kImgioWriteName);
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
    request->image->width = 0;
    request->image->height = 0;
    request->image->bitsPerPixel = 0;
    return info_(path, request) == kImgioOk ? 1 : 0;
}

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
    if (!GetInfo(path, &request)) return 0;

    // From here on the targets hold the whole picture or nothing.
    try {
        // A size the library reports but no picture can have reads nothing.
        if (!image_->Create(imageDesc.width, imageDesc.height, imageDesc.bitsPerPixel) ||
            (alpha_ && !alpha_->Create(imageDesc.width, imageDesc.height, 8))) {
            ClearTargets();
            return 0;
        }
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
            const int bytes = std::min<int>(image_->paletteBytes, sizeof request.palette);
            const imaging::ImageAccess access(image_);
            std::memcpy(access.Palette(), request.palette, static_cast<std::size_t>(bytes));
        }
        if (expand) image_->ConvertTo24();
    } catch (...) {
        ClearTargets();
        throw;
    }
    return 1;
}

int ImgioLib::Write(const char* path, int colours, int option) {
    if (!image_ || !Bound()) return 0;
    if (colours > 0) {
        // Reducing to a palette needs the colour quantiser, which is not built yet.
        DebugMessage("error");
        return 0;
    }
    ImgioImageDesc imageDesc = DescribeImage(*image_);
    ImgioImageDesc alphaDesc{};
    ImgioRequest request{};
    request.image = &imageDesc;
    request.writeFlag = 1;
    request.option = option;
    request.progress = callback_;
    if (alpha_) {
        alphaDesc = DescribeImage(*alpha_);
        request.alpha = &alphaDesc;
        DebugMessage("with Alpha");
    }
    int result;
    {
        const imaging::ImageAccess imageRows(image_);
        const imaging::ImageAccess alphaRows(alpha_);
        result = write_(path, &request);
    }
    if (result != kImgioOk) {
        DebugMessage("error");
        return 0;
    }
    return 1;
}

int ImgioGetType(const std::string& folder, const char* path) {
    return Guarded([&] { return ImgioLib(folder, nullptr, nullptr).GetType(path); });
}

int ImgioGetInfo(const std::string& folder, const char* path, int* width, int* height,
                 int* bitsPerPixel) {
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
