// Where a path's file name has its extension. Only '/' parts folders, so a
// dot in a folder's name never starts an extension. (Batch settings keep
// their own cut: their paths may come from files that part with backslashes.)
#pragma once

#include <string_view>

namespace canvora::launcher {

// The index of the dot that starts the file name's extension, npos for a
// name without one.
inline std::size_t ExtensionDot(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos || dot < nameStart ? std::string_view::npos : dot;
}

}  // namespace canvora::launcher
