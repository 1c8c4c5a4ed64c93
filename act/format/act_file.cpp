#include "act/format/act_file.h"

#include <cstdint>
#include <span>

#include "act/format/act_fault.h"
#include "act/format/act_picture.h"

namespace canvora::act {

platform::ReadResult ReadActFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::string head;
    const platform::ReadResult read = platform::ReadFileStart(path, kActHeaderBytes, head);
    if (read != platform::ReadResult::Ok) return read;
    std::uint64_t body = 0;
    if (head.size() == kActHeaderBytes) {
        try {
            body = DecodeActHeader(std::span(reinterpret_cast<const std::uint8_t*>(head.data()), head.size())).bodySize;
        } catch (const ActFormatError&) {
            // Only the header is handed on; the read refuses it with its fault.
        }
    }
    return platform::ReadFileStart(path, kActHeaderBytes + body, bytes);
}

}  // namespace canvora::act
