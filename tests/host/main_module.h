// A Main.dll loaded as KaLaunch or an editor loads it, with its exports.
#pragma once

#include <string>

#include "platform/loaded_module.h"
#include "records/ka_param.h"

namespace canvora::tests {

class MainModule {
public:
    explicit MainModule(const std::string& path) : module(path) {
        entry = module.Function<int (*)(KaParam*)>("Entry");
        script = module.Function<void (*)(const char*)>("CanvoraScriptDialog");
    }
    // The test build's dialog script (nothing in a build without one).
    void Script(const char* steps) {
        if (script) script(steps);
    }

    platform::LoadedModule module;
    int (*entry)(KaParam*) = nullptr;
    void (*script)(const char*) = nullptr;
};

}  // namespace canvora::tests
