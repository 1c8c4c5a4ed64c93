// A painter module beside the real Base.dl, built like every painter: its run
// selects the material of its script in the one base state the process shares
// with its host, and it carries its resources by the folder's convention.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/base_api.h"
#include "imaging/image.h"
#include "platform/loaded_module.h"
#include "records/ka_param.h"
#include "tests/painter_testing/loaded_painter.h"

using canvora::tests::LoadedPainter;
using canvora::tests::InProgramFolder;

TEST(PainterWithBase, PaintsAndSelectsTheScriptsMaterialInTheSharedBase) {
    LoadedPainter painter(InProgramFolder("withbase", "TestPainter.ka2"));
    ASSERT_TRUE(painter.Ready());

    // The host's own binding of base: the same file, so the same state.
    canvora::platform::LoadedModule base(InProgramFolder("withbase", kBaseFileName));
    ASSERT_TRUE(base.IsOpen()) << base.Error();
    auto materialData = base.Function<GetMaterialDataFn>("GetMaterialData");
    ASSERT_NE(materialData, nullptr);
    const MaterialData* record = materialData(0, 10, 10, 0, 50);
    ASSERT_EQ(record->tileSize, 0);

    Image image(VMEM_VIRTUAL);
    ASSERT_TRUE(image.Create(40, 30, 24));
    image.Fill(100, 150, 200);
    const auto before = image.ToGlobal();
    int cancel = 0;
    const std::string script = "ImageID=5,Material=5,Scale=50";
    KaParam param{};
    param.outWidth = 2000;
    param.outHeight = 1500;
    param.image = &image;
    param.Script = script.c_str();
    param.cancel = &cancel;

    EXPECT_EQ(painter.entry(&param), 1);
    EXPECT_TRUE(painter.boxes.Messages().empty());
    EXPECT_NE(image.ToGlobal(), before) << "the picture was painted";
    // Fine canvas for a 2000 x 1500 output: a tile of 30, selected by the painter.
    EXPECT_EQ(record->tileSize, 30);
    EXPECT_NE(record->tilePixels, nullptr);
    EXPECT_EQ(record->midLevel, 200);
}

TEST(PainterWithBase, CarriesItsResourcesByConvention) {
    canvora::platform::LoadedModule painter(InProgramFolder("withbase", "TestPainter.ka2"));
    ASSERT_TRUE(painter.IsOpen()) << painter.Error();

    std::ifstream file(CANVORA_RELEASE_KEY, std::ios::binary);
    const std::string shared((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(shared.size(), 48u) << "the identification text the hosts compare";
    const auto key = painter.Resource("KEY", "Release");
    EXPECT_EQ(std::string(key.begin(), key.end()), shared);

    // The profile under the upper-case painter name, found whatever the case.
    const auto profile = painter.Resource("PRO", "TestPainter");
    EXPECT_NE(std::string(profile.begin(), profile.end()).find("[Tint]"), std::string::npos);
    EXPECT_TRUE(painter.Resource("CMP", "COLORMAP").empty()) << "a missing colour map is not embedded";
}
