// Reading the registry from the program folder: the *.kai files and the
// skills kept in Main.ini.
#include <cctype>
#include <string>

#include "platform/folder_files.h"
#include "platform/plain_files.h"
#include "platform/program_folder.h"
#include "support/settings/ini_file.h"
#include "support/settings/painter_registry.h"

namespace canvora::support {

namespace {
constexpr char kSection[] = "AGENT";

// A name ending in ".kai" in any case; a name that only starts with a dot
// (".kai" itself) has no extension.
bool IsDescriptionFile(const std::string& name) {
    // Only the part from the last dot counts: "oil.v2.KAI" has it at position 6 and yields ".KAI",
    // lowered to ".kai", while "oil.kai.bak" yields ".bak" and is passed over.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string extension = name.substr(dot);
    // tolower takes an unsigned char value; a negative char passed straight in would be undefined
    // behaviour.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".kai";
}
}  // namespace

PainterDescription ReadPainterDescription(const IniFile& file) {
    // d is never changed and serves as the source of each fallback, so the defaults stand in the
    // struct alone.
    const PainterDescription d;
    PainterDescription out;
    out.id = file.GetInt(kSection, "ID", d.id);
    out.name = file.GetString(kSection, "NAME", d.name);
    out.sample = file.GetString(kSection, "SAMPLE", d.sample);
    out.caption = file.GetString(kSection, "CAPTION", d.caption);
    out.description = file.GetString(kSection, "DESCRIPTION", d.description);
    out.year = file.GetInt(kSection, "YEAR", d.year);
    out.type = file.GetString(kSection, "TYPE", d.type);
    out.canvas = file.GetInt(kSection, "CANVAS", d.canvas);
    return out;
}

PainterRegistry ScanPainters(const std::string& programFolder, const std::string& mainIniPath) {
    std::vector<std::pair<std::string, PainterDescription>> files;
    for (const std::string& name : platform::RegularFileNamesIn(programFolder)) {
        if (!IsDescriptionFile(name)) continue;
        const IniFile file(platform::JoinPath(programFolder, name));
        // The file name goes along because Build sorts by it and quotes it in its debug lines.
        files.push_back({name, ReadPainterDescription(file)});
    }
    PainterRegistry registry;
    // Build comes first: ReadModules works on the painters and module paths it makes.
    registry.Build(programFolder, std::move(files));
    const IniFile mainIni(mainIniPath);
    // A painter named Oil takes its skill from [Oil] Skill. Both callbacks run inside this call,
    // so capturing the local mainIni by reference is sound.
    registry.ReadModules([](const std::string& path) { return platform::PathExists(path); },
                         [&](const std::string& name) { return mainIni.GetInt(name, "Skill", kDefaultSkill); });
    return registry;
}

}  // namespace canvora::support
