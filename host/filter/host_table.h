// Which image editor loaded main, from the InternalName of its executable's
// version information. Such a block exists only where the editor is a
// Windows program; elsewhere the editor stays unidentified and matches no
// signature.
#pragma once

#include <string_view>

#include "host/filter/filter_record.h"

namespace canvora::host::filter {

// The editor's signature: the first row of the host table whose name the
// InternalName matches, compared without regard to case from its first
// character, equal to the row's name or ending while it still agrees with it
// ("Photo" matches "PhotoPnt"; "Adobe Premiere Pro" matches no row). An empty
// name matches no row. 0 for no match.
FourCharCode HostSignatureOf(std::string_view internalName);

// The editor as main knows it: its signature and the identification code the
// version block's file OS gave (10, 11 or 12; 0 when unidentified).
struct EditorIdentity {
    FourCharCode signature = 0;
    int code = 0;
};

// 0, or the editor's identification code when its signature is the asked one
// or a later one of the asked one's group (the Illustrator versions, the
// PageMaker versions).
int IdentifyHost(const EditorIdentity& editor, FourCharCode asked);

// The editor that loaded main on this system: unidentified.
EditorIdentity ThisEditor();

inline constexpr FourCharCode kPremiereSignature = FourChars("PrMr");

}  // namespace canvora::host::filter
