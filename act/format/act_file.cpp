#include "act/format/act_file.h"

#include <cstdint>
#include <span>

#include "act/format/act_fault.h"
#include "act/format/act_picture.h"

namespace canvora::act {

platform::ReadResult ReadActFileBytes(const std::string& path, std::string& bytes) {
    return platform::ReadFileHeadAndMore(path, kActHeaderBytes, [](const std::string& head) -> std::uint64_t {
        try {
            return DecodeActHeader(std::span(reinterpret_cast<const std::uint8_t*>(head.data()), head.size())).bodySize;
        } catch (const ActFormatError&) {
            return 0;  // only the header is handed on; the read refuses it with its fault
        }
    }, bytes);
}

}  // namespace canvora::act
