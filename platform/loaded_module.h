// A shared library loaded by absolute path (dlopen RTLD_NOW | RTLD_LOCAL) and
// unloaded when the object goes. Failures are reported, never fatal.
#pragma once

#include <span>
#include <string>

namespace canvora::platform {

class LoadedModule {
public:
    LoadedModule() = default;
    explicit LoadedModule(const std::string& path) { Open(path); }
    ~LoadedModule() { Close(); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    LoadedModule(LoadedModule&& other) noexcept;
    LoadedModule& operator=(LoadedModule&& other) noexcept;

    // Loads the library; false (with Error() set) when it cannot be loaded.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    // Address of an exported name, or null (with Error() set).
    void* Symbol(const char* name);
    template <typename F>
    F Function(const char* name) {
        return reinterpret_cast<F>(Symbol(name));
    }
    // The module's embedded resource (type, name); empty when it has none.
    std::span<const unsigned char> Resource(const char* type, const char* name);
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

private:
    void* handle_ = nullptr;
    std::string path_;
    std::string error_;
};

// Whether the library at path is loaded in this process now (dlopen's
// RTLD_NOLOAD): how a test sees that a module was unloaded.
bool IsModuleLoaded(const std::string& path);

}  // namespace canvora::platform
