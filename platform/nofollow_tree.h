// Files and folders below a root folder, reached without ever following a
// symbolic link below the root: each level is opened with O_NOFOLLOW from the
// one above it, and the last one is removed relative to its parent, so a link
// planted or swapped in along the way cannot lead anywhere else.
#pragma once

#include <cstdint>
#include <string>

namespace canvora::platform {

enum class TreeResult {
    Done,
    Missing,    // nothing at the path (or a level above it is missing)
    Link,       // a symbolic link at the path or on the way to it
    WrongKind,  // not a regular file (or not a folder) where one was asked for
    NotEmpty,   // a folder that still holds something
    TooLarge,   // a file beyond the size asked for
    Failed,     // anything else the system refused
};

class NoFollowTree {
public:
    // Opens root (links in root's own path are followed: it is the caller's
    // choice). IsOpen() tells whether that worked.
    explicit NoFollowTree(const std::string& root);
    ~NoFollowTree();
    NoFollowTree(const NoFollowTree&) = delete;
    NoFollowTree& operator=(const NoFollowTree&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Whether the root was missing when it was opened.
    bool RootMissing() const { return missing_; }
    // The owner of the root folder.
    std::uint32_t RootOwner() const { return owner_; }

    // relative: "a/b/c" below the root, no empty, "." or ".." part.
    // The whole regular file into out (never a fifo or device), with its owner.
    TreeResult ReadFile(const std::string& relative, std::uint64_t maxBytes, std::string& out,
                        std::uint32_t& owner) const;
    // What is at relative: Done for a regular file, WrongKind for anything
    // else but a link, Link, Missing.
    TreeResult ProbeFile(const std::string& relative) const;
    // Done for a folder; otherwise as ProbeFile.
    TreeResult ProbeFolder(const std::string& relative) const;
    // Unlinks the regular file at relative; anything else stays.
    TreeResult RemoveFile(const std::string& relative) const;
    // Removes the folder at relative when it is empty.
    TreeResult RemoveFolder(const std::string& relative) const;

private:
    // The folder holding relative's last part, opened level by level; its
    // descriptor (to be closed by the caller) or -1 with the reason in result.
    int OpenParent(const std::string& relative, std::string& last, TreeResult& result) const;
    TreeResult Probe(const std::string& relative, bool folder) const;
    TreeResult Remove(const std::string& relative, bool folder) const;

    int fd_ = -1;
    bool missing_ = false;
    std::uint32_t owner_ = 0;
};

}  // namespace canvora::platform
