/*
 * Wraps one dlopen handle with a single owner: opening first drops the library held before, moving
 * hands the handle over, and closing gives up the reference. Symbol is the way to every address,
 * also for Resource, which asks the module's own lookup function. An address is good only while
 * the library stays loaded.
 */
#include "platform/loaded_module.h"

#include <dlfcn.h>

#include <utility>

#include "platform/resource_table.h"

namespace canvora::platform {

// The source's handle becomes null, so its destructor cannot unload the library now held here.
LoadedModule::LoadedModule(LoadedModule&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

LoadedModule& LoadedModule::operator=(LoadedModule&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool LoadedModule::Open(const std::string& path) {
    Close();
    path_ = path;
    error_.clear();
    // A name without a slash would make dlopen search the system's library folders.
    if (path.empty() || path.front() != '/') {
        error_ = "not an absolute path: " + path;
        return false;
    }
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : ("cannot load " + path);
        return false;
    }
    return true;
}

void LoadedModule::Close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

void* LoadedModule::Symbol(const char* name) {
    if (!handle_ || !name) return nullptr;
    // Clears an older error, so the dlerror below speaks of this lookup.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) {
        const char* why = dlerror();
        error_ = why ? why : (std::string(name) + " is not found");
    }
    return address;
}

std::span<const unsigned char> LoadedModule::Resource(const char* type, const char* name) {
    auto lookup = Function<ResourceLookup>(kResourceLookupName);
    return FindResourceWith(lookup, type, name);
}

bool IsModuleLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    // RTLD_NOLOAD still adds a reference when it finds the library; kept, it would hold the
    // library in memory.
    dlclose(handle);
    return true;
}

}  // namespace canvora::platform
