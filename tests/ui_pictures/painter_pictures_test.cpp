// Every painter the program folder describes (*.kai) finds its pictures
// there: its portrait <NAME>.act, which Act.dl loads and draws, and its
// sample, a picture of the profile dialog's sample area.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/message_recorder.h"
#include "support/settings/painter_registry.h"

TEST(PainterPictures, EveryPainterFindsItsPortraitAndSample) {
    // Declared ahead of the scan and the library so that boxes raised by either are recorded too;
    // the last check expects none.
    canvora::platform::MessageRecorder boxes;
    const canvora::support::PainterRegistry registry = canvora::support::ScanPainters(CANVORA_PROGRAM_DIR, "");
    // The exact count is asserted before the loop, since an empty registry would run no iterations
    // and pass. Adding or removing a painter means changing this number.
    ASSERT_EQ(registry.Count(), 16);
    const canvora::act::ActLib library(CANVORA_PROGRAM_DIR);
    ASSERT_TRUE(library.Loaded()) << library.Failure();
    for (int i = 0; i < registry.Count(); ++i) {
        const canvora::support::Painter& painter = registry[i];
        SCOPED_TRACE(painter.name);
        const std::string portrait = std::string(CANVORA_PROGRAM_DIR) + "/" + painter.name + ".act";
        const canvora::act::ActHandle handle = library.Create();
        ASSERT_NE(handle, nullptr);
        // EXPECT rather than ASSERT, so a portrait that fails to load is reported and the loop
        // still reaches Delete and the remaining painters.
        EXPECT_EQ(library.Load(handle, portrait.c_str()), 1) << portrait;
        Image picture(VMEM_VIRTUAL);
        ASSERT_TRUE(picture.Create(40, 40, 24));
        // Only the result code is checked here; the drawn pixels are not looked at.
        EXPECT_EQ(library.Rendering(handle, &picture), 1);
        library.Delete(handle);

        // Starting from 0 keeps one painter's sizes from standing in for the next one's if the
        // sample cannot be read.
        int width = 0, height = 0, bits = 0;
        const char* sample = painter.samplePath.c_str();
        EXPECT_EQ(canvora::imgio::ImgioGetInfo(CANVORA_PROGRAM_DIR, sample, &width, &height, &bits), 1) << sample;
        EXPECT_EQ(width, 300);
        EXPECT_EQ(height, 200);
    }
    EXPECT_TRUE(boxes.Messages().empty());
}
