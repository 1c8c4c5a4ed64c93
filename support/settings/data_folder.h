// The per-user data folder of KaLaunch, main and Datasweep. Its name comes
// from the information file beside the program ([FOLDER] Company, Product,
// Version; [LOG] Name). Every folder level and file that GetFilePath creates
// there is appended to the folder's log ("Made Dir: <path>\r\n", outermost
// level first, then "File Copy: <path>\r\n"), so that Datasweep can later
// remove exactly what was created. Existing folders and files are never
// logged, so a second start adds nothing.
#pragma once

#include <string>
#include <vector>

namespace canvora::support {

// Where a data file lives. Without a data folder name every location is the
// program folder.
enum DataLocation : int {
    kProgramLocation = 0,  // the program folder
    kRoamingLocation = 1,  // $XDG_CONFIG_HOME
    kLocalLocation = 2,    // $XDG_DATA_HOME: the settings and caches of KaLaunch and main
    kCommonLocation = 3,   // the folder common to all users (never written by a normal user)
};

class DataFolder {
public:
    static constexpr const char* kInformationFile = "datasweep.inf";
    static constexpr const char* kDefaultLogName = "Datasweep.log";

    // Reads the information file in programFolder. A missing file, or one
    // whose names are not single plain folder names ("", ".", ".." or a '/',
    // '\' or line break in them), names nothing: every file then goes to the
    // program folder and nothing is logged.
    void Init(const std::string& programFolder, const std::string& informationFile);

    // path = <base folder of location>/<name>. Without create: 1 with the
    // path only. With create: the missing folder levels (outermost first) and
    // an empty file are made, and with log each one made is appended to the
    // log; 1 when the file exists or was made now, 0 when it cannot be made
    // (a location above 3 while a folder is named, or a name that is not a
    // single plain file name, also gives 0). A desktop folder that is missing
    // is made first and never logged: it is not ours to remove.
    int GetFilePath(const std::string& name, std::string& path, int location, bool create, bool log) const;

    // The base folder of location: its desktop folder (the program folder
    // when the desktop cannot name one) joined with the relative path; empty
    // for a location above 3 while a folder is named.
    std::string BaseFolder(int location) const;
    // The folder levels GetFilePath may make under location, outermost first
    // (none without a folder name).
    std::vector<std::string> LevelFolders(int location) const;
    // The desktop folder of location, before the relative path is joined.
    std::string RootFolder(int location) const;

    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& Company() const { return company_; }
    const std::string& Product() const { return product_; }
    const std::string& Version() const { return version_; }
    // Company, Product and Version (the ones named) joined with '/'.
    const std::string& RelativePath() const { return relativePath_; }
    const std::string& LogName() const { return logName_; }

private:
    int EffectiveLocation(int location) const;

    std::string programFolder_;
    std::string company_;
    std::string product_;
    std::string version_;
    std::string relativePath_;
    std::string logName_;
};

// Whether name is one plain file or folder name: not empty, not "." or "..",
// at most 255 bytes, without '/', '\', NUL, CR or LF.
bool IsPlainName(const std::string& name);

}  // namespace canvora::support
