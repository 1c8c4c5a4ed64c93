/*
 * Reads numbers with from_chars, which ignores the locale, and maps its errors to fixed results
 * instead of reporting them. Both parsers first strip what from_chars would reject, then let it
 * stop at the first character that does not fit. Out-of-range input becomes an infinity, a zero or
 * an int limit.
 */
#include "support/plain_number.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace canvora::support {

namespace {

// Drops leading white space and one '+' (which from_chars does not accept).
// Returns false when what follows the '+' is another sign.
bool SkipBlanksAndPlus(std::string_view& text) {
    // Text that is all blanks becomes empty, which from_chars then reports as invalid, so the
    // caller returns 0.
    const auto start = text.find_first_not_of(" \t\r\n\v\f");
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
    }
    return true;
}

// For a number from_chars found too large or too small: which of the two.
bool Overflows(std::string_view number) {
    const auto e = number.find_first_of("eE");
    // The exponent's sign decides: "1e400" is too large, "1e-400" too small.
    if (e != std::string_view::npos) return e + 1 >= number.size() || number[e + 1] != '-';
    // Without an exponent, only a non-zero digit before the point can mean too large.
    const auto digits = number.substr(0, number.find('.'));
    return digits.find_first_of("123456789") != std::string_view::npos;
}

}  // namespace

double ParseDecimal(std::string_view text) {
    if (!SkipBlanksAndPlus(text)) return 0.0;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::invalid_argument) return 0.0;
    if (ec == std::errc::result_out_of_range) {
        const bool negative = text.front() == '-';
        // Cut at end, so an 'e' in trailing text is not taken for an exponent.
        const auto number = text.substr(0, static_cast<std::size_t>(end - text.data()));
        const double magnitude = Overflows(number) ? HUGE_VAL : 0.0;
        return negative ? -magnitude : magnitude;
    }
    return value;
}

int ParseInteger(std::string_view text) {
    if (!SkipBlanksAndPlus(text)) return 0;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::invalid_argument) return 0;
    if (ec == std::errc::result_out_of_range) return text.front() == '-' ? INT_MIN : INT_MAX;
    return value;
}

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast, so infinities from ParseDecimal saturate too.
    if (value >= 2147483647.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace canvora::support
