// The text form of ACT pictures: what actc compiles and actdump prints. Its
// grammar is described at the top of tools/actc/actc.cpp. Writing a picture
// and reading the text back gives the same picture, byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "act/format/act_picture.h"

namespace canvora::act {

// Reads the text; nullopt with error set to "line N: what" when it cannot.
// The header's record count and body size are left for EncodeActPicture.
std::optional<ActPicture> ReadActText(std::string_view text, std::string& error);

// Prints a decoded picture.
std::string WriteActText(const ActPicture& picture);

}  // namespace canvora::act
