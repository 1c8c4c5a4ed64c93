// A program folder whose datasweep.inf names Canvora/Atelier/5, with its data
// folder read, under a temporary home: the setting of the data-file tests.
#pragma once

#include <string>

#include "support/settings/data_folder.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::launcher::testing {

struct ProgramDataFolder {
    ProgramDataFolder() {
        support::testing::WriteFileText(program / "datasweep.inf",
                                        "[FOLDER]\nCompany=Canvora\nProduct=Atelier\nVersion=5\n");
        data.Init(program.Path(), "datasweep.inf");
    }
    // Where the data folder's files go.
    std::string DataPath(const std::string& name) const { return home.DataHome() + "/Canvora/Atelier/5/" + name; }

    support::testing::TempHome home;
    support::testing::TempFolder program;
    support::DataFolder data;
};

}  // namespace canvora::launcher::testing
