// Every profile table the skill-2 engine's phases read (each declared beside
// its phase: phases/*_keys.h, strokes/*_keys.h): what a painter without a
// program of its own is checked against.
#pragma once

#include <span>

#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

std::span<const engine::SectionKeys* const> EngineTables();

}  // namespace canvora::engine2
