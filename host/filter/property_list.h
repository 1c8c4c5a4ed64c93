// What an image editor reads of main before it calls it: the property list
// (resource "PIPL" 16000), which makes main a filter of the category
// "Canvora Atelier" with its entry point, and the scripting terminology
// (resource "AETE" 16000), which names the settings an action records.
// Both are our own byte layouts, little-endian, written at build time and
// embedded in Main.dll; the readers treat their input as hostile.
//
// Property list: u32 version (0), u32 count, then per property u32 vendor,
// u32 key, u32 id (0), u32 length and length bytes, zero-padded to a
// multiple of 4. Texts are length-prefixed (one length byte) or, for the
// entry point and the terminology's scope, zero-terminated.
//
// Terminology: u16 version (1), the suite (name, description, code), its one
// event (name, description, class, event code, direct parameter type) and
// u16 count parameters (name, key, type, description); texts length-prefixed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/filter/filter_record.h"

namespace canvora::host::filter {

inline constexpr const char* kPropertyListType = "PIPL";
inline constexpr const char* kTerminologyType = "AETE";
inline constexpr const char* kFilterResourceName = "16000";
inline constexpr std::uint16_t kTerminologyId = 16000;

inline constexpr FourCharCode kVendor = FourChars("8BIM");
inline constexpr FourCharCode kKindKey = FourChars("kind");
inline constexpr FourCharCode kNameKey = FourChars("name");
inline constexpr FourCharCode kCategoryKey = FourChars("catg");
inline constexpr FourCharCode kVersionKey = FourChars("vers");
inline constexpr FourCharCode kEntryPointKey = FourChars("wx86");
inline constexpr FourCharCode kTerminologyKey = FourChars("hstm");
inline constexpr FourCharCode kModesKey = FourChars("mode");
inline constexpr FourCharCode kFilterCasesKey = FourChars("fici");
inline constexpr FourCharCode kFilterKind = FourChars("8BFM");
// The class and event code of main's recorded actions.
inline constexpr FourCharCode kEventCode = FourChars("cAtl");
inline constexpr std::uint32_t kInterfaceVersion = 0x00040000;  // 4.0
inline constexpr std::uint16_t kRgbMode = 0x0008;               // the only colour mode main takes

struct Property {
    FourCharCode vendor = kVendor;
    FourCharCode key = 0;
    std::vector<std::uint8_t> data;
    bool operator==(const Property&) const = default;
};

// main's eight properties.
std::vector<Property> FilterProperties();
std::vector<std::uint8_t> EncodeProperties(const std::vector<Property>& properties);
// Nothing for a list that is cut, overlong or otherwise malformed.
std::optional<std::vector<Property>> DecodeProperties(std::span<const std::uint8_t> bytes);
// The zero-terminated text of the first property key holds; empty without one.
std::string PropertyText(const std::vector<Property>& properties, FourCharCode key);

struct TerminologyParameter {
    std::string name;
    FourCharCode key = 0;
    FourCharCode type = 0;
    std::string description;
    bool operator==(const TerminologyParameter&) const = default;
};

struct Terminology {
    std::string suiteName, suiteDescription;
    FourCharCode suiteCode = 0;
    std::string eventName, eventDescription;
    FourCharCode eventClass = 0, eventCode = 0;
    FourCharCode directType = 0;
    std::vector<TerminologyParameter> parameters;
    bool operator==(const Terminology&) const = default;
};

// main's suite "KaPlugin" with its event "CanvoraAtelier" and seven integers.
Terminology FilterTerminology();
std::vector<std::uint8_t> EncodeTerminology(const Terminology& terminology);
std::optional<Terminology> DecodeTerminology(std::span<const std::uint8_t> bytes);

}  // namespace canvora::host::filter
