// The two script formats main gives painter runs.
#include <gtest/gtest.h>

#include "host/core/painting_script.h"

namespace canvora::host {
namespace {

TEST(PaintingScript, SkillOneGivesTheOutputSizeAndSkillTwoTheScale) {
    ScriptValues v;
    v.imageId = -77;
    v.material = 6;
    v.outputSize = 3;
    v.levels = {10, 20, 30, 40, 60, 70};
    v.skill = 2;
    EXPECT_EQ(PaintingScript(v), "ImageID=-77,Material=6,Scale=10,Base=20,Touch=30,Color=40,Deform=60,Focus=70");
    v.skill = 1;
    EXPECT_EQ(PaintingScript(v), "ImageID=-77,Material=6,OutSize=3,Base=20,Touch=30,Color=40,Deform=60,Focus=70");
    v.skill = 7;
    EXPECT_NE(PaintingScript(v).find(",Scale=10,"), std::string::npos) << "any skill but 1 takes the Scale";

    v.focusLoop = "Focus Loop:     1  400  300";
    EXPECT_EQ(PaintingScript(v), "ImageID=-77,Material=6,Scale=10,Base=20,Touch=30,Color=40,Deform=60,Focus=70"
                                 ",FocusLoop=\"Focus Loop:     1  400  300\"");

    // From Main.ini, a .kao or an editor's descriptor: a quote would close the
    // value and add keys of its own.
    v.focusLoop = "x\",Scale=99,Focus=\"1";
    EXPECT_EQ(PaintingScript(v), "ImageID=-77,Material=6,Scale=10,Base=20,Touch=30,Color=40,Deform=60,Focus=70");
}

}  // namespace
}  // namespace canvora::host
