// Binding to the image-file library Imgio.dl. The library is loaded by file
// name from a given folder for every single operation, its four functions
// are bound by name, one request block is passed, and it is unloaded again.
#pragma once

#include <string>

#include "imaging/image.h"
#include "imgio/imgio_request.h"
#include "platform/loaded_module.h"

namespace canvora::imgio {

class ImgioLib {
public:
    // Loads folder/Imgio.dl and binds its functions. A missing library or
    // function is named in the "Debug" box; every operation then returns 0.
    ImgioLib(const std::string& folder, Image* image, Image* alpha);
    ImgioLib(const ImgioLib&) = delete;
    ImgioLib& operator=(const ImgioLib&) = delete;

    void SetCallback(ImgioProgress callback) { callback_ = callback; }
    // The library's type test: above 0 when it handles a file of that name.
    int GetType(const char* path);
    // Clears and fills width, height and bits of request's image descriptor: 1 on success.
    int GetInfo(const char* path, ImgioRequest* request);
    // Reads the file into the image (and the alpha plane into the alpha image);
    // expand != 0 makes palette pictures 24-bit. 1 on success; on a failure
    // after the image was re-created, both images are left empty.
    int Read(const char* path, int expand);
    // Writes the image (and alpha plane) to path; colours 0 keeps the image's
    // depth, option is the JPEG quality. colours 1..256 writes an 8-bit
    // picture of at most that many colours with its palette (Quantize); below
    // 256 the per-index alpha table marks index 255 transparent (and 254 half
    // transparent for exactly 254). 1 on success, else 0 after "error".
    int Write(const char* path, int colours, int option);
    // Reduces the image into the 8-bit work picture with n colours (the
    // colour quantiser, channel mask 253). With an alpha image and n below
    // 256, fully transparent pixels take index 255 (coloured as the first of
    // them) and, for n below 255, other not opaque black pixels index 254
    // (black). 1 when done; 0 for an image the quantiser cannot take.
    int Quantize(int colours);
    // The 8-bit picture of the last Quantize.
    const Image& WorkImage() const { return work_; }

private:
    bool Bound() const { return type_ && info_ && read_ && write_; }
    void ClearTargets();

    canvora::platform::LoadedModule module_;
    Image* image_;
    Image* alpha_;
    Image work_{VMEM_SECTION};
    ImgioProgress callback_ = nullptr;
    ImgioTypeFunction type_ = nullptr;
    ImgioInfoFunction info_ = nullptr;
    ImgioReadFunction read_ = nullptr;
    ImgioWriteFunction write_ = nullptr;
};

// One operation each with a fresh ImgioLib on folder's Imgio.dl; a failed
// allocation returns 0.
int ImgioGetType(const std::string& folder, const char* path);
// 1 on success; the three values are cleared first and written back in every case.
int ImgioGetInfo(const std::string& folder, const char* path, int* width, int* height,
                 int* bitsPerPixel);
int ImgioReadImage(const std::string& folder, const char* path, Image* image, Image* alpha,
                   ImgioProgress progress, int expand);
int ImgioWriteImage(const std::string& folder, const char* path, Image* image, Image* alpha,
                    ImgioProgress progress, int colours, int option);

}  // namespace canvora::imgio
