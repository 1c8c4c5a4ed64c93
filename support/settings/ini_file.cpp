/*
 * Reads and writes single values of an INI file, going back to the disk for each call rather than
 * keeping a parsed copy. A direct write takes the folder lock, loads the file, edits it and
 * replaces it whole. While a Batch is open, writes are only queued, and Load lays them over the
 * file's contents so that reads already see them. Commit then saves the queue in one replacement.
 */
#include "support/settings/ini_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/file_replace.h"
#include "platform/folder_lock.h"
#include "platform/plain_files.h"
#include "support/cut_copy.h"
#include "support/plain_number.h"

namespace canvora::support {

IniFile::IniFile(std::string path) : path_(std::move(path)) {}
IniFile::~IniFile() = default;

bool IniFile::Load(IniDocument& document) const {
    std::string text;
    bool readable = true;
    switch (platform::ReadWholeFile(path_, kMaxFileBytes, text)) {
        case platform::ReadResult::Ok: document = IniDocument(text); break;
        case platform::ReadResult::Missing: document = IniDocument(); break;
        // The caller gets an empty document here, so reads fall back to their defaults, while the
        // false result stops Update from saving.
        default: document = IniDocument(); readable = false; break;
    }
    if (batch_)
        for (const PendingWrite& write : *batch_) document.Set(write.section, write.key, write.value);
    return readable;
}

int IniFile::GetInt(const std::string& section, const std::string& key, int fallback) const {
    IniDocument document;
    Load(document);
    auto value = document.Find(section, key);
    // An empty value gives the fallback, but text without digits, such as "abc", gives 0.
    if (!value || value->empty()) return fallback;
    return ParseInteger(*value);
}

std::string IniFile::GetString(const std::string& section, const std::string& key,
                               const std::string& fallback) const {
    IniDocument document;
    Load(document);
    return document.Find(section, key).value_or(fallback);
}

int IniFile::GetString(const std::string& section, const std::string& key, const char* fallback, char* out,
                       int size) const {
    if (!out || size <= 0) return 0;
    std::string fallbackText = fallback ? fallback : "";
    // For a text of blanks alone, npos + 1 wraps to 0 and the whole text is erased.
    fallbackText.erase(fallbackText.find_last_not_of(' ') + 1);
    const std::string value = GetString(section, key, fallbackText);
    // One byte is kept for the NUL. With size 4 and "ab" followed by a two-byte character, the cut
    // falls back from 3 bytes to 2, and 2 is returned.
    const std::size_t n = WholeCharacters(value, static_cast<std::size_t>(size - 1));
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

bool IniFile::Refuse() {
    // Remembered so that Commit can report a refusal even when the caller ignored the result of
    // the write.
    if (batch_) batchRefused_ = true;
    return false;
}

bool IniFile::Update(const std::vector<PendingWrite>& writes) {
    // Held from before the read until after the replacement. Taken later, it would let another
    // holder's change slip in between and be overwritten.
    const platform::FolderLock lock(platform::FolderOfFile(path_));
    IniDocument document;
    // An unreadable file is left alone rather than replaced by a few keys.
    if (!Load(document)) return false;
    // One refused write abandons the whole list before anything reaches the disk.
    for (const PendingWrite& write : writes)
        if (!document.Set(write.section, write.key, write.value)) return false;
    return platform::ReplaceFileContents(path_, document.Text());
}

bool IniFile::Write(const std::string& section, const std::string& key, const std::string& value) {
    // Whether a document takes the write does not depend on what it holds.
    if (value.size() > static_cast<std::size_t>(kMaxValue) || !IniDocument().Set(section, key, value))
        return Refuse();
    if (batch_) {
        // True here means queued; whether it was saved is known only from Commit.
        batch_->push_back({section, key, value});
        return true;
    }
    return Update({{section, key, value}});
}

bool IniFile::WriteInt(const std::string& section, const std::string& key, int value) {
    return Write(section, key, std::to_string(value));
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& text) {
    return Write(section, key, text);
}

bool IniFile::WriteFormat(const std::string& section, const std::string& key, const char* format, ...) {
    char buffer[kMaxValue + 1];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    // vsnprintf returns the length the full text needs, without the NUL, so exactly kMaxValue
    // characters still fit the buffer.
    va_end(args);
    // A text that did not fit is refused whole.
    if (n < 0 || n > kMaxValue) return Refuse();
    return Write(section, key, std::string(buffer, static_cast<std::size_t>(n)));
}

IniFile::Batch::Batch(IniFile& file) : file_(file) {
    // Replaces any list already pending, so only one batch may be open on a file at a time.
    file_.batch_ = std::make_unique<std::vector<PendingWrite>>();
    file_.batchRefused_ = false;
}

IniFile::Batch::~Batch() {
    // Saves a batch left open, but the outcome is lost; call Commit to learn it.
    if (!committed_) Commit();
}

bool IniFile::Batch::Commit() {
    if (committed_) return false;
    committed_ = true;
    // Moving the list out ends batch mode before Update runs, so its Load sees only the file and
    // later writes go straight to disk.
    const std::unique_ptr<std::vector<PendingWrite>> writes = std::move(file_.batch_);
    const bool written = writes->empty() || file_.Update(*writes);
    // Accepted writes are saved even if another was refused, so false does not mean that the file
    // is unchanged.
    return written && !file_.batchRefused_;
}

}  // namespace canvora::support
