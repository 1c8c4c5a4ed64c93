/*
 * Works out where a data file lives and, on request, creates it with the folders above it. Init
 * must run first: it fills the names from the information file, and the relative path joined from
 * them decides everything after. While that path is empty, each location collapses to the program
 * folder and nothing is logged. GetFilePath builds on the other lookups, so the path it returns
 * and the folders it makes come from the same root.
 */
#include "support/settings/data_folder.h"

#include "platform/plain_files.h"
#include "platform/program_folder.h"
#include "platform/user_folders.h"
#include "support/settings/ini_file.h"

namespace canvora::support {

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= 255 &&
           name.find_first_of(std::string("/\\\0\r\n", 5)) == std::string::npos;
}

void DataFolder::Init(const std::string& programFolder, const std::string& informationFile) {
    programFolder_ = programFolder;
    // Cleared before the early returns, so a second Init that finds no usable file keeps no names
    // from the first.
    company_.clear();
    product_.clear();
    version_.clear();
    relativePath_.clear();
    logName_.clear();
    const std::string path = platform::JoinPath(programFolder, informationFile);
    if (!platform::PathExists(path)) return;

    IniFile information(path);
    std::string names[3] = {information.GetString("FOLDER", "Company"), information.GetString("FOLDER", "Product"),
                            information.GetString("FOLDER", "Version")};
    std::string logName = information.GetString("LOG", "Name", kDefaultLogName);
    // A name that is not one plain folder name could lead the data folder,
    // and with it Datasweep, anywhere: the file then names nothing.
    for (const std::string& name : names)
        if (!name.empty() && !IsPlainName(name)) return;
    if (!logName.empty() && !IsPlainName(logName)) return;

    // The members are set only after all four names have passed, so one bad name leaves none of
    // them in force.
    company_ = names[0];
    product_ = names[1];
    version_ = names[2];
    logName_ = logName;
    // Only named levels join, so the path never starts with a separator.
    for (const std::string& name : names) {
        if (name.empty()) continue;
        if (!relativePath_.empty()) relativePath_ += '/';
        relativePath_ += name;
    }
}

int DataFolder::EffectiveLocation(int location) const {
    if (relativePath_.empty()) return kProgramLocation;
    // Negative numbers and those above 3 give -1, which RootFolder turns into an empty string and
    // GetFilePath into a refusal.
    return location >= kProgramLocation && location <= kCommonLocation ? location : -1;
}

std::string DataFolder::RootFolder(int location) const {
    std::string root;
    switch (EffectiveLocation(location)) {
        case kProgramLocation: return programFolder_;
        case kRoamingLocation: root = platform::RoamingDataFolder(); break;
        case kLocalLocation: root = platform::LocalDataFolder(); break;
        case kCommonLocation: root = platform::CommonDataFolder(); break;
        default: return {};
    }
    return root.empty() ? programFolder_ : root;
}

std::string DataFolder::BaseFolder(int location) const {
    const std::string root = RootFolder(location);
    if (root.empty() || relativePath_.empty()) return root;
    return platform::JoinPath(root, relativePath_);
}

std::vector<std::string> DataFolder::LevelFolders(int location) const {
    std::vector<std::string> levels;
    std::string folder = RootFolder(location);
    if (folder.empty()) return levels;
    for (const std::string* name : {&company_, &product_, &version_}) {
        if (name->empty()) continue;
        // Each pass extends the previous folder, so "A", an empty product and "2" give root/A and
        // root/A/2.
        folder = platform::JoinPath(folder, *name);
        levels.push_back(folder);
    }
    return levels;
}

int DataFolder::GetFilePath(const std::string& name, std::string& path, int location, bool create,
                            bool log) const {
    // A refused name or location leaves the path empty, but a failed creation further down leaves
    // it filled in, so callers must go by the return value.
    path.clear();
    const int effective = EffectiveLocation(location);
    if (effective < 0 || !IsPlainName(name)) return 0;
    const std::string base = BaseFolder(effective);
    path = platform::JoinPath(base, name);
    // A line break would split the path's log line in two.
    if (path.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) return 0;
    if (!create || platform::PathExists(path)) return 1;

    std::string lines;
    if (!relativePath_.empty()) {
        const std::string root = RootFolder(effective);
        // Made separately from the levels below, so that it adds no log line.
        if (effective == kRoamingLocation || effective == kLocalLocation) platform::MakeFolderTree(root);
        for (const std::string& level : LevelFolders(effective))
            if (platform::MakeFolder(level) == platform::MadeResult::Made) lines += "Made Dir: " + level + "\r\n";
    }
    // Failures to make a level are not checked above, because they show up here as a file that
    // cannot be created.
    const platform::MadeResult file = platform::CreateEmptyFile(path);
    if (file == platform::MadeResult::Made) lines += "File Copy: " + path + "\r\n";
    // Written last because the log lies in the base folder, which may not have existed before the
    // loop.
    if (log && !logName_.empty() && !relativePath_.empty() && !lines.empty())
        platform::AppendToFile(platform::JoinPath(base, logName_), lines);
    // Something else may have created the file since the PathExists test. That counts as success,
    // but it is not logged as made here.
    if (file == platform::MadeResult::Existed) return 1;
    return file == platform::MadeResult::Made ? 1 : 0;
}

}  // namespace canvora::support
