/*
 * Builds number texts with std::to_chars, which ignores the locale, and then adds padding,
 * separator and sign by hand.
 */
#include "core/editor/Format.h"

#include <charconv>
#include <cstdlib>

namespace Mendrova {

std::string FormatFixed(double value, int width, int precision, std::string_view decimalSeparator)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    std::string text(buffer, result.ptr);
    // Padding precedes the separator's replacement, so a separator of several bytes still counts
    // as one character: 2.5 with width 6, precision 2 and a comma gives two spaces and 2,50.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), ' ');
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

std::string FormatDigits(long long value, int digits)
{
    char buffer[32];
    // The magnitude as unsigned, so that the most negative value has one too.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string text(buffer, result.ptr);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, digits - text.size(), '0');
    // Added after the zeros, so the sign is not counted as a digit: -7 with three digits gives
    // -007.
    if (value < 0)
        text.insert(0, 1, '-');
    return text;
}

}  // namespace Mendrova
