// libFuzzer target for one decoder (IMGIO_FUZZ_FORMAT): the header, then the
// pixels into real Image stores, as a host reads a file.
#include <cstddef>
#include <cstdint>

#include "imgio/file_bytes.h"
#include "imgio/image_codec.h"

using namespace canvora::imgio;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Smaller caps than the library's keep every run inside the fuzzer's memory limit.
    const ImgioLimits limits{4096, 64 << 20};
    const ImageCodec* codec = CodecFor(ImageFormat::IMGIO_FUZZ_FORMAT);
    MemoryBytes file({data, size});
    DecodedFrame frame;
    if (codec->decode(file, limits, frame, nullptr) != kImgioOk) return 0;
    Image image;
    Image alpha;
    if (!image.Create(frame.width, frame.height, frame.bitsPerPixel) || !alpha.Create(frame.width, frame.height, 8))
        return 0;
    ImgioImageDesc imageDesc = DescribeImage(image);
    ImgioImageDesc alphaDesc = DescribeImage(alpha);
    ImgioRequest request{};
    request.image = &imageDesc;
    request.alpha = &alphaDesc;
    ReadSink sink(request);
    codec->decode(file, limits, frame, &sink);
    return 0;
}
