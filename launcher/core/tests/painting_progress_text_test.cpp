// What a painting shows while it runs: the progress caption, the dialog's
// text and the status pane at each report, in and out of a batch.
#include <gtest/gtest.h>

#include "launcher/core/painting_progress_text.h"

namespace canvora::launcher {
namespace {

TEST(PaintingProgressText, StatusTexts) {
    BatchPainting withSettings;
    withSettings.job = 0;
    withSettings.jobCount = 3;
    withSettings.inputPath = "/pictures/in/photo.jpg";
    withSettings.adjustPath = "/settings/night.kao";
    withSettings.painterName = "Kelvo";
    BatchPainting withoutSettings = withSettings;
    withoutSettings.adjustPath.clear();
    BatchPainting lastJob = withSettings;
    lastJob.job = 2;
    struct Case {
        const BatchPainting* batch;
        int running, percent;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, 1, 42, "Now Painting... 42%"},
        {nullptr, 0, 100, ""},
        {&withSettings, 1, 30,
         "Now Batch Processing: 1/3  Kelvo is being applied to photo.jpg using the filter settings in night. 30%"},
        {&withoutSettings, 1, 30, "Now Batch Processing: 1/3  Kelvo is being applied to photo.jpg. 30%"},
        // An earlier job's final report keeps the batch text; the last job's clears the pane.
        {&withSettings, 0, 100,
         "Now Batch Processing: 1/3  Kelvo is being applied to photo.jpg using the filter settings in night. 100%"},
        {&lastJob, 1, 99,
         "Now Batch Processing: 3/3  Kelvo is being applied to photo.jpg using the filter settings in night. 99%"},
        {&lastJob, 0, 100, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaintingStatusText(c.batch, c.running, c.percent), c.text) << c.text;
}

TEST(PaintingProgressText, CaptionsAndTheDialogsText) {
    EXPECT_EQ(ProgressCaption("Kelvo", ""), "Kelvo Now Painting...");
    EXPECT_EQ(ProgressCaption("Kelvo", "night"), "Kelvo (night) Now Painting...");
    EXPECT_EQ(ProgressDialogText("Kelvo Now Painting...", 42), "Kelvo Now Painting... 42%");
    // A name is shown as it stands, never read as a format.
    EXPECT_EQ(ProgressCaption("%s%d", "%n"), "%s%d (%n) Now Painting...");
}

}  // namespace
}  // namespace canvora::launcher
