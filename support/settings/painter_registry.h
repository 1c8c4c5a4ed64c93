// The painter catalogue KaLaunch and main both read: one description file
// (*.kai) per painter in the program folder, placed in ascending ID order.
// The painting launch, the painter menus, the dialogs and the batch address
// painters by their index in that order.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace canvora::support {

class IniFile;

inline constexpr int kMaxPainters = 32;
inline constexpr int kUnnumberedPainterId = 99;  // a file without an ID
inline constexpr int kDefaultSkill = 2;

// Module presence bits.
inline constexpr int kSkill1Module = 1;  // <name>.ka1 beside the program
inline constexpr int kSkill2Module = 2;  // <name>.ka2

// What one .kai file says ([AGENT] section), with the defaults of missing keys.
struct PainterDescription {
    int id = kUnnumberedPainterId;
    std::string name = "?";
    std::string sample = "?";
    std::string caption = "?";
    std::string description = "?";
    int year = 0;
    std::string type = "?";  // words from Water, Oil, Pastel, Print, Media, Real, Exp
    int canvas = 0;          // default material index
};

struct Painter {
    int id = kUnnumberedPainterId;
    int skill = kDefaultSkill;  // Main.ini [<name>] Skill
    int presence = 0;           // kSkill1Module | kSkill2Module
    std::string name;
    std::string moduleBasePath;  // program folder/<name>.ka; the launch appends the skill digit
    std::string samplePath;      // program folder/<sample>
    std::string caption;
    std::string description;
    int year = 0;
    std::string type;
    int canvas = 0;
};

// True for a plain file name (support::IsPlainName) without "..". A NAME or
// SAMPLE that is not one would build paths outside the program folder.
bool IsPlainFileName(const std::string& text);

class PainterRegistry {
public:
    // Places the descriptions read from files (file name, description): files
    // are taken in file-name order (byte order, so any listing order gives
    // one registry), a file whose NAME or SAMPLE is not a plain file name is
    // refused with one debug line, and the first 32 accepted are sorted by ID
    // (IDs of 100 and more come last rather than never). A file whose ID an
    // earlier file took is refused with one debug line; files without an ID
    // keep file-name order. Texts are cut to their fields' room on a
    // character boundary.
    void Build(const std::string& programFolder, std::vector<std::pair<std::string, PainterDescription>> files);
    // Presence bits from exists(module path) and the skills from skillOf(name);
    // a skill other than 1 or 2 becomes that of the module present (2 when
    // both or neither are).
    void ReadModules(const std::function<bool(const std::string& path)>& exists,
                     const std::function<int(const std::string& name)>& skillOf);
    // The skill of the painter at index, as a host's settings change it; a
    // skill other than 1 or 2 becomes that of the module present, as in
    // ReadModules.
    void SetSkill(int index, int skill);

    int Count() const { return static_cast<int>(painters_.size()); }
    const Painter& operator[](int index) const { return painters_.at(static_cast<std::size_t>(index)); }
    // An index the registry holds: index clamped to 0..Count() - 1, and 0
    // when there are no painters (never -1).
    int ClampIndex(int index) const;
    // The ID of each position, for the ID form of batch files.
    std::vector<int> Ids() const;

private:
    std::vector<Painter> painters_;
};

// The [AGENT] keys of one .kai file, with the defaults of missing ones.
PainterDescription ReadPainterDescription(const IniFile& file);

// The registry of a program folder: every *.kai file there (regular files,
// any case of the extension) and each painter's skill from Main.ini's
// section named after it (2 when the file, section or key is missing).
PainterRegistry ScanPainters(const std::string& programFolder, const std::string& mainIniPath);

}  // namespace canvora::support
