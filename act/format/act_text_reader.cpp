// Reads the text form (grammar at the top of tools/actc/actc.cpp). Each
// block reads the words it knows and stops at the first it does not, which
// its parent then takes; so no block needs an end marker.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "act/format/act_block_parser.h"
#include "act/format/act_text.h"
#include "act/format/act_text_names.h"

namespace canvora::act {
namespace {

using namespace text;

// 2^27 = 134217728 bytes. It limits where a single raw patch may end, how much all patches
// together may add, and the pixel bytes of a bitmap, which at 4 bytes a pixel allows 33554432
// pixels.
constexpr std::size_t kMaxPatchEnd = std::size_t{1} << 27;

struct TextError {
    std::string what;
};

// One word or one quoted name, with its line number kept for error messages. Peek matches unquoted
// tokens only, so a picture named "record" is not taken for the keyword.
struct Token {
    std::string text;
    int line;
    bool quoted;
};

// Cuts the text into tokens at white space. Outside a name, # starts a comment that runs to the
// end of the line, even straight after a word, so 12#x gives the word 12. A double quote opens a
// name only at the start of a token; inside a word it is an ordinary character.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    int line = 1;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == '"') {
            std::string text;
            ++i;
            while (true) {
                // A name has to close on its own line; otherwise a forgotten quote would swallow
                // the lines after it.
                if (i >= s.size() || s[i] == '\n')
                    throw TextError{"line " + std::to_string(line) + ": unterminated name"};
                if (s[i] == '"') break;
                // A backslash makes the next character literal, which is how a name can hold a
                // quote or a backslash, while \x takes two hex digits: \x41 becomes the byte 0x41.
                if (s[i] == '\\' && i + 1 < s.size()) {
                    ++i;
                    if (s[i] == 'x' && i + 2 < s.size()) {
                        int value = 0;
                        const auto r = std::from_chars(s.data() + i + 1, s.data() + i + 3, value, 16);
                        if (r.ptr != s.data() + i + 3)
                            throw TextError{"line " + std::to_string(line) + ": bad \\x escape"};
                        text += static_cast<char>(value);
                        i += 3;
                        continue;
                    }
                }
                text += s[i++];
            }
            ++i;
            tokens.push_back({text, line, true});
        } else {
            const std::size_t start = i;
            while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '#') ++i;
            tokens.push_back({std::string(s.substr(start, i - start)), line, false});
        }
    }
    return tokens;
}

// Walks the tokens once from front to back, with at_ as the only position. Picture calls Header
// and then Record for each record, and Record hands over to Shape, Paint, Layer and Texture. Each
// of these starts just after its own keyword and leaves at_ on the first token it did not take.
// Errors leave by exception, so no method returns a half-read result.
class Reader {
public:
    explicit Reader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    ActPicture Picture();

private:
    bool AtEnd() const { return at_ >= tokens_.size(); }
    bool Peek(std::string_view word) const {
        return !AtEnd() && !tokens_[at_].quoted && tokens_[at_].text == word;
    }
    // Takes the word if it is next and otherwise leaves the position alone, so that the next test,
    // or the parent block, can try the same token.
    bool Accept(std::string_view word) {
        if (!Peek(word)) return false;
        ++at_;
        return true;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        const int line = AtEnd() ? (tokens_.empty() ? 1 : tokens_.back().line) : tokens_[at_].line;
        throw TextError{"line " + std::to_string(line) + ": " + what};
    }
    const Token& Next(const char* what) {
        if (AtEnd()) Fail(std::string("expected ") + what + " at the end of the text");
        return tokens_[at_++];
    }
    std::int64_t Int(std::int64_t low, std::int64_t high, const char* what);
    float Float(const char* what);
    std::vector<std::uint8_t> HexBytes(const char* what);
    std::uint8_t Byte(const char* what) { return static_cast<std::uint8_t>(Int(0, 255, what)); }
    std::int16_t S16(const char* what) { return static_cast<std::int16_t>(Int(-32768, 32767, what)); }
    // "raw @offset hex" patches over data built from the typed fields.
    void Patches(std::vector<std::uint8_t>& data);

    void Header(ActHeader& header);
    ActRecord Record();
    ActShape Shape();
    ActPaint Paint();
    ActLayer Layer();
    ActTexture Texture();
    void Stops(ActGradient& g);
    // Reads "R G B A" into slot i.
    void Slot(ActColourSlots& slots, int i);

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    std::size_t patchGrowth_ = 0;  // bytes raw patches added to all blocks together
};

// Reads a whole number, decimal or 0x hex, with an optional sign, and fails unless it lies in
// low..high. The digits are parsed as unsigned after the sign is cut off, so -0x10 gives -16,
// while a second sign, as in --5, is refused.
std::int64_t Reader::Int(std::int64_t low, std::int64_t high, const char* what) {
    const Token& t = Next(what);
    std::string_view s = t.text;
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // The whole token must be used up, so 12abc fails. The limit of 2^40 lies above every range
    // asked for in the Reader and keeps the conversion to a signed number, and its negation, from
    // overflowing.
    if (t.quoted || s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || magnitude > (1ull << 40)) {
        --at_;
        Fail(std::string("expected ") + what + ", found \"" + t.text + "\"");
    }
    const std::int64_t v = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    if (v < low || v > high) {
        --at_;
        Fail(std::string(what) + " " + t.text + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    }
    return v;
}

// strtof tells where it stopped, and only a stop at the closing zero byte means that the whole
// token was a number. The isfinite test turns away inf and nan, which strtof accepts, and numbers
// too large for a float, which come back as infinity.
float Reader::Float(const char* what) {
    const Token& t = Next(what);
    char* end = nullptr;
    const float v = std::strtof(t.text.c_str(), &end);
    if (t.quoted || t.text.empty() || *end != '\0' || !std::isfinite(v)) {
        --at_;
        Fail(std::string("expected a finite number for ") + what + ", found \"" + t.text + "\"");
    }
    return v;
}

// Turns each pair of digits into one byte, so 0aff gives 0a ff. The tokenizer makes no empty
// unquoted tokens, so a successful call returns at least one byte.
std::vector<std::uint8_t> Reader::HexBytes(const char* what) {
    const Token& t = Next(what);
    if (t.quoted || t.text.size() % 2 != 0) {
        --at_;
        Fail(std::string("expected an even number of hex digits for ") + what);
    }
    std::vector<std::uint8_t> bytes(t.text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char* from = t.text.data() + 2 * i;
        const auto r = std::from_chars(from, from + 2, bytes[i], 16);
        if (r.ptr != from + 2) {
            --at_;
            Fail(std::string("bad hex digits in ") + what);
        }
    }
    return bytes;
}

// Each patch overwrites data from its offset and lengthens it if it ends further on; resize fills
// any gap with zeros. With 4 bytes of data, raw @6 ff gives 7 bytes, of which bytes 4 and 5 are
// zero, and counts 3 bytes of growth. Patches run in the order written, so the later one wins
// where two overlap. Blocks call this last, once their typed fields are encoded.
void Reader::Patches(std::vector<std::uint8_t>& data) {
    while (Accept("raw")) {
        const Token& at = Next("@offset");
        std::size_t offset = 0;
        const auto r = std::from_chars(at.text.data() + 1, at.text.data() + at.text.size(), offset);
        if (at.text.size() < 2 || at.text[0] != '@' || r.ptr != at.text.data() + at.text.size()) {
            --at_;
            Fail("expected @offset after raw");
        }
        const std::vector<std::uint8_t> bytes = HexBytes("raw bytes");
        // Beyond the largest bitmap a paint can hold: a typo, not a picture.
        if (offset > kMaxPatchEnd - bytes.size()) Fail("raw bytes reach beyond " + std::to_string(kMaxPatchEnd));
        if (data.size() < offset + bytes.size()) {
            // One budget for the whole text, so a few short lines cannot ask for gigabytes.
            patchGrowth_ += offset + bytes.size() - data.size();
            if (patchGrowth_ > kMaxPatchEnd) Fail("raw bytes add more than " + std::to_string(kMaxPatchEnd) + " bytes");
            data.resize(offset + bytes.size());
        }
        std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
    }
}

void Reader::Header(ActHeader& h) {
    // Defaults for a hand-written picture: the extent, origin and layers most pictures use.
    h.originX = 60;
    h.originY = 80;
    h.width = 400;
    h.height = 400;
    h.layerCount = 3;
    h.layerHeights = {256, 512, 768};
    // Raw patches apply over the typed fields, wherever they stand.
    std::vector<Token> patchTokens;
    while (!AtEnd() && !Peek("record") && !Peek("trailing")) {
        if (Accept("name")) {
            const Token& t = Next("a quoted name");
            if (!t.quoted) {
                --at_;
                Fail("the name is written in double quotes");
            }
            if (t.text.size() > kActNameBytes) Fail("a name holds at most 40 characters");
            h.SetName(t.text);
            // A name that fills the whole field is also copied in directly, so keeping its last
            // byte does not depend on how SetName treats a name without room for a terminator.
            if (t.text.size() == kActNameBytes) std::copy(t.text.begin(), t.text.end(), h.name.begin());
        } else if (Accept("origin")) {
            h.originX = Float("origin x");
            h.originY = Float("origin y");
        } else if (Accept("extent")) {
            h.width = Float("width");
            h.height = Float("height");
        } else if (Accept("background")) {
            h.red = Byte("red");
            h.green = Byte("green");
            h.blue = Byte("blue");
        } else if (Accept("wrap")) {
            h.wrap = S16("wrap");
        } else if (Accept("scale")) {
            h.scale = S16("scale");
        } else if (Accept("shift")) {
            h.shift = S16("shift");
        } else if (Accept("azimuth")) {
            h.azimuth = S16("azimuth");
        } else if (Accept("tilt")) {
            h.tilt = S16("tilt");
        } else if (Accept("intensity")) {
            h.intensity = S16("intensity");
        } else if (Accept("bevel")) {
            h.bevel = S16("bevel");
        } else if (Accept("layers")) {
            h.layerCount = S16("layer count");
            for (auto& height : h.layerHeights) height = S16("layer height");
        } else if (Peek("raw")) {
            // Typed words further down may still change the header, so the patches are first tried
            // on an empty buffer, which checks their syntax and reach, and their tokens are put
            // aside. The buffer's size is the furthest end reached: raw @98 ffff makes 100 and
            // passes, raw @99 ffff makes 101 and fails.
            const std::size_t from = at_;
            std::vector<std::uint8_t> probe;
            Patches(probe);
            if (probe.size() > kActHeaderBytes) Fail("a header patch reaches past the 100 header bytes");
            patchTokens.insert(patchTokens.end(), tokens_.begin() + std::ptrdiff_t(from), tokens_.begin() + std::ptrdiff_t(at_));
        } else {
            Fail("unknown header word \"" + tokens_[at_].text + "\"");
        }
    }
    if (!patchTokens.empty()) {
        // The typed header is encoded, patched by a second Reader running over the saved tokens,
        // and decoded again, so that h holds what the patched bytes say. If DecodeHeader refuses
        // them, ReadActText turns the ActFormatError into an error text.
        const auto typed = HeaderBytes(h);
        std::vector<std::uint8_t> bytes(typed.begin(), typed.end());
        Reader patches(std::move(patchTokens));
        patches.Patches(bytes);
        ActBlockParser in(bytes, ActFault::kShortHeader);
        h = DecodeHeader(in);
    }
}

// Needs open or closed first; after that its words may come in any order, also between subpaths. A
// repeated field keeps the last value, while subpath and tail add to what is there.
ActShape Reader::Shape() {
    ActShape s;
    if (Accept("open")) s.flags = kOpenShape;
    else if (!Accept("closed")) Fail("a shape is open or closed");
    bool boxGiven = false;
    while (!AtEnd()) {
        if (Accept("shape-flags")) {
            // The open bit is decided by the word open or closed alone. It is masked out of the
            // number given here, so shape-flags cannot contradict that word.
            s.flags = static_cast<std::uint16_t>((s.flags & kOpenShape) | (Int(0, 0xFFFF, "shape flags") & ~kOpenShape));
        } else if (Accept("reserved")) {
            s.reserved = static_cast<std::uint16_t>(Int(0, 0xFFFF, "reserved word"));
        } else if (Accept("box")) {
            // The fields hold box edges 8192 higher than the text gives them: -8192 is stored as 0
            // and 100 as 8292. The limits are lowered by the same amount, so the sum fits 16 bits.
            for (auto* v : {&s.boxLeft, &s.boxTop, &s.boxRight, &s.boxBottom})
                *v = static_cast<std::int16_t>(Int(-32768 - 8192, 32767 - 8192, "box edge") + 8192);
            boxGiven = true;
        } else if (Accept("angle")) {
            s.angle = Float("angle");
        } else if (Accept("shear")) {
            s.shear = Float("shear");
        } else if (Accept("widths")) {
            s.widthScale = Float("width scale");
        } else if (Accept("scale")) {
            s.scaleX = Float("scale x");
            s.scaleY = Float("scale y");
        } else if (Accept("translate")) {
            s.translateX = Float("translate x");
            s.translateY = Float("translate y");
        } else if (Accept("subpath")) {
            std::vector<ActPoint> points;
            while (true) {
                // The word point is for types that have no word of their own and carries the type
                // as a fourth number. As that number stands after the width, -1 marks that it is
                // still to be read.
                int type = 0;
                if (Accept("corner")) type = kCornerPoint;
                else if (Accept("smooth")) type = kControlPoint;
                else if (Accept("point")) type = -1;
                else break;
                const int x = static_cast<int>(Int(-8192, 8191, "point x"));
                const int y = static_cast<int>(Int(-8192, 8191, "point y"));
                const int w = static_cast<int>(Int(0, 65535, "point width"));
                if (type < 0) type = static_cast<int>(Int(0, 15, "point type"));
                points.push_back(ActPoint::Make(x, y, w, type));
            }
            if (points.empty()) Fail("a subpath needs at least one point");
            if (points.size() > 65535) Fail("a subpath holds at most 65535 points");
            s.subpaths.push_back(std::move(points));
        } else if (Accept("tail")) {
            const auto bytes = HexBytes("tail bytes");
            s.tail.insert(s.tail.end(), bytes.begin(), bytes.end());
        } else {
            break;
        }
    }
    // This waits for the end of the loop so that FitBox has all the points. A box given in the
    // text is kept, even if it does not match them.
    if (!boxGiven) s.FitBox();
    if (s.PointDataBytes() > 32767) Fail("a shape's points take more than 32767 bytes");
    return s;
}

void Reader::Slot(ActColourSlots& slots, int i) {
    const auto at = static_cast<std::size_t>(i);
    slots.red[at] = Byte("red");
    slots.green[at] = Byte("green");
    slots.blue[at] = Byte("blue");
    slots.alpha[at] = Byte("alpha");
}

void Reader::Stops(ActGradient& g) {
    int n = 0;
    while (Accept("stop")) {
        if (n == kMaxStops) Fail("a gradient has at most 16 stops");
        g.position[n] = Byte("stop position");
        Slot(g.colours, n);
        ++n;
    }
    if (n < 2) Fail("a gradient needs at least 2 stops");
    g.stopCount = static_cast<std::int16_t>(n);
}

// Reads the mode and kind, then the typed fields of that kind, and encodes them into p.data. For a
// kind without typed fields the data stays empty and comes from raw patches alone.
ActPaint Reader::Paint() {
    ActPaint p;
    const Token& mode = Next("a paint mode");
    // The search skips the empty entry at 0, so the index found is the mode itself: fill is entry
    // 2 and gives mode 2. Any other token is put back and read as a number.
    const auto named = std::find(kPaintModeNames.begin() + 1, kPaintModeNames.end(), mode.text);
    if (named != kPaintModeNames.end()) {
        p.mode = static_cast<std::int16_t>(named - kPaintModeNames.begin());
    } else {
        --at_;
        p.mode = S16("paint mode (stroke, fill, both or a number)");
    }
    const Token& kind = Next("a paint kind");
    const auto kindName = std::find_if(kPaintKindNames.begin(), kPaintKindNames.end(),
                                       [&](const KindName& k) { return k.name == kind.text; });
    if (kindName != kPaintKindNames.end()) {
        p.kind = kindName->kind;
    } else if (kind.text == "kind") {
        p.kind = S16("paint kind");
    } else {
        --at_;
        Fail("unknown paint kind \"" + kind.text + "\"");
    }
    switch (p.kind) {
    case kFlat: {
        ActFlatPaint f;
        f.red = Byte("red");
        f.green = Byte("green");
        f.blue = Byte("blue");
        f.alpha = Byte("alpha");
        p.data = Encode(f);
        break;
    }
    case kLinearGradient:
    case kRadialGradient:
    case kEdgeRamp: {
        ActGradient g;
        // Parameters may come in any order, and one left out keeps the default of ActGradient.
        // params[3] is the length of a linear gradient or the x radius of a radial one, and only a
        // radial one reads params[4]. An edge ramp takes no parameters, so the loop does not run
        // for it.
        while (p.kind != kEdgeRamp) {
            if (Accept("angle")) {
                g.params[0] = S16("angle");
            } else if (Accept("offset")) {
                g.params[1] = S16("offset x");
                g.params[2] = S16("offset y");
            } else if (p.kind == kLinearGradient && Accept("length")) {
                g.params[3] = S16("length");
            } else if (p.kind == kRadialGradient && Accept("radius")) {
                g.params[3] = S16("radius x");
                g.params[4] = S16("radius y");
            } else {
                break;
            }
        }
        Stops(g);
        p.data = Encode(g);
        break;
    }
    case kRandomPick: {
        ActRandomPickPaint r;
        if (Accept("seed")) r.seed = S16("seed");
        int n = 0;
        while (Accept("colour")) {
            if (n == kMaxStops) Fail("a random pick has at most 16 colours");
            Slot(r.colours, n);
            ++n;
        }
        if (n < 1) Fail("a random pick needs at least 1 colour");
        r.count = static_cast<std::int16_t>(n);
        p.data = Encode(r);
        break;
    }
    case kBitmap: {
        ActBitmapPaint b;
        b.width = static_cast<std::int32_t>(Int(0, INT32_MAX, "bitmap width"));
        b.height = static_cast<std::int32_t>(Int(0, INT32_MAX, "bitmap height"));
        // Both factors are at most 2^31 - 1, so the product times 4 stays below 2^64 and cannot
        // wrap before it is compared.
        if (std::uint64_t(b.width) * std::uint64_t(b.height) * 4 > kMaxPatchEnd)
            Fail("a bitmap of more than " + std::to_string(kMaxPatchEnd / 4) + " pixels");
        if (Accept("rect")) {
            for (auto* v : {&b.left, &b.top, &b.right, &b.bottom})
                *v = static_cast<std::int32_t>(Int(INT32_MIN, INT32_MAX, "rectangle edge"));
        }
        // Each row is a word and its pixels: the text must hold them before they are made room for.
        if (b.width > 0 && std::uint64_t(b.height) * (std::uint64_t(b.width) + 1) > tokens_.size() - at_)
            Fail("a bitmap lists its " + std::to_string(b.height) + " rows");
        b.pixels.resize(std::size_t(b.width) * std::size_t(b.height) * 4);
        // The first row in the text goes to the highest row index, matching the order in which
        // WritePaint prints them. With a width of 0 the loop does not run and no row words are
        // expected.
        for (std::int64_t row = b.width > 0 ? b.height - 1 : -1; row >= 0; --row) {
            if (!Accept("row")) Fail("a bitmap lists its " + std::to_string(b.height) + " rows");
            for (std::int64_t x = 0; x < b.width; ++x) {
                const auto rgba = HexBytes("a pixel RRGGBBAA");
                if (rgba.size() != 4) {
                    --at_;
                    Fail("a pixel is 8 hex digits RRGGBBAA");
                }
                std::uint8_t* px = &b.pixels[static_cast<std::size_t>((row * b.width + x) * 4)];
                // Pixels are stored blue first: ff8000c0 in the text becomes the bytes 00 80 ff
                // c0.
                px[0] = rgba[2];
                px[1] = rgba[1];
                px[2] = rgba[0];
                px[3] = rgba[3];
            }
        }
        p.data = Encode(b);
        break;
    }
    default:
        break;
    }
    Patches(p.data);
    return p;
}

// Takes profile, gloss and reserved in any order, then, for a custom profile only, the curve word
// and the points. The sequence matters: a gloss after the first point is not read here any more,
// and Record refuses it as an unknown word.
ActLayer Reader::Layer() {
    ActLayer l;
    l.layer = static_cast<std::int16_t>(Int(0, 32767, "layer index"));
    while (true) {
        if (Accept("profile")) {
            const Token& t = Next("a profile");
            const auto named = std::find(kProfileNames.begin(), kProfileNames.end(), t.text);
            if (named != kProfileNames.end()) {
                l.profile = static_cast<std::int16_t>(named - kProfileNames.begin());
            } else {
                --at_;
                l.profile = static_cast<std::int16_t>(Int(0, kLastProfile, "profile"));
            }
        } else if (Accept("gloss")) {
            l.gloss = S16("gloss");
        } else if (Accept("reserved")) {
            l.reserved = static_cast<std::uint16_t>(Int(0, 0xFFFF, "reserved word"));
        } else {
            break;
        }
    }
    if (l.profile == kProfileCustom) {
        ActProfileCurve c;
        // With spline, or with no curve word, c.kind keeps the default of ActProfileCurve. The
        // writer prints spline for kSplineCurve, so the two have to agree.
        if (Accept("straight")) c.kind = kStraightCurve;
        else if (Accept("curve")) c.kind = S16("curve kind");
        else Accept("spline");
        int n = 0;
        while (Accept("point")) {
            if (n == kMaxStops) Fail("a custom profile has at most 16 points");
            c.x[n] = Byte("profile x");
            c.y[n] = Byte("profile y");
            ++n;
        }
        if (n < 2) Fail("a custom profile needs at least 2 points");
        c.count = static_cast<std::int16_t>(n);
        l.data = Encode(c);
    }
    Patches(l.data);
    return l;
}

// Only version 1 has typed generators; data of other versions comes from raw patches alone. The
// writer leaves the version out when it is 1, so reading back relies on ActTexture starting with
// version 1.
ActTexture Reader::Texture() {
    ActTexture t;
    if (Accept("version")) t.version = static_cast<std::uint32_t>(Int(0, 0xFFFFFFFF, "version"));
    if (t.version == 1) {
        ActTextureSetup s;
        // Generators may be left out or come in any order. Naming one twice changes only the
        // values given the second time.
        while (Accept("generator")) {
            const auto i = static_cast<std::size_t>(Int(0, kTextureGenerators - 1, "generator"));
            while (true) {
                if (Accept("amount")) s.amount[i] = static_cast<std::int32_t>(Int(INT32_MIN, kMaxTextureAmount, "amount"));
                else if (Accept("seed")) s.seed[i] = static_cast<std::int32_t>(Int(INT32_MIN, INT32_MAX, "seed"));
                else if (Accept("falloff")) s.falloff[i] = static_cast<std::int32_t>(Int(INT32_MIN, INT32_MAX, "falloff"));
                else if (Accept("smoothing"))
                    s.smoothing[i] = static_cast<std::int32_t>(Int(INT32_MIN, kMaxSmoothingPasses, "smoothing"));
                else if (Accept("tile")) s.tile[i] = static_cast<std::int32_t>(Int(INT32_MIN, INT32_MAX, "tile"));
                else break;
            }
        }
        t.data = Encode(s);
    }
    Patches(t.data);
    return t;
}

// Reads until the next record, trailing or the end. The blocks may come in any order, but each at
// most once. A word that a block did not take comes back to this loop, and is reported as unknown
// if it is not a record word either.
ActRecord Reader::Record() {
    ActRecord r;
    while (!AtEnd()) {
        if (Accept("marked")) {
            r.flags |= kMarked;
        } else if (Accept("flags")) {
            // The bits in kBlockFlags are dropped, since the text shows which blocks exist by
            // listing them. The other bits are added to those already set, so marked and flags may
            // come in either order.
            r.flags |= static_cast<std::uint16_t>(Int(0, 0xFFFF, "flags") & ~kBlockFlags);
        } else if (Accept("shape")) {
            if (r.shape) Fail("a record has one shape");
            r.shape = Shape();
        } else if (Accept("paint")) {
            if (r.paint) Fail("a record has one paint");
            r.paint = Paint();
        } else if (Accept("layer")) {
            if (r.layer) Fail("a record has one layer block");
            r.layer = Layer();
        } else if (Accept("texture")) {
            if (r.texture) Fail("a record has one texture block");
            r.texture = Texture();
        } else if (Peek("record") || Peek("trailing")) {
            break;
        } else {
            Fail("unknown record word \"" + tokens_[at_].text + "\"");
        }
    }
    return r;
}

// Fixes the order of the text: header words, records, trailing lines. A record after a trailing
// line is refused by the check at the end.
ActPicture Reader::Picture() {
    ActPicture p;
    Header(p.header);
    while (Accept("record")) {
        if (p.body.records.size() == 32767) Fail("a picture holds at most 32767 records");
        p.body.records.push_back(Record());
    }
    while (Accept("trailing")) {
        const auto bytes = HexBytes("trailing bytes");
        p.body.trailing.insert(p.body.trailing.end(), bytes.begin(), bytes.end());
    }
    if (!AtEnd()) Fail("unexpected \"" + tokens_[at_].text + "\"");
    return p;
}

}  // namespace

// Tokenizing runs inside the try as well, so its errors are reported the same way as those of the
// Reader. On success error is left as it was.
std::optional<ActPicture> ReadActText(std::string_view source, std::string& error) {
    try {
        Reader reader(Tokenize(source));
        return reader.Picture();
    } catch (const TextError& e) {
        error = e.what;
    } catch (const ActFormatError& e) {
        error = std::string("the header's raw bytes are refused: ") + DescribeFault(e.fault);
    } catch (const std::bad_alloc&) {
        error = "the picture is too large to hold in memory";
    }
    return std::nullopt;
}

}  // namespace canvora::act
