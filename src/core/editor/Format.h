#pragma once
// printf-style number texts that never depend on the user's locale: the decimal separator is a
// full stop unless the caller gives another, whatever LC_NUMERIC says.

#include <string>
#include <string_view>

namespace Mendrova {

// "%<width>.<precision>f" of value, with decimalSeparator (UTF-8, counted as one character
// towards the width) in place of the full stop.
std::string FormatFixed(double value, int width, int precision, std::string_view decimalSeparator = ".");

// "%.<digits>d" of value: at least that many digits, zero-padded, a minus sign in front.
std::string FormatDigits(long long value, int digits);

}  // namespace Mendrova
