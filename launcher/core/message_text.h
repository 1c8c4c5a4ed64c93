// Filling a table text's conversions with typed values, all in one pass: a
// value is copied as it stands and never read as a format, so a file name
// holding "%s" or "%2" shows as it is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "launcher/core/launch_strings.h"

namespace canvora::launcher {

// One value for a conversion: a number or a text.
class TextArg {
public:
    TextArg(int value) : number_(value), isNumber_(true) {}
    TextArg(std::int64_t value) : number_(value), isNumber_(true) {}
    TextArg(std::string_view text) : text_(text) {}
    TextArg(const std::string& text) : text_(text) {}
    TextArg(const char* text) : text_(text ? text : "") {}

    // %d of a text shows the text; %s of a number shows its digits.
    std::string AsText() const { return isNumber_ ? std::to_string(number_) : std::string(text_); }

private:
    std::int64_t number_ = 0;
    std::string_view text_;
    bool isNumber_ = false;
};

// format with its conversions %d, %i, %u and %s replaced by the values in
// order and %% by one '%'. A conversion without a value becomes empty;
// values left over are dropped; anything else after '%' stays as written.
std::string FormatText(std::string_view format, std::initializer_list<TextArg> args);

// The table text of id, formatted.
inline std::string StringText(int id, std::initializer_list<TextArg> args = {}) {
    return FormatText(LaunchString(id), args);
}

}  // namespace canvora::launcher
