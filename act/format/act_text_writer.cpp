// Prints a picture in the text form. Every field the reader interprets is
// printed by name; the bytes it does not interpret (reserved words, slots
// after a count, trailing data) are printed as raw patches, so reading the
// text back gives the same bytes.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "act/format/act_text.h"
#include "act/format/act_text_names.h"

namespace canvora::act {
namespace {

using namespace text;

// The shortest text that reads back as the same float (60, 0.1, 1e-30).
std::string FloatText(float v) {
    // The shortest form of a float needs far fewer than 32 characters, so to_chars cannot run out
    // of room and its error code is not looked at.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return {buffer, end};
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (const auto b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Writes a name so that Tokenize gives back the same bytes. Quotes and backslashes get a
// backslash; control bytes and those from 0x7F up become \x with two digits, as the reader
// expects, so a line feed is written as \x0a and does not break the line.
std::string Quoted(std::string_view name) {
    std::string s = "\"";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20 || u >= 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", u);
            s += buffer;
        } else {
            s += c;
        }
    }
    return s + "\"";
}

// Lines "raw @offset hex" that turn typed into actual: the runs where they
// differ, reading typed as zeros beyond its end (the reader extends data with
// zeros), and the last byte when actual is longer and no run reaches it.
void WriteRaw(std::ostream& out, const char* indent, std::span<const std::uint8_t> actual,
              std::span<const std::uint8_t> typed) {
    const auto expected = [&](std::size_t i) -> std::uint8_t { return i < typed.size() ? typed[i] : 0; };
    const auto emit = [&](std::size_t from, std::size_t end) {
        // Long runs are cut into lines of 32 bytes, each with its own offset: 70 bytes from offset
        // 10 give lines at 10, 42 and 74, the last with 6 bytes.
        for (std::size_t at = from; at < end; at += kRawLineBytes) {
            const std::size_t n = std::min(kRawLineBytes, end - at);
            out << indent << "raw @" << at << ' ' << Hex(actual.subspan(at, n)) << '\n';
        }
    };
    std::size_t covered = 0;
    for (std::size_t i = 0; i < actual.size();) {
        if (actual[i] == expected(i)) {
            ++i;
            continue;
        }
        // A run ends at four equal bytes in a row.
        std::size_t end = i + 1;
        // Differences close together share a run, which saves repeating the offset. With i = 10
        // and end = 11, a difference at byte 13 still passes the test, as 13 + 1 - 11 = 3, and
        // moves end to 14; one at byte 14 would give 4 and start a run of its own.
        for (std::size_t j = end; j < actual.size() && j + 1 - end < 4; ++j)
            if (actual[j] != expected(j)) end = j + 1;
        emit(i, end);
        covered = end;
        i = end;
    }
    // Zeros past the end of typed count as equal and give no run, so the length would be lost.
    // Patching the last byte, even with zero, makes the reader extend its data to the full size.
    if (actual.size() > typed.size() && covered < actual.size()) emit(actual.size() - 1, actual.size());
}

// Mode 0 is printed as a number because its entry in the name table is empty, and an empty word
// would vanish from the text.
std::string ModeText(std::int16_t mode) {
    if (mode >= 1 && mode <= 3) return std::string(kPaintModeNames[static_cast<std::size_t>(mode)]);
    return std::to_string(mode);
}

void WriteHeader(std::ostream& out, const ActHeader& h) {
    out << "name " << Quoted(h.Name()) << '\n';
    out << "origin " << FloatText(h.originX) << ' ' << FloatText(h.originY) << '\n';
    out << "extent " << FloatText(h.width) << ' ' << FloatText(h.height) << '\n';
    // The casts make the stream print numbers; a plain 8-bit value would be printed as a
    // character.
    out << "background " << int(h.red) << ' ' << int(h.green) << ' ' << int(h.blue) << '\n';
    out << "wrap " << h.wrap << "\nscale " << h.scale << "\nshift " << h.shift << '\n';
    out << "azimuth " << h.azimuth << "\ntilt " << h.tilt << "\nintensity " << h.intensity << "\nbevel " << h.bevel
        << '\n';
    out << "layers " << h.layerCount << ' ' << h.layerHeights[0] << ' ' << h.layerHeights[1] << ' '
        << h.layerHeights[2] << '\n';
    // Rebuilds the header that the reader would get from the lines above. Whatever the named
    // fields do not carry, such as bytes behind the end of the name, then shows up as a difference
    // and is printed as a raw patch. A field newly printed above has to be copied here too, or it
    // would be written twice.
    ActHeader typed;
    typed.SetName(h.Name());
    typed.originX = h.originX;
    typed.originY = h.originY;
    typed.width = h.width;
    typed.height = h.height;
    // These two have no words in the text, as encoding fills them in. Copying them keeps them from
    // being printed as patches.
    typed.recordCount = h.recordCount;
    typed.bodySize = h.bodySize;
    typed.red = h.red;
    typed.green = h.green;
    typed.blue = h.blue;
    typed.wrap = h.wrap;
    typed.scale = h.scale;
    typed.shift = h.shift;
    typed.azimuth = h.azimuth;
    typed.tilt = h.tilt;
    typed.intensity = h.intensity;
    typed.bevel = h.bevel;
    typed.layerCount = h.layerCount;
    typed.layerHeights = h.layerHeights;
    WriteRaw(out, "", HeaderBytes(h), HeaderBytes(typed));
}

void WriteShape(std::ostream& out, const ActShape& s) {
    out << "  shape " << (s.IsOpen() ? "open" : "closed") << '\n';
    // The open bit is left out because the word before it already says it. std::dec has to follow,
    // since std::hex stays in force for later numbers on the stream.
    if (s.flags & ~kOpenShape) out << "    shape-flags 0x" << std::hex << (s.flags & ~kOpenShape) << std::dec << '\n';
    if (s.reserved) out << "    reserved " << s.reserved << '\n';
    // Takes off the 8192 that the reader adds, so a stored 8192 is printed as 0. The box is
    // printed even when it would match the points, which keeps the reader from calling FitBox and
    // changing it.
    out << "    box " << s.boxLeft - 8192 << ' ' << s.boxTop - 8192 << ' ' << s.boxRight - 8192 << ' '
        << s.boxBottom - 8192 << '\n';
    out << "    angle " << FloatText(s.angle) << " shear " << FloatText(s.shear) << " widths "
        << FloatText(s.widthScale) << '\n';
    out << "    scale " << FloatText(s.scaleX) << ' ' << FloatText(s.scaleY) << " translate "
        << FloatText(s.translateX) << ' ' << FloatText(s.translateY) << '\n';
    for (const auto& subpath : s.subpaths) {
        out << "    subpath\n";
        for (const ActPoint& p : subpath) {
            const int type = p.Type();
            if (type == kCornerPoint) out << "      corner ";
            else if (type == kControlPoint) out << "      smooth ";
            else out << "      point ";
            out << p.X() << ' ' << p.Y() << ' ' << p.w;
            // The type goes last because the reader asks for it after the width.
            if (type != kCornerPoint && type != kControlPoint) out << ' ' << type;
            out << '\n';
        }
    }
    if (!s.tail.empty()) out << "    tail " << Hex(s.tail) << '\n';
}

// " R G B A" of slot i.
std::string SlotText(const ActColourSlots& slots, int i) {
    const auto at = static_cast<std::size_t>(i);
    return ' ' + std::to_string(slots.red[at]) + ' ' + std::to_string(slots.green[at]) + ' ' +
           std::to_string(slots.blue[at]) + ' ' + std::to_string(slots.alpha[at]);
}

// Copies into typed just what it prints. Slots from stopCount on keep their defaults there, so
// other values in them differ and come out through WriteRaw.
void WriteStops(std::ostream& out, const ActGradient& g, ActGradient& typed) {
    typed.stopCount = g.stopCount;
    for (int i = 0; i < g.stopCount; ++i) {
        out << "    stop " << int(g.position[i]) << SlotText(g.colours, i) << '\n';
        typed.position[i] = g.position[i];
        typed.colours.CopySlot(g.colours, i);
    }
}

// Prints the fields by name while building typed, the data the reader will encode from those
// words. The closing WriteRaw prints where the real data differs from it. For a kind without typed
// fields typed stays empty, so all the data goes out as patches against zeros.
void WritePaint(std::ostream& out, const ActPaint& p) {
    out << "  paint " << ModeText(p.mode) << ' ';
    const auto named = std::find_if(kPaintKindNames.begin(), kPaintKindNames.end(),
                                    [&](const KindName& k) { return k.kind == p.kind; });
    if (named == kPaintKindNames.end()) out << "kind " << p.kind;
    else out << named->name;
    std::vector<std::uint8_t> typed;
    switch (p.kind) {
    case kFlat: {
        const ActFlatPaint f = DecodeFlat(p.data);
        out << ' ' << int(f.red) << ' ' << int(f.green) << ' ' << int(f.blue) << ' ' << int(f.alpha) << '\n';
        typed = Encode(f);
        break;
    }
    case kLinearGradient:
    case kRadialGradient:
    case kEdgeRamp: {
        const ActGradient g = DecodeGradient(p.data);
        ActGradient t;
        // Only printed parameters are copied into t. The fifth parameter of a linear gradient, or
        // any parameter of an edge ramp, is therefore left to the raw patches if it differs from
        // the default.
        if (p.kind != kEdgeRamp) {
            out << " angle " << g.params[0] << " offset " << g.params[1] << ' ' << g.params[2];
            for (int i = 0; i < 3; ++i) t.params[i] = g.params[i];
            t.params[3] = g.params[3];
            if (p.kind == kLinearGradient) {
                out << " length " << g.params[3];
            } else {
                out << " radius " << g.params[3] << ' ' << g.params[4];
                t.params[4] = g.params[4];
            }
        }
        out << '\n';
        WriteStops(out, g, t);
        typed = Encode(t);
        break;
    }
    case kRandomPick: {
        const ActRandomPickPaint r = DecodeRandomPick(p.data);
        ActRandomPickPaint t;
        t.count = r.count;
        t.seed = r.seed;
        out << " seed " << r.seed << '\n';
        for (int i = 0; i < r.count; ++i) {
            out << "    colour" << SlotText(r.colours, i) << '\n';
            t.colours.CopySlot(r.colours, i);
        }
        typed = Encode(t);
        break;
    }
    case kBitmap: {
        ActBitmapPaint b = DecodeBitmap(p.data);
        out << ' ' << b.width << ' ' << b.height << " rect " << b.left << ' ' << b.top << ' ' << b.right << ' '
            << b.bottom << '\n';
        // Rows from the top as seen; stored bottom row first; RRGGBBAA per
        // pixel. A bitmap without pixels lists no rows, however many it names.
        for (std::int64_t row = b.width > 0 ? b.height - 1 : -1; row >= 0; --row) {
            out << "    row";
            for (std::int64_t x = 0; x < b.width; ++x) {
                const std::uint8_t* px = &b.pixels[static_cast<std::size_t>((row * b.width + x) * 4)];
                const std::uint8_t rgba[4] = {px[2], px[1], px[0], px[3]};
                out << ' ' << Hex(rgba);
            }
            out << '\n';
        }
        // unread has no word in the text, so it is cleared before encoding and a nonzero value can
        // show up as a difference.
        b.unread = 0;
        typed = Encode(b);
        break;
    }
    default:
        out << '\n';
        break;
    }
    WriteRaw(out, "    ", p.data, typed);
}

void WriteLayer(std::ostream& out, const ActLayer& l) {
    // The profile is used directly as an index into the seven names, so it has to be 0..6 by now.
    out << "  layer " << l.layer << " profile " << kProfileNames[static_cast<std::size_t>(l.profile)] << " gloss "
        << l.gloss;
    // The reader starts from a default ActLayer, so the word is needed only when the value differs
    // from that default. It has to stand before the curve word, after which the reader no longer
    // accepts it.
    if (l.reserved != ActLayer{}.reserved) out << " reserved " << l.reserved;
    std::vector<std::uint8_t> typed;
    if (l.profile == kProfileCustom) {
        const ActProfileCurve c = DecodeProfileCurve(l.data);
        ActProfileCurve t;
        t.count = c.count;
        t.kind = c.kind;
        if (c.kind == kSplineCurve) out << " spline";
        else if (c.kind == kStraightCurve) out << " straight";
        else out << " curve " << c.kind;
        out << '\n';
        for (int i = 0; i < c.count; ++i) {
            out << "    point " << int(c.x[i]) << ' ' << int(c.y[i]) << '\n';
            t.x[i] = c.x[i];
            t.y[i] = c.y[i];
        }
        typed = Encode(t);
    } else {
        out << '\n';
    }
    WriteRaw(out, "    ", l.data, typed);
}

void WriteTexture(std::ostream& out, const ActTexture& t) {
    out << "  texture";
    if (t.version != 1) out << " version " << t.version;
    out << '\n';
    std::vector<std::uint8_t> typed;
    if (t.version == 1) {
        const ActTextureSetup s = DecodeTextureSetup(t.data);
        for (int i = 0; i < kTextureGenerators; ++i) {
            // A generator whose values are all zero is left out, which relies on the reader's
            // ActTextureSetup starting with zeros.
            if (!s.amount[i] && !s.seed[i] && !s.falloff[i] && !s.smoothing[i] && !s.tile[i]) continue;
            out << "    generator " << i << " amount " << s.amount[i] << " seed " << s.seed[i] << " falloff "
                << s.falloff[i] << " smoothing " << s.smoothing[i] << " tile " << s.tile[i] << '\n';
        }
        typed = Encode(s);
    }
    WriteRaw(out, "    ", t.data, typed);
}

}  // namespace

// Puts out the blocks in a fixed order: header, records, trailing bytes. The first line is a
// comment to the reader, so its count is for people only and is not checked.
std::string WriteActText(const ActPicture& picture) {
    std::ostringstream out;
    out << "# ACT picture: " << picture.body.records.size() << " records\n";
    WriteHeader(out, picture.header);
    for (const ActRecord& r : picture.body.records) {
        out << "\nrecord\n";
        if (r.IsMarked()) out << "  marked\n";
        // Bits for the blocks are left out because the blocks printed below stand for them, and
        // the marked bit because it has its own word.
        if (r.flags & ~(kBlockFlags | kMarked)) out << "  flags 0x" << std::hex << (r.flags & ~(kBlockFlags | kMarked)) << std::dec << '\n';
        if (r.shape) WriteShape(out, *r.shape);
        if (r.paint) WritePaint(out, *r.paint);
        if (r.layer) WriteLayer(out, *r.layer);
        if (r.texture) WriteTexture(out, *r.texture);
    }
    if (!picture.body.trailing.empty()) {
        out << '\n';
        // The reader joins trailing lines in order, so cutting the bytes into pieces of 32 loses
        // nothing.
        for (std::size_t at = 0; at < picture.body.trailing.size(); at += kRawLineBytes)
            out << "trailing "
                << Hex(std::span(picture.body.trailing).subspan(at, std::min(kRawLineBytes, picture.body.trailing.size() - at)))
                << '\n';
    }
    return out.str();
}

}  // namespace canvora::act
