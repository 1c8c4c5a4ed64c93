// Small file and folder operations for settings and data-folder files, each
// with a result that says what happened, never an exception.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace canvora::platform {

enum class MadeResult { Made, Existed, Failed };
enum class ReadResult { Ok, Missing, Unreadable, TooLarge };

// Whether something exists at path (links followed); a folder counts.
bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
// Whether a regular file is at path (links followed).
bool IsRegularFile(const std::string& path);

// One folder level: Made when this call made it, Existed when a folder is
// there already, Failed otherwise (a file in its place, no parent, no right).
MadeResult MakeFolder(const std::string& path);
// Every missing level of path, private to the user (0700), as the desktop's
// own folders are made; true when path is a folder afterwards.
bool MakeFolderTree(const std::string& path);

// An empty regular file, made only when nothing is at path (never through a
// symbolic link at path): Made, Existed, or Failed.
MadeResult CreateEmptyFile(const std::string& path);

// Appends text in one write to the regular file at path, creating it when
// missing; a symbolic link at path is refused. True when all of it was written.
bool AppendToFile(const std::string& path, const std::string& text);

// The whole regular file at path into out, refused (TooLarge) beyond maxBytes.
// A fifo or device is Unreadable, never waited on.
ReadResult ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& out);
// The first maxBytes of the regular file at path (all of it when shorter);
// bytes beyond them are never read. A fifo or device is Unreadable.
ReadResult ReadFileStart(const std::string& path, std::uint64_t maxBytes, std::string& out);
// The first headBytes of the regular file at path, then as many bytes more
// as more(head) names (fewer where the file ends), from one opening: a file
// whose header says how long it is. more is asked only of a whole head; an
// exception from it passes on, the file closed.
ReadResult ReadFileHeadAndMore(const std::string& path, std::uint64_t headBytes,
                               const std::function<std::uint64_t(const std::string& head)>& more, std::string& out);

}  // namespace canvora::platform
