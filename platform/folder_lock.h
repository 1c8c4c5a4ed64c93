// An exclusive advisory lock on a folder for as long as the object lives, so
// that programs updating files of one folder (KaLaunch and main both write
// Main.ini) read, change and replace a file in turn and lose no update. It
// locks the folder itself: no lock file is left behind.
#pragma once

#include <string>

namespace canvora::platform {

class FolderLock {
public:
    // Waits for the lock; a folder that cannot be opened gives no lock.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace canvora::platform
