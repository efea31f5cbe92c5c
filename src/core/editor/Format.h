#pragma once
// printf-style number texts that never depend on the user's locale: the program always writes
// the full stop as its decimal separator, whatever LC_NUMERIC says.

#include <string>

namespace Mendrova {

// "%<width>.<precision>f" of value.
std::string FormatFixed(double value, int width, int precision);

// "%.<digits>d" of value: at least that many digits, zero-padded, a minus sign in front.
std::string FormatDigits(long long value, int digits);

}  // namespace Mendrova
