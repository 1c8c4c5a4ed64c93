// Byte counts as short texts with the units K, M, G and T (decimal), for the
// batch, job and resize dialogs.
#pragma once

#include <string>

namespace canvora::launcher {

class SizeText {
public:
    static constexpr int kMinWidth = 2;
    static constexpr int kMaxWidth = 255;

    // The width is clamped to 2..255; returns the object.
    SizeText& SetLayout(int width, bool rightAlign);

    // "1.5M", "1K", "999 " (a blank after a plain count): the integer part and
    // the first decimal digit, truncated, of the value in the largest unit
    // that makes it at least 1; no ".0". Cut to the width and, right-aligned,
    // padded on the left with blanks to exactly the width.
    std::string Format(double value) const;

private:
    int width_ = kMaxWidth;
    bool rightAlign_ = false;
};

}  // namespace canvora::launcher
