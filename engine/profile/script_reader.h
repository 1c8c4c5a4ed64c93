// ScriptReader: reads the parameter text of a run, key=value items separated
// by "," or ";" ("ImageID=12, Scale=7, FocusLoop=\"...\""). Keys include the
// "=". A key counts at the start of the text or right after a blank, a tab,
// "," or ";" (so "Touch=5 Scale=7" holds both), never inside a quoted value
// (FocusLoop="x Scale=99" holds no Scale). A value runs to the next
// separator; quoted values have no escapes. The reader keeps no state.
#pragma once

#include <cstddef>

namespace canvora::engine {

class ScriptReader {
public:
    // A value is at most this many characters; longer ones are cut.
    static constexpr int kLongestValue = 4091;

    // Copies the value of key into out (at most outSize - 1 characters,
    // NUL-terminated), dropping blanks and tabs when dropBlanks is set.
    // 1 when found, else 0 and out unchanged.
    int FindKey(const char* text, const char* key, char* out, std::size_t outSize, bool dropBlanks) const;
    // The value as an integer limited to minimum..maximum (raised to the
    // minimum first, then lowered to the maximum); defaultValue when missing.
    int GetInt(const char* text, const char* key, int minimum, int maximum, int defaultValue) const;
    // out (which holds outLength + 1 bytes, outLength at most kLongestValue + 1)
    // first receives defaultText (unless it is null or out itself); when the
    // key's value is enclosed in double quotes it receives the text between
    // them, at most outLength characters, NUL-terminated.
    void GetString(const char* text, const char* key, char* out, int outLength, const char* defaultText,
                   bool dropBlanks) const;
};

}  // namespace canvora::engine
