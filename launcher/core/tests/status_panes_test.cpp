// The progress bar over the status bar's first pane and the view's panes.
#include <gtest/gtest.h>

#include "launcher/core/status_panes.h"

namespace canvora::launcher {
namespace {

// The expected right edge is the pane's left + width x percent / 100 - 2, and the other sides lie
// 2 pixels inside the pane. At 50 % of 200 pixels that is 100 - 2 = 98; at 3 % it is 6 - 2 = 4; at
// 1 % it is 0, left of the bar's start at 2, so no bar is expected.
TEST(StatusPanes, TheProgressBarGrowsWithThePercentage) {
    const LayoutRect pane{0, 0, 200, 20};
    struct Case {
        int percent;
        std::optional<LayoutRect> bar;
    };
    const Case cases[] = {
        {0, std::nullopt},
        {50, LayoutRect{2, 2, 98, 18}},
        {100, LayoutRect{2, 2, 198, 18}},
        {250, LayoutRect{2, 2, 198, 18}},  // above 100: a full bar
        {-5, std::nullopt},
        {1, std::nullopt},  // the right edge would lie left of the left one
        {3, LayoutRect{2, 2, 4, 18}},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressBarRect(pane, c.percent), c.bar) << c.percent;
    // A pane away from the origin shifts the bar with it: 100 + 100 - 2 = 198.
    EXPECT_EQ(ProgressBarRect({100, 5, 300, 25}, 50), (LayoutRect{102, 7, 198, 23}));
}

TEST(StatusPanes, TheViewPanesDescribeThePictureZoomAndSelection) {
    ViewStatus view;
    view.painterName = "Simmo";
    view.painterCaption = "Impasto oils";
    view.width = 1000;
    view.height = 500;
    view.full = true;
    view.zoomPercent = 39.99;
    view.selection = {0, 0, 1000, 500};
    // The zoom is truncated, not rounded, and a selection equal to the picture's bounds reads
    // "All".
    EXPECT_EQ(DescribeView(view), (StatusTexts{"Simmo  (Impasto oils)", "1000 x 500", "Full  39%", "All"}));
    view.full = false;
    view.selection = {10, 20, 110, 70};
    view.painterName.clear();
    // The caption is still set here, but without a name the first pane stays empty; Actual mode
    // shows no percentage. The selection's right and bottom are exclusive: 110 - 10 = 100.
    EXPECT_EQ(DescribeView(view), (StatusTexts{"", "1000 x 500", "Actual", "100 x 50 (10, 20)"}));
}

TEST(StatusPanes, TheHintAndTheBand) {
    EXPECT_EQ(ViewHint(false, 0), "Drag with Shift pressed to make selection.");
    EXPECT_EQ(ViewHint(true, 1),
              "Drag to scroll image. Drag with Shift pressed to make selection. Pasting. Right-click to confirm.");
    EXPECT_EQ(ViewHint(false, 2), "Drag with Shift pressed to make selection. Inserting text. Right-click to confirm.");
    // A band's corners are both inclusive, unlike a selection's: 19 - 10 + 1 = 10. Swapping them
    // must give the same text.
    EXPECT_EQ(BandText(10, 20, 19, 59), "10 x 40 (10, 20)");
    EXPECT_EQ(BandText(19, 59, 10, 20), "10 x 40 (10, 20)");
}

}  // namespace
}  // namespace canvora::launcher
