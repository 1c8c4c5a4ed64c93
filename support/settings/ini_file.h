// A private INI file by path, read and written with the semantics of the
// Windows private-profile functions (see ini_document.h). Every write goes
// through a temporary file and a rename, so a crash or a full disk never
// leaves a half-written settings file; a missing file or section is created.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // while a Batch lives, writes of this IniFile are kept in memory (reads
    // see them); Commit (or the destructor) applies them to the file as it is
    // then, in one replacement. One Batch per IniFile at a time.
    class Batch {
    public:
        explicit Batch(IniFile& file);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // True when the file holds every write of the batch. False when a
        // write was refused (the accepted ones still land) or the file could
        // not be read or replaced (it then keeps its old contents).
        bool Commit();

    private:
        IniFile& file_;
        bool committed_ = false;
    };

private:
    struct PendingWrite {
        std::string section, key, value;
    };

    // The file's document with the batch's writes applied; false when the
    // file exists but cannot be read whole.
    bool Load(IniDocument& document) const;
    bool Write(const std::string& section, const std::string& key, const std::string& value);
    // Reads, changes and replaces the file under the folder's lock.
    bool Update(const std::vector<PendingWrite>& writes);
    // A refused write; a Batch remembers it for its Commit.
    bool Refuse();

    std::string path_;
    std::unique_ptr<std::vector<PendingWrite>> batch_;  // while a Batch lives
    bool batchRefused_ = false;
};

}  // namespace canvora::support
