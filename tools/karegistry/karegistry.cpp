// karegistry: prints the painter registry of a program folder as KaLaunch
// builds it at start-up: the *.kai files placed by ID, with each painter's
// modules and skill.
//   karegistry [PROGRAM_FOLDER] [--main-ini PATH]
// Without a folder, the folder of this program; without --main-ini every
// skill is the default 2. Exits 0, or 1 for bad arguments.
#include <cstdio>
#include <string>

#include "platform/program_folder.h"
#include "support/debug_message.h"
#include "support/settings/painter_registry.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: karegistry [PROGRAM_FOLDER] [--main-ini PATH]\n");
    return 1;
}

const char* Modules(int presence) {
    using canvora::support::kSkill1Module;
    using canvora::support::kSkill2Module;
    switch (presence & (kSkill1Module | kSkill2Module)) {
        case kSkill1Module: return "ka1";
        case kSkill2Module: return "ka2";
        case kSkill1Module | kSkill2Module: return "ka1+ka2";
        default: return "-";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::string mainIni;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--main-ini" && i + 1 < argc) {
            mainIni = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
            folder = arg;
        } else {
            return Usage();
        }
    }
    if (folder.empty()) folder = canvora::platform::ProgramFolder();
    // Refused files are reported on the error stream, not in a box.
    canvora::support::SetDebugMessages(true);
    const canvora::support::PainterRegistry registry = canvora::support::ScanPainters(folder, mainIni);
    std::printf("%d painters in %s\n", registry.Count(), folder.c_str());
    std::printf("%-5s %-4s %-8s %-8s %-5s %-6s %-5s %-22s %s\n", "index", "ID", "name", "modules", "skill", "canvas",
                "year", "type", "caption");
    for (int i = 0; i < registry.Count(); ++i) {
        const canvora::support::Painter& p = registry[i];
        std::printf("%-5d %-4d %-8s %-8s %-5d %-6d %-5d %-22s %s\n", i, p.id, p.name.c_str(), Modules(p.presence),
                    p.skill, p.canvas, p.year, p.type.c_str(), p.caption.c_str());
    }
    return 0;
}
