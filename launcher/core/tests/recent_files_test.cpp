// The recent-file list and its menu texts.
#include <gtest/gtest.h>

#include "launcher/core/recent_files.h"

namespace canvora::launcher {
namespace {

// Covers the list of recently opened files and the menu text made from each entry. Load drops
// empty and repeated paths, Add moves a known path to the front, and the list holds ten. Entries
// gives just the paths present, while Stored also has empty strings for the unused places.
TEST(RecentFiles, TheNewestComesFirstAndTheEleventhFallsOff) {
    RecentFileList list;
    list.Load({"/a.jpg", "", "/b.png", "/a.jpg"});
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/a.jpg", "/b.png"}));
    list.Add("/b.png");
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/b.png", "/a.jpg"}));
    // Twelve additions, /0 to /11, push out the two older paths as well as /0 and /1, which leaves
    // /11 first and /2 tenth.
    for (int i = 0; i < 12; ++i) list.Add("/" + std::to_string(i) + ".bmp");
    EXPECT_EQ(list.Entries().size(), 10u);
    EXPECT_EQ(list.Entries().front(), "/11.bmp");
    EXPECT_EQ(list.Stored()[9], "/2.bmp");
    list.Remove("/11.bmp");
    EXPECT_EQ(list.Stored()[0], "/10.bmp");
    EXPECT_EQ(list.Stored()[9], "");
}

TEST(RecentFiles, MenuTextsNumberShortenAndShowAmpersands) {
    EXPECT_EQ(RecentFileMenuText(0, "/home/ann/a&b.jpg"), "&1 /home/ann/a&&b.jpg");
    EXPECT_EQ(RecentFileMenuText(9, "/x.png"), "1&0 /x.png");
    // Folders in the middle give way to dots until the path fits. Keeping "Holiday 2019" as well
    // would take 40 characters, over the 35 allowed; without it the path takes 27.
    EXPECT_EQ(RecentFileMenuText(1, "/home/ann/Pictures/Holiday 2019/Beach/evening.jpg", 35),
              "&2 /home/.../Beach/evening.jpg");
    // A file name longer than the room stays whole.
    const std::string longName = "/" + std::string(80, 'n') + ".jpg";
    EXPECT_EQ(RecentFileMenuText(2, longName, 40), "&3 " + longName);
}

}  // namespace
}  // namespace canvora::launcher
