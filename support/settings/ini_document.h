// The text of an INI file, read and edited with the rules of the Windows
// private-profile functions: sections and keys compared without regard to
// ASCII case, blanks around keys and values trimmed, one pair of surrounding
// quotes stripped from a value, the first of duplicate sections or keys wins.
// Lines end in CR LF or LF when read and in CR LF when written, so the files
// stay exchangeable with Windows programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace canvora::support {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    // The value of key in section, or nothing when either is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Sets key in section: an existing key is updated where it stands, a new
    // key goes after the section's last entry, a missing section is added at
    // the end. False (nothing changed) for a name or value that would not
    // read back as written: a line break or NUL anywhere, an empty name, a
    // ']' in a section, a '=' in a key, a key starting with '[' or ';'.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Every line with CR LF after it.
    std::string Text() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace canvora::support
