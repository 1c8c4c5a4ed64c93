#include "support/settings/ini_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/file_replace.h"
#include "platform/plain_files.h"
#include "support/plain_number.h"

namespace canvora::support {

IniFile::IniFile(std::string path) : path_(std::move(path)) {}
IniFile::~IniFile() = default;

bool IniFile::Load(IniDocument& document) const {
    if (batch_) {
        document = *batch_;
        return batchLoaded_;
    }
    std::string text;
    switch (platform::ReadWholeFile(path_, kMaxFileBytes, text)) {
        case platform::ReadResult::Ok: document = IniDocument(text); return true;
        case platform::ReadResult::Missing: document = IniDocument(); return true;
        default: document = IniDocument(); return false;
    }
}

int IniFile::GetInt(const std::string& section, const std::string& key, int fallback) const {
    IniDocument document;
    Load(document);
    auto value = document.Find(section, key);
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
    fallbackText.erase(fallbackText.find_last_not_of(' ') + 1);
    const std::string value = GetString(section, key, fallbackText);
    std::size_t n = std::min(value.size(), static_cast<std::size_t>(size - 1));
    // Back off to a character boundary: a cut sequence is not text.
    if (n < value.size())
        while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

bool IniFile::Refuse() {
    if (batch_) batchRefused_ = true;
    return false;
}

bool IniFile::Write(const std::string& section, const std::string& key, const std::string& value) {
    if (value.size() > static_cast<std::size_t>(kMaxValue)) return Refuse();
    if (batch_) {
        if (!batchLoaded_ || !batch_->Set(section, key, value)) return Refuse();
        batchChanged_ = true;
        return true;
    }
    IniDocument document;
    // An unreadable file is left alone rather than replaced by one key.
    if (!Load(document) || !document.Set(section, key, value)) return false;
    return platform::ReplaceFileContents(path_, document.Text());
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
    va_end(args);
    // A text that did not fit is refused whole.
    if (n < 0 || n > kMaxValue) return Refuse();
    return Write(section, key, std::string(buffer, static_cast<std::size_t>(n)));
}

IniFile::Batch::Batch(IniFile& file) : file_(file) {
    auto document = std::make_unique<IniDocument>();
    file_.batchLoaded_ = file_.Load(*document);
    file_.batchRefused_ = false;
    file_.batchChanged_ = false;
    file_.batch_ = std::move(document);
}

IniFile::Batch::~Batch() {
    if (!committed_) Commit();
}

bool IniFile::Batch::Commit() {
    if (committed_) return false;
    committed_ = true;
    auto document = std::move(file_.batch_);
    // Accepted writes land even when another was refused.
    const bool written = !file_.batchChanged_ || platform::ReplaceFileContents(file_.path_, document->Text());
    return written && file_.batchLoaded_ && !file_.batchRefused_;
}

}  // namespace canvora::support
