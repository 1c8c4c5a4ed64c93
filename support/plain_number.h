// Decimal numbers in profile and script texts, read without the C locale:
// Qt hosts set the user's locale, which would turn "0.5" into 0 elsewhere.
#pragma once

#include <string_view>

namespace canvora::support {

// Leading blanks and one '+' or '-' allowed; reading stops at the first
// character that does not fit; no digits give 0. Too large a value gives
// +-infinity, too small a one 0.
double ParseDecimal(std::string_view text);

// Leading blanks, an optional sign, digits; anything else ends it; no digits
// give 0. Values beyond int saturate at INT_MIN / INT_MAX.
int ParseInteger(std::string_view text);

// A profile value as an int: truncated toward zero, saturating at INT_MIN /
// INT_MAX (a cast of a larger double is undefined); not a number gives 0.
int TruncateToInt(double value);

}  // namespace canvora::support
