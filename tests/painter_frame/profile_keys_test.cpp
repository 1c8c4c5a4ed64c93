// The skill-2 engine's declared profile tables and the frame's check against
// them: a direct read of a key no table declares is told so at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/curves/curve_table.h"
#include "engine/profile/declared_keys.h"
#include "engine2/expert_base.h"
#include "engine2/profile_keys.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "imaging/testing/test_pictures.h"

namespace {

// The curve flag is part of the question: a name declared only as a curve is not declared for a
// number read, and the other way round.
bool IsDeclaredKey(const char* section, const char* key, bool curve) {
    return canvora::engine::IsDeclaredKey(canvora::engine2::EngineTables(), section, key, curve);
}

// A key is declared once per section, and a key that depends on a gate names it.
TEST(ProfileKeys, DeclaresEachKeyOncePerSection) {
    // The set spans all the tables, so a repeat is found even between two tables of the same
    // section. The kind belongs to the entry, which lets Color declare ShiftHue both as a number
    // and as a curve.
    std::set<std::tuple<std::string, std::string, bool>> seen;
    for (const canvora::engine::SectionKeys* table : canvora::engine2::EngineTables()) {
        for (const canvora::engine::ProfileKey& key : table->keys) {
            EXPECT_TRUE(seen.insert({table->section, key.name, key.IsCurve()}).second) << table->section << ": " << key.name;
            // Always and Optional keys stand alone; a key with another need depends on its gate,
            // so a null gate would leave that need without meaning.
            if (key.need != canvora::engine::KeyNeed::Always && key.need != canvora::engine::KeyNeed::Optional) {
                EXPECT_NE(key.gate, nullptr) << table->section << ": " << key.name << " needs a gate";
            }
        }
    }
}

// A section that no table declares passes whatever the key, since a painter may have its own. In a
// declared section the name must match exactly, case and number suffix included, and so must the
// kind.
TEST(ProfileKeys, TellsDeclaredReadsFromTypos) {
    struct Case {
        const char* section;
        const char* key;
        bool curve;
        bool declared;
    };
    // The rows come in near pairs that differ in one thing. "Max Variance" is a curve, so reading
    // it as a number fails, while "Max Variance V4" is a number key and passes.
    const Case cases[] = {
        {"Brush3", "Wight", false, true},
        {"Brush3", "Weight", false, false},
        {"Brush12", "Max Variance", true, true},
        {"Brush3", "Max Variance", false, false},  // a curve read as a number
        {"Brush3", "Max Variance V4", false, true},
        {"Mask", "Colors7", false, true},
        {"Mask", "Colors", false, false},
        {"Mask", "ValidColors V4", false, true},
        {"Mask", "ValidColors V5", false, false},
        {"Color", "ShiftHue", false, true},
        {"Color", "ShiftHue", true, true},
        {"Low", "Focus", true, true},
        {"Low", "focus", true, false},
        {"Material", "PeripheralProb", true, false},  // Brisa's own key: not the engine's
        {"Stroke", "Width", false, true},  // a section no table declares: a painter's own
        {"DryBrush", "Contrast", true, true},
        {"Shading", "Bevel", true, true},
        {"Shading", "Bevel V4", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDeclaredKey(c.section, c.key, c.curve), c.declared) << "[" << c.section << "] " << c.key;
}

class KeyProbe : public canvora::engine2::ExpertBase {
public:
    KeyProbe() : ExpertBase(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin")) {
        SetProgram("KeyProbe", 1);
    }
    // Five reads, of which the second and fourth are misspelt; the values are dropped, as only the
    // boxes matter. The last one asks for a section outside the engine's tables and must stay
    // silent.
    int Step() override {
        canvora::engine::CurveTable curve;
        GetValue(50, "Abstract", "Ellipse");
        GetValue(50, "Abstract", "Elipse");
        GetCurve(&curve, "Low", "Focus", 50, 3);
        GetCurve(&curve, "Brush2", "Max Varience", 50, 3);
        GetClamped(50, "Stroke", "Width", 0, 1);
        return 1;
    }
};

TEST(ProfileKeys, AReadOfAnUndeclaredKeyShowsTheDebugBox) {
    // The recorder is made before the probe runs, so that the boxes raised during Exe land in it.
    canvora::platform::MessageRecorder boxes;
    KeyProbe probe;
    Image image(VMEM_VIRTUAL);
    canvora::imaging::testing::CreatePicture(image, 40, 30, 24);
    int cancel = 0;
    const std::string script = "ImageID=3";
    KaParam param{};
    param.outWidth = 40;
    param.outHeight = 30;
    param.image = &image;
    param.cancel = &cancel;
    param.Script = script.c_str();
    // An undeclared read is reported but does not fail the run: Exe still returns Step's 1.
    EXPECT_EQ(probe.Exe(&param), 1);
    // Exactly two boxes also proves that the three good reads raised none. It is an ASSERT because
    // the lines below index both messages, which come in the order of the reads.
    ASSERT_EQ(boxes.Messages().size(), 2u);
    EXPECT_EQ(boxes.Messages()[0].text, "Undeclared profile key [Abstract] Elipse");
    EXPECT_EQ(boxes.Messages()[1].text, "Undeclared profile key [Brush2] Max Varience");
}

}  // namespace
