// A private INI file by path, read and written with the semantics of the
// Windows private-profile functions (see ini_document.h). Every write goes
// through a temporary file and a rename, so a crash or a full disk never
// leaves a half-written settings file; a missing file or section is created.
#pragma once

#include <memory>
#include <string>

#include "support/settings/ini_document.h"

namespace canvora::support {

class IniFile {
public:
    // The longest value a write accepts (the profile functions' 260-byte
    // buffer with its terminator). A longer one is refused, not cut: a cut
    // path would name another file.
    static constexpr int kMaxValue = 259;
    // A larger file reads as missing and is never rewritten.
    static constexpr std::uint64_t kMaxFileBytes = 16u << 20;

    explicit IniFile(std::string path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::string& Path() const { return path_; }

    // The value as an integer: leading blanks, a sign and digits, reading
    // stops at anything else (no digits give 0, out of range saturates); a
    // missing or empty value gives fallback.
    int GetInt(const std::string& section, const std::string& key, int fallback) const;
    // The value, or fallback when the file, section or key is missing.
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& fallback = std::string()) const;
    // As GetPrivateProfileString: copies at most size - 1 bytes (never
    // splitting a UTF-8 character) and a terminator into out and returns the
    // bytes copied; a null fallback is "", and its trailing blanks are dropped.
    int GetString(const std::string& section, const std::string& key, const char* fallback, char* out,
                  int size) const;

    // True when the file now holds the value. A value longer than kMaxValue,
    // or a name or value with a line break, is refused and changes nothing.
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool WriteString(const std::string& section, const std::string& key, const std::string& text);
    bool WriteFormat(const std::string& section, const std::string& key, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    // Many writes in one rewrite of the file (a program's settings at exit):
    // while a Batch lives, writes and reads of this IniFile go to a copy in
    // memory; Commit (or the destructor) writes it once.
    class Batch {
    public:
        explicit Batch(IniFile& file);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // True when the file holds every write of the batch (or nothing
        // was written). False when a write was refused or the file could not
        // be replaced; the file then keeps its old contents, and the refused
        // writes are also reported by their own calls.
        bool Commit();

    private:
        IniFile& file_;
        bool committed_ = false;
    };

private:
    // The file's document; false when it exists but cannot be read whole.
    bool Load(IniDocument& document) const;
    bool Write(const std::string& section, const std::string& key, const std::string& value);
    // A refused write; a Batch remembers it for its Commit.
    bool Refuse();

    std::string path_;
    // While a Batch lives: the pending document, whether the file could be
    // read (an unreadable file is never replaced), whether a write was
    // refused, whether any was accepted.
    std::unique_ptr<IniDocument> batch_;
    bool batchLoaded_ = true;
    bool batchRefused_ = false;
    bool batchChanged_ = false;
};

}  // namespace canvora::support
