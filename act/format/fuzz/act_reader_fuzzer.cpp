// libFuzzer target for the ACT reader: any bytes, read from memory and from
// a stream. A refusal must leave the document empty; an accepted picture must
// encode, and print and compile through the text form, back to its own bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "act/format/act_document.h"
#include "act/format/act_text.h"
#include "platform/message_hook.h"

using namespace canvora::act;

namespace {

// Runs one input through ActDocument twice, from memory and from a stream, and aborts as soon as a
// check fails, because an abort is what libFuzzer records as a crash. An accepted picture is
// walked with the decoders, then rebuilt from its header, records and trailing bytes and sent
// through the text form. The message hook answers each request with its default, so refused inputs
// do not stop the run at a box.
int Silent(const canvora::platform::MessageRequest& request, void*) { return request.defaultAnswer; }

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckEmpty(ActDocument& document) {
    Check(document.Records().empty());
    Check(document.Header().recordCount == 0);
    Check(document.Bytes().size() == kActHeaderBytes);
}

// What the renderer will ask of an accepted picture.
void Walk(const ActDocument& document) {
    for (const ActRecord& r : document.Records()) {
        if (r.shape) {
            for (std::size_t s = 0; s < r.shape->subpaths.size(); ++s) {
                const int n = static_cast<int>(r.shape->subpaths[s].size());
                // Runs past both ends of the subpath, so wrapping and clamping are exercised: 3
                // points give the indices -2 to 5.
                for (int i = -2; i < n + 3; ++i) r.shape->PointAt(static_cast<int>(s), i);
            }
        }
        if (r.paint) {
            switch (r.paint->kind) {
            case kFlat: DecodeFlat(r.paint->data); break;
            case kLinearGradient:
            case kRadialGradient:
            case kEdgeRamp: DecodeGradient(r.paint->data); break;
            case kRandomPick: DecodeRandomPick(r.paint->data); break;
            case kBitmap: DecodeBitmap(r.paint->data); break;
            default: break;
            }
        }
        if (r.layer && r.layer->profile == kProfileCustom) DecodeProfileCurve(r.layer->data);
        if (r.texture && r.texture->version == 1) DecodeTextureSetup(r.texture->data);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the hook is set on the first input only; the
    // comma operator supplies the true.
    static const bool silenced = (canvora::platform::SetMessageHook(&Silent, nullptr), true);
    (void)silenced;
    ActDocument document;
    const int fromMemory = document.ReadBytes({data, size});
    if (!fromMemory) {
        CheckEmpty(document);
    } else {
        const std::vector<std::uint8_t> bytes = document.Bytes();
        // The size test comes first and short-circuits, so std::equal cannot run past data. Fewer
        // bytes than the input are fine, since whatever follows the body is not kept.
        Check(bytes.size() <= size && std::equal(bytes.begin(), bytes.end(), data));
        Walk(document);
        ActPicture picture{document.Header(), {document.Records(), document.Trailing()}};
        Check(EncodeActPicture(picture) == bytes);
        std::string error;
        auto again = ReadActText(WriteActText(picture), error);
        Check(again.has_value());
        Check(EncodeActPicture(*again) == bytes);
    }
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    ActDocument streamed;
    // Both ways of reading must agree on acceptance as well as on the resulting bytes.
    Check(streamed.Read(file) == fromMemory);
    if (!fromMemory) CheckEmpty(streamed);
    else Check(streamed.Bytes() == document.Bytes());
    return 0;
}
