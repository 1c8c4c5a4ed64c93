// Which editor an InternalName names, and which signatures it answers to.
#include <gtest/gtest.h>

#include "host/filter/host_table.h"

namespace canvora::host::filter {
namespace {

TEST(HostTable, TheFirstRowTheNameAgreesWith) {
    struct Case {
        const char* name;
        FourCharCode signature;
    } cases[] = {
        {"Photoshp", FourChars("8BIM")},
        {"PHOTOSHP", FourChars("8BIM")},
        {"Photo", FourChars("Mprn")},  // agrees with PhotoPnt first
        {"PM6", FourChars("ALD6")},
        {"PM65", FourChars("AD65")},
        {"PM", FourChars("ALD5")},
        {"adobe premiere", kPremiereSignature},
        {"Adobe Premiere Pro", 0},  // it goes on after the row's name
        {"Adobe", FourChars("FXTC")},
        {"GIMP", 0},
        {"", 0},  // an empty name agrees with every row and so names none
    };
    for (const Case& c : cases) EXPECT_EQ(HostSignatureOf(c.name), c.signature) << '"' << c.name << '"';
}

TEST(HostTable, ASignatureAnswersForItselfAndTheLaterOnesOfItsGroup) {
    const EditorIdentity illustrator5{FourChars("ART5"), 11};
    EXPECT_EQ(IdentifyHost(illustrator5, FourChars("ART3")), 11);
    EXPECT_EQ(IdentifyHost(illustrator5, FourChars("ART5")), 11);
    EXPECT_EQ(IdentifyHost({FourChars("ART3"), 10}, FourChars("ART5")), 0) << "an earlier version is not a later";
    EXPECT_EQ(IdentifyHost({FourChars("AD65"), 12}, FourChars("ALD5")), 12);
    EXPECT_EQ(IdentifyHost({FourChars("8BIM"), 10}, kPremiereSignature), 0);
    EXPECT_EQ(IdentifyHost({kPremiereSignature, 10}, kPremiereSignature), 10);
    EXPECT_EQ(IdentifyHost({kPremiereSignature, 10}, FourChars("XXXX")), 0);
    EXPECT_EQ(IdentifyHost(ThisEditor(), kPremiereSignature), 0) << "no version block here: unidentified";
}

}  // namespace
}  // namespace canvora::host::filter
