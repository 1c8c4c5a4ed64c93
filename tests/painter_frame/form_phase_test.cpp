// The Form phase inside a run: Deform 0 leaves the picture, the front canvas
// and the tag alone; otherwise the picture is bent into canvas B, which
// becomes the front. The run's deformer lives from Setup to Clear.
#include <gtest/gtest.h>

#include <string>

#include "engine/planes/image_plane.h"
#include "engine2/expert_base.h"
#include "engine2/form/form_deformer.h"
#include "imaging/testing/test_pictures.h"
#include "platform/program_folder.h"

namespace {

using canvora::engine::ImagePlane;
using canvora::engine::PlaneOf;

// Pixel bytes run blue, green, red. The bounds sit well inside the test's two colours: the disc
// (30, 30, 230) counts, while the grey ground (128, 128, 128) and a still zeroed canvas do not.
int CountRed(Image* image) {
    const ImagePlane plane = PlaneOf(image);
    int n = 0;
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x) {
            const std::uint8_t* p = plane.Row(y) + 3 * x;
            n += p[2] > 200 && p[0] < 60 && p[1] < 60;
        }
    return n;
}

// Looks at the three bytes of each pixel only, so row padding cannot decide the answer, and stops
// at the first byte that is not zero.
bool AllZero(Image* image) {
    const ImagePlane plane = PlaneOf(image);
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width * 3; ++x)
            if (plane.Row(y)[x]) return false;
    return true;
}

// Runs Setup and the Form phase (from 10 to 30 percent) and keeps what it saw.
class FormProbe : public canvora::engine2::ExpertBase {
public:
    FormProbe() : ExpertBase(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin")) {
        SetProgram("Probe", 1);
    }
    // Copies what it sees into plain fields, because the deformer is gone by the time Exe returns
    // and the test can look.
    int Step() override {
        // Without a deformer the mesh reads -1, so the test fails on a value instead of
        // dereferencing null.
        meshAcross = formDeformer ? formDeformer->CellsAcross() : -1;
        meshDown = formDeformer ? formDeformer->CellsDown() : -1;
        // A known tag and percent go in before Form, so a skipped phase shows as "Before" still
        // standing, and the move from 10 to 30 can be seen.
        context.SetTag("Before");
        percent = 10;
        result = Form(30);
        front = context.front;
        tag = context.tag;
        percentAfter = percent;
        // Canvas A still holds the unbent picture after Form, which makes its red count the
        // measure for canvas B.
        redA = CountRed(context.canvasA);
        redB = CountRed(context.canvasB);
        untouchedB = AllZero(context.canvasB);
        return 0;
    }
    bool HasDeformer() const { return formDeformer != nullptr; }

    // The -1 values match no expected result, so a run that never reaches Step fails the checks.
    int meshAcross = 0, meshDown = 0, result = -1, front = -1, percentAfter = -1, redA = 0, redB = 0;
    bool untouchedB = false;
    std::string tag;
};

}  // namespace

TEST(FormPhase, DeformZeroKeepsTheFrontCanvasAndOtherwiseBendsIntoCanvasB) {
    struct Case {
        const char* script;
        int front;
        const char* tag;
        bool untouchedB;
    };
    // The front index is 1 while Form leaves it alone and 0 once canvas B has become the front.
    const Case cases[] = {
        {"ImageID=3,Deform=0", 1, "Before", true},
        {"ImageID=3,Deform=50", 0, "Form", false},
    };
    for (const Case& c : cases) {
        Image image(VMEM_VIRTUAL);
        canvora::imaging::testing::MakePicture(image, 200, 100, 24, [](int x, int y, std::uint8_t* p) {
            const bool disc = (x - 100) * (x - 100) + (y - 50) * (y - 50) <= 100;
            p[0] = p[1] = disc ? 30 : 128;
            p[2] = disc ? 230 : 128;
        });
        int cancel = 0;
        KaParam param{};
        param.outWidth = 200;
        param.outHeight = 100;
        param.image = &image;
        param.cancel = &cancel;
        param.Script = c.script;
        FormProbe probe;
        probe.Exe(&param);
        // The mesh has one cell for every 2 pixels, 200 / 2 by 100 / 2, and it is there at Deform
        // 0 too: skipping the bend does not skip making the deformer.
        EXPECT_EQ(probe.meshAcross, 100) << c.script;
        EXPECT_EQ(probe.meshDown, 50) << c.script;
        EXPECT_EQ(probe.result, 1) << c.script;
        EXPECT_EQ(probe.front, c.front) << c.script;
        EXPECT_EQ(probe.tag, c.tag) << c.script;
        // The percent reaches Form's target of 30 even when nothing is bent.
        EXPECT_EQ(probe.percentAfter, 30) << c.script;
        EXPECT_EQ(probe.untouchedB, c.untouchedB) << c.script;
        if (!c.untouchedB) {
            // A zoom of 2 both ways gives about 4 times the area. Asking for more than 3 times
            // leaves room for red lost at the blended edge.
            EXPECT_GT(probe.redB, 3 * probe.redA) << "CenterZoom 2 doubles the disc across";
        }
        EXPECT_FALSE(probe.HasDeformer()) << "Clear releases the deformer";
    }
}
