/*
 * Builds main's property list and scripting terminology as values and converts both to and from
 * bytes. FilterProperties and FilterTerminology supply the contents, the encoders write them
 * through Writer, and the decoders read them back through Reader in the same field order, so a
 * field changed on one side must change on the other. Reader remembers a failure, which lets a
 * decoder read several fields and test Good once before it relies on them. A decoder gives the
 * whole value or nothing.
 */
#include "host/filter/property_list.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "host/filter/filter_params.h"

namespace canvora::host::filter {

namespace {

constexpr FourCharCode kImageReference = FourChars("#ImR");

class Writer {
public:
    void U16(std::uint16_t v) { Bytes(&v, 2); }
    void U32(std::uint32_t v) { Bytes(&v, 4); }
    // The length has a single byte, so a longer text is cut to its first 255 bytes.
    void Pascal(const std::string& text) {
        const std::size_t length = std::min<std::size_t>(text.size(), 255);
        out.push_back(static_cast<std::uint8_t>(length));
        Bytes(text.data(), length);
    }
    // The extra byte is the zero that c_str guarantees after the text.
    void Terminated(const std::string& text) { Bytes(text.c_str(), text.size() + 1); }
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + n);
    }
    std::vector<std::uint8_t> out;
};

// Reads from a span; every read checks its room first and a failed read
// fails every later one.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Good() const { return good_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    std::uint16_t U16() {
        std::uint16_t v = 0;
        Copy(&v, 2);
        return v;
    }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        Copy(&v, 4);
        return v;
    }
    std::string Pascal() {
        const std::uint8_t length = Byte();
        std::string text(length, '\0');
        Copy(text.data(), length);
        // A text that was cut short would still hold its filler zeros, so a failed read gives an
        // empty string instead.
        return good_ ? text : std::string();
    }
    std::vector<std::uint8_t> Take(std::size_t n) {
        // The room is checked before the vector is made, so a huge length in damaged input
        // allocates nothing.
        if (!Has(n)) return {};
        std::vector<std::uint8_t> out(bytes_.begin() + at_, bytes_.begin() + at_ + n);
        at_ += n;
        return out;
    }
    void Skip(std::size_t n) {
        if (Has(n)) at_ += n;
    }

private:
    bool Has(std::size_t n) {
        // at_ never passes the end, so the subtraction cannot wrap; at_ + n could overflow for a
        // large n.
        good_ = good_ && n <= bytes_.size() - at_;
        return good_;
    }
    std::uint8_t Byte() {
        std::uint8_t v = 0;
        Copy(&v, 1);
        return v;
    }
    void Copy(void* out, std::size_t n) {
        if (!Has(n)) return;
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool good_ = true;
};

Property Make(FourCharCode key, const std::function<void(Writer&)>& fill) {
    Writer w;
    fill(w);
    return {kVendor, key, std::move(w.out)};
}

}  // namespace

std::vector<Property> FilterProperties() {
    return {
        Make(kKindKey, [](Writer& w) { w.U32(kFilterKind); }),
        Make(kNameKey, [](Writer& w) { w.Pascal("KA5..."); }),
        Make(kCategoryKey, [](Writer& w) { w.Pascal("Canvora Atelier"); }),
        Make(kVersionKey, [](Writer& w) { w.U32(kInterfaceVersion); }),
        Make(kEntryPointKey, [](Writer& w) { w.Terminated("ENTRYPOINT"); }),
        Make(kTerminologyKey,
             [](Writer& w) {
                 w.U32(0);  // terminology version
                 // FilterTerminology uses this same value for its event class and its event code.
                 w.U32(kEventCode);
                 w.U32(kEventCode);
                 w.U16(kTerminologyId);
                 w.Terminated("CAtelier");
             }),
        Make(kModesKey, [](Writer& w) { w.U16(kRgbMode); }),
        Make(kFilterCasesKey,
             [](Writer& w) {
                 // Flat picture, flat selection, flat selection with a
                 // border, then the four cases with transparency: input
                 // handling, output handling and two flag bytes each.
                 const std::uint8_t flat[4] = {1, 1, 3, 0}, transparent[4] = {4, 1, 3, 0};
                 for (int i = 0; i < 3; ++i) w.Bytes(flat, 4);
                 for (int i = 0; i < 4; ++i) w.Bytes(transparent, 4);
             }),
    };
}

std::vector<std::uint8_t> EncodeProperties(const std::vector<Property>& properties) {
    Writer w;
    w.U32(0);
    w.U32(static_cast<std::uint32_t>(properties.size()));
    for (const Property& p : properties) {
        w.U32(p.vendor);
        w.U32(p.key);
        w.U32(0);
        // The length counts the data without its padding; DecodeProperties works the padding out
        // again from it.
        w.U32(static_cast<std::uint32_t>(p.data.size()));
        // The list header takes 8 bytes and a property header 16, so the data starts on a multiple
        // of 4 and padding the whole output pads the data. The name "KA5..." takes 7 bytes with
        // its length byte and gets one zero.
        w.Bytes(p.data.data(), p.data.size());
        while (w.out.size() % 4) w.out.push_back(0);
    }
    // A member of a local is not moved by a plain return; without std::move the bytes would be
    // copied.
    return std::move(w.out);
}

std::optional<std::vector<Property>> DecodeProperties(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    // On empty input the failed read also gives 0 and passes this test; the Good test below
    // refuses it.
    if (r.U32() != 0) return std::nullopt;
    const std::uint32_t count = r.U32();
    // Each property takes 16 bytes at least: a count beyond them is a lie.
    if (!r.Good() || count > bytes.size() / 16) return std::nullopt;
    std::vector<Property> properties;
    for (std::uint32_t i = 0; i < count; ++i) {
        Property p;
        p.vendor = r.U32();
        p.key = r.U32();
        // The id is read only to step over it, so a list with another id is accepted and the id is
        // lost.
        r.U32();
        const std::uint32_t length = r.U32();
        p.data = r.Take(length);
        // A length of 7 skips 1 byte and a length of 8 skips none. The padding's values are not
        // checked.
        r.Skip((4 - length % 4) % 4);
        if (!r.Good()) return std::nullopt;
        properties.push_back(std::move(p));
    }
    // Bytes left after the last property make the list malformed too.
    if (!r.AtEnd()) return std::nullopt;
    return properties;
}

std::string PropertyText(const std::vector<Property>& properties, FourCharCode key) {
    for (const Property& p : properties) {
        // Only the key is compared, not the vendor, and a later property with the same key is not
        // looked at. A length-prefixed text such as the category holds no zero byte and so gives
        // an empty result.
        if (p.key != key) continue;
        const auto end = std::find(p.data.begin(), p.data.end(), 0);
        if (end == p.data.end()) return {};  // not terminated: not a text
        return std::string(p.data.begin(), end);
    }
    return {};
}

Terminology FilterTerminology() {
    Terminology t;
    t.suiteName = "KaPlugin";
    t.suiteDescription = "KA plug-ins";
    t.suiteCode = kEventCode;
    t.eventName = "CanvoraAtelier";
    t.eventDescription = "KA filter plug-in";
    t.eventClass = kEventCode;
    t.eventCode = kEventCode;
    t.directType = kImageReference;
    // The names and the keys are paired by position, so both arrays must keep the same order and
    // the loop's count of 7.
    const char* names[] = {"scale", "base", "touch", "color", "deform", "focus", "material"};
    const FourCharCode keys[] = {kKeyLevels[0], kKeyLevels[1], kKeyLevels[2], kKeyLevels[3],
                                 kKeyLevels[4], kKeyLevels[5], kKeyMaterial};
    for (int i = 0; i < 7; ++i)
        t.parameters.push_back({names[i], keys[i], kTypeInteger, std::string("ka ") + names[i]});
    return t;
}

std::vector<std::uint8_t> EncodeTerminology(const Terminology& t) {
    Writer w;
    // Unlike the property list, this layout has no padding: each field follows the last one
    // directly.
    w.U16(1);
    w.Pascal(t.suiteName);
    w.Pascal(t.suiteDescription);
    w.U32(t.suiteCode);
    w.Pascal(t.eventName);
    w.Pascal(t.eventDescription);
    w.U32(t.eventClass);
    w.U32(t.eventCode);
    w.U32(t.directType);
    w.U16(static_cast<std::uint16_t>(t.parameters.size()));
    for (const TerminologyParameter& p : t.parameters) {
        w.Pascal(p.name);
        w.U32(p.key);
        w.U32(p.type);
        w.Pascal(p.description);
    }
    return std::move(w.out);
}

std::optional<Terminology> DecodeTerminology(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    Terminology t;
    // Empty input is refused here already, since a failed read gives 0.
    if (r.U16() != 1) return std::nullopt;
    t.suiteName = r.Pascal();
    t.suiteDescription = r.Pascal();
    t.suiteCode = r.U32();
    t.eventName = r.Pascal();
    t.eventDescription = r.Pascal();
    t.eventClass = r.U32();
    t.eventCode = r.U32();
    t.directType = r.U32();
    const std::uint16_t count = r.U16();
    // Testing Good in the loop stops a false count at the first failed read; otherwise up to 65535
    // empty parameters would be added.
    for (std::uint16_t i = 0; i < count && r.Good(); ++i) {
        TerminologyParameter p;
        p.name = r.Pascal();
        p.key = r.U32();
        p.type = r.U32();
        p.description = r.Pascal();
        t.parameters.push_back(std::move(p));
    }
    // The loop may have ended on a failure, so this test must come before the result is returned.
    if (!r.Good() || !r.AtEnd()) return std::nullopt;
    return t;
}

}  // namespace canvora::host::filter
