/*
 * Works on names relative to an open root descriptor. Each public call goes through OpenParent,
 * which checks the path and walks down to the folder holding its last part; the call then probes,
 * reads or removes that part relative to the descriptor it got, and closes it. System errors and
 * file kinds both end up as a TreeResult. The object itself changes only in its constructor, so
 * calls share nothing but the root descriptor.
 */
#include "platform/nofollow_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/descriptor_read.h"

namespace canvora::platform {
namespace {

std::vector<std::string> PartsOf(const std::string& relative) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= keeps an empty last part: "a/" gives "a" and "", and an empty string gives one empty
    // part. OpenParent can thus refuse both, and the list is never empty.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        parts.push_back(relative.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

TreeResult FromErrno(int error) {
    switch (error) {
        case ENOENT: return TreeResult::Missing;
        case ELOOP: return TreeResult::Link;
        case ENOTDIR: return TreeResult::WrongKind;
        // Systems may report a folder that still holds something with either code.
        case ENOTEMPTY:
        case EEXIST: return TreeResult::NotEmpty;
        default: return TreeResult::Failed;
    }
}

// What lstat says of a name in an open folder, as a result.
TreeResult KindAt(int folder, const std::string& name, bool wantFolder) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return FromErrno(errno);
    if (S_ISLNK(info.st_mode)) return TreeResult::Link;
    const bool fits = wantFolder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    return fits ? TreeResult::Done : TreeResult::WrongKind;
}

}  // namespace

NoFollowTree::NoFollowTree(const std::string& root) {
    fd_ = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        // Told apart here because later calls on a root that did not open all return Failed.
        missing_ = errno == ENOENT;
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        ::close(fd_);
        // A root whose owner cannot be read counts as not open.
        fd_ = -1;
        return;
    }
    owner_ = info.st_uid;
}

NoFollowTree::~NoFollowTree() {
    if (fd_ >= 0) ::close(fd_);
}

int NoFollowTree::OpenParent(const std::string& relative, std::string& last, TreeResult& result) const {
    // Stands for a closed root, a refused part or a failed dup; the walk below sets a closer
    // reason.
    result = TreeResult::Failed;
    if (fd_ < 0) return -1;
    const std::vector<std::string> parts = PartsOf(relative);
    // Checked before anything is opened: O_NOFOLLOW does not stop "..", which would climb out of
    // the root.
    for (const std::string& part : parts)
        if (part.empty() || part == "." || part == "..") return -1;
    // The walk closes each level once the next is open, so it starts on a duplicate and fd_
    // survives for later calls. For "a/b/c" it opens a, then b, and returns b's descriptor with
    // last set to "c"; for "c" alone it returns the duplicate.
    int folder = ::dup(fd_);
    if (folder < 0) return -1;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(folder, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // A link opened with O_NOFOLLOW | O_DIRECTORY may report ELOOP or ENOTDIR.
            const int error = errno;
            // The saved error is used because the fstatat inside KindAt may overwrite errno.
            result = KindAt(folder, parts[i], true) == TreeResult::Link ? TreeResult::Link : FromErrno(error);
            ::close(folder);
            return -1;
        }
        ::close(folder);
        folder = next;
    }
    last = parts.back();
    result = TreeResult::Done;
    return folder;
}

TreeResult NoFollowTree::Probe(const std::string& relative, bool folder) const {
    std::string last;
    TreeResult result;
    const int parent = OpenParent(relative, last, result);
    if (parent < 0) return result;
    result = KindAt(parent, last, folder);
    ::close(parent);
    return result;
}

TreeResult NoFollowTree::ProbeFile(const std::string& relative) const { return Probe(relative, false); }
TreeResult NoFollowTree::ProbeFolder(const std::string& relative) const { return Probe(relative, true); }

TreeResult NoFollowTree::ReadFile(const std::string& relative, std::uint64_t maxBytes, std::string& out,
                                  std::uint32_t& owner) const {
    out.clear();
    std::string last;
    TreeResult result;
    const int parent = OpenParent(relative, last, result);
    if (parent < 0) return result;
    // O_NONBLOCK keeps a fifo without a writer from blocking the open, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. The kind is judged afterwards on the open
    // descriptor, so a swap of the name cannot change what was checked.
    const int fd = ::openat(parent, last.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Saved before close, which may set errno itself.
    const int error = errno;
    ::close(parent);
    if (fd < 0) return FromErrno(error);
    const DescriptorRead read = ReadRegularDescriptor(fd, maxBytes, out, &owner);
    ::close(fd);
    switch (read) {
        case DescriptorRead::Ok: return TreeResult::Done;
        case DescriptorRead::NotRegular: return TreeResult::WrongKind;
        case DescriptorRead::TooLarge: return TreeResult::TooLarge;
        default: return TreeResult::Failed;
    }
}

TreeResult NoFollowTree::RemoveFile(const std::string& relative) const { return Remove(relative, false); }
TreeResult NoFollowTree::RemoveFolder(const std::string& relative) const { return Remove(relative, true); }

TreeResult NoFollowTree::Remove(const std::string& relative, bool folder) const {
    std::string last;
    TreeResult result;
    const int parent = OpenParent(relative, last, result);
    if (parent < 0) return result;
    // Anything but the kind asked for skips the removal, and this result goes back to the caller.
    result = KindAt(parent, last, folder);
    // unlinkat never follows the last part, so a file or folder swapped for a
    // link after the check costs only the link (and rmdir refuses a link).
    if (result == TreeResult::Done && ::unlinkat(parent, last.c_str(), folder ? AT_REMOVEDIR : 0) != 0)
        result = FromErrno(errno);
    ::close(parent);
    return result;
}

}  // namespace canvora::platform
