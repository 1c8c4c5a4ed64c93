/*
 * Builds a message in one left-to-right scan of the format, appending literal characters and
 * argument texts to a separate string, so inserted text is not scanned again.
 */
#include "launcher/core/message_text.h"

namespace canvora::launcher {

std::string FormatText(std::string_view format, std::initializer_list<TextArg> args) {
    std::string out;
    out.reserve(format.size());
    const TextArg* next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A '%' as the last character has no kind after it to read, so it is copied.
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char kind = format[i + 1];
        if (kind == '%') {
            out += '%';
            ++i;
        } else if (kind == 'd' || kind == 'i' || kind == 'u' || kind == 's') {
            if (next != args.end()) out += (next++)->AsText();
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace canvora::launcher
