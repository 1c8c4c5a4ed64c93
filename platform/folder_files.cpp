/*
 * Makes one flat pass over the folder; when opening it fails, the iterator starts at its end and
 * no names come out.
 */
#include "platform/folder_files.h"

#include <filesystem>
#include <system_error>

namespace canvora::platform {

std::vector<std::string> RegularFileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code kindError;
        // An entry whose kind cannot be told, such as a dangling link, is left out.
        if (entry.is_regular_file(kindError)) names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace canvora::platform
