// libFuzzer target for the text form actc reads: any text either fails with
// a message or gives a picture that, when the reader accepts its bytes,
// prints and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "act/format/act_text.h"

using namespace canvora::act;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto picture = ReadActText({reinterpret_cast<const char*>(data), size}, error);
    if (!picture) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodeActPicture(*picture);
        DecodeActPicture(bytes);
    } catch (const std::length_error&) {
        return 0;
    } catch (const ActFormatError&) {
        return 0;  // actc refuses to write it
    }
    auto again = ReadActText(WriteActText(DecodeActPicture(bytes)), error);
    if (!again || EncodeActPicture(*again) != bytes) std::abort();
    return 0;
}
