#include "launcher/core/recent_files.h"

#include <algorithm>

namespace canvora::launcher {

void RecentFileList::Load(const std::array<std::string, kRecentFiles>& stored) {
    entries_.clear();
    for (const std::string& path : stored)
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(path);
}

std::array<std::string, kRecentFiles> RecentFileList::Stored() const {
    std::array<std::string, kRecentFiles> out{};
    std::copy_n(entries_.begin(), std::min<std::size_t>(entries_.size(), kRecentFiles), out.begin());
    return out;
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    Remove(path);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > kRecentFiles) entries_.resize(kRecentFiles);
}

void RecentFileList::Remove(const std::string& path) { std::erase(entries_, path); }

namespace {

// The path cut in its middle to at most maxChars: the leading folders that
// fit, "...", and the trailing folders with the file name.
std::string Shortened(const std::string& path, std::size_t maxChars) {
    if (path.size() <= maxChars) return path;
    const std::size_t nameStart = path.find_last_of('/');
    if (nameStart == std::string::npos || nameStart == 0) return path;
    const std::string tail = path.substr(nameStart);  // "/name"
    const std::size_t firstFolderEnd = path.find('/', 1);
    const std::string head = path.substr(0, std::min(firstFolderEnd, nameStart));  // "/home"
    std::string best = head + "/..." + tail;
    // Walk back from the file name while the text still fits.
    std::size_t cut = nameStart;
    while (cut > head.size()) {
        const std::size_t previous = path.find_last_of('/', cut - 1);
        if (previous == std::string::npos || previous <= head.size()) break;
        const std::string candidate = head + "/..." + path.substr(previous);
        if (candidate.size() > maxChars) break;
        best = candidate;
        cut = previous;
    }
    return best;
}

}  // namespace

std::string RecentFileMenuText(int index, const std::string& path, std::size_t maxChars) {
    // The tenth entry's key is its 0, as "1&0".
    std::string text = index == 9 ? std::string("1&0 ") : "&" + std::to_string(index + 1) + " ";
    for (char c : Shortened(path, maxChars)) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

}  // namespace canvora::launcher
