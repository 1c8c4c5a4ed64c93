// A program folder of a test's own for paintings: the libraries of the
// build's program folder (Base.dl, Imgio.dl, Act.dl, the ground tile)
// linked in, a datasweep.inf naming the data folder, and the painters the
// test gives it as .kai files with the test modules linked under their
// names. Needs CANVORA_PROGRAM_DIR and CANVORA_PAINTING_MODULES_DIR.
#pragma once

#include <filesystem>
#include <string>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "imgio/imgio_lib.h"
#include "platform/testing/temp_folder.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::launcher::testing {

struct PainterFile {
    int id = 1;
    std::string name;
    std::string caption = "Test painting";
    std::string description = "Inverts the picture/then warms its red";
    int year = 1995;
    int canvas = 0;
};

class PaintingProgramFolder {
public:
    PaintingProgramFolder() {
        for (const char* file : {"Base.dl", "Imgio.dl", "Act.dl", "Ground.bmp"})
            std::filesystem::create_symlink(std::string(CANVORA_PROGRAM_DIR) + "/" + file, folder_ / file);
        support::testing::WriteFileText(folder_ / "datasweep.inf",
                                        "[FOLDER]\nCompany=Canvora\nProduct=Atelier\nVersion=5\n");
    }

    const std::string& Path() const { return folder_.Path(); }
    std::string operator/(const std::string& name) const { return folder_ / name; }

    // <name>.kai, its sample (<name>Sample.png, a pattern picture) and, for
    // each module file given (TestPainter.ka2, ShortKey.ka2 ...), that test
    // module linked as <name>.ka<skill> after the file's own extension.
    void AddPainter(const PainterFile& painter, std::initializer_list<const char*> modules = {}) {
        const std::string sample = painter.name + "Sample.png";
        support::testing::WriteFileText(
            folder_ / (painter.name + ".kai"),
            "[AGENT]\nID=" + std::to_string(painter.id) + "\nNAME=" + painter.name + "\nSAMPLE=" + sample +
                "\nCAPTION=" + painter.caption + "\nDESCRIPTION=" + painter.description +
                "\nYEAR=" + std::to_string(painter.year) + "\nTYPE=Exp\nCANVAS=" + std::to_string(painter.canvas) +
                "\n");
        Image picture;
        imaging::testing::MakePatternPicture(picture, 60, 40, 24);
        const std::string samplePath = folder_ / sample;
        imgio::ImgioWriteImage(CANVORA_PROGRAM_DIR, samplePath.c_str(), &picture, nullptr, nullptr, 0, 95);
        for (const char* module : modules) {
            const std::string extension = std::filesystem::path(module).extension().string();
            LinkModule(module, painter.name + extension);
        }
    }

    // A file of the test modules' folder linked as name.
    void LinkModule(const std::string& file, const std::string& name) {
        std::filesystem::create_symlink(std::string(CANVORA_PAINTING_MODULES_DIR) + "/" + file, folder_ / name);
    }

    // The usual painters: TestPainter (ID 1, both generations and the
    // fixture portrait), ShortKey (2, an identification text a byte short),
    // NoKey (3, none), Absent (4, no module), and the stand-in Main.dll.
    void AddUsualPainters() {
        AddPainter({1, "TestPainter"}, {"TestPainter.ka2", "TestPainter.ka1"});
        LinkModule("TestPainter.act", "TestPainter.act");
        AddPainter({2, "ShortKey"}, {"ShortKey.ka2"});
        AddPainter({3, "NoKey"}, {"NoKey.ka2"});
        AddPainter({4, "Absent"});
        LinkModule("Main.dll", "Main.dll");
    }

private:
    platform::testing::TempFolder folder_{"canvora-program"};
};

}  // namespace canvora::launcher::testing
