/*
 * Turns the name an editor's executable carries into a four-character signature, and answers
 * whether an editor's signature satisfies the one a caller asks for. The two lookups are
 * independent: HostSignatureOf walks the name table, while IdentifyHost walks the signature groups
 * and takes its editor from the caller. The tables are constant, so nothing is kept between calls
 * and they need no order.
 */
#include "host/filter/host_table.h"

#include <cctype>
#include <span>

namespace canvora::host::filter {

namespace {

struct HostRow {
    const char* internalName;
    FourCharCode signature;
};

// Row order settles names that agree with several rows: "PM" stops at PM5 and gives ALD5, though
// PM6 and PM65 would agree too.
constexpr HostRow kHostTable[] = {
    {"CorelDrw", FourChars("Cdrw")},
    {"PhotoPnt", FourChars("Mprn")},
    {"DeBabelizer Pro", FourChars("BABL")},
    {"Adobe After Effects", FourChars("FXTC")},
    {"Adobe Illustrator", FourChars("ART5")},
    {"PM5", FourChars("ALD5")},
    {"PM6", FourChars("ALD6")},
    {"PM65", FourChars("AD65")},
    {"PhotoDeluxe", FourChars("PHUT")},
    {"Photoshp", FourChars("8BIM")},
    {"Adobe Premiere", kPremiereSignature},
};

// The signature groups, each in its order: a match is the asked one or a later one.
constexpr FourCharCode kGroupCdrw[] = {FourChars("Cdrw")};
constexpr FourCharCode kGroupMprn[] = {FourChars("Mprn")};
constexpr FourCharCode kGroupBabl[] = {FourChars("BABL")};
constexpr FourCharCode kGroupFxtc[] = {FourChars("FXTC")};
constexpr FourCharCode kGroupArt[] = {FourChars("ART3"), FourChars("ARTZ"), FourChars("ARTY"), FourChars("ART5")};
constexpr FourCharCode kGroupAld[] = {FourChars("ALD5"), FourChars("ALD6"), FourChars("AD65")};
constexpr FourCharCode kGroupPhut[] = {FourChars("PHUT")};
constexpr FourCharCode kGroup8bim[] = {FourChars("8BIM")};
constexpr FourCharCode kGroupPrmr[] = {kPremiereSignature};

bool Agrees(std::string_view name, std::string_view row) {
    if (name.empty() || name.size() > row.size()) return false;
    // The casts keep characters above 127 from reaching tolower as negative values, for which it
    // is undefined.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(row[i])))
            return false;
    return true;
}

}  // namespace

FourCharCode HostSignatureOf(std::string_view internalName) {
    for (const HostRow& row : kHostTable)
        if (Agrees(internalName, row.internalName)) return row.signature;
    return 0;
}

int IdentifyHost(const EditorIdentity& editor, FourCharCode asked) {
    if (editor.signature == 0) return 0;
    const std::span<const FourCharCode> groups[] = {kGroupCdrw, kGroupMprn, kGroupBabl, kGroupFxtc, kGroupArt,
                                                     kGroupAld,  kGroupPhut, kGroup8bim, kGroupPrmr};
    for (const std::span<const FourCharCode> group : groups)
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i] != asked) continue;
            for (std::size_t j = i; j < group.size(); ++j)
                if (group[j] == editor.signature) return editor.code;
            // The asked code stands in one group only, so no later group needs a look. With ART5
            // asked and an ART3 editor, the inner scan starts at ART5 and ends here.
            return 0;
        }
    return 0;
}

EditorIdentity ThisEditor() { return {}; }

}  // namespace canvora::host::filter
