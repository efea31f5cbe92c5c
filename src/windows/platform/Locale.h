#pragma once
// The user's regional settings, as the system gives them.

#include <string>

namespace Mendrova {

// The decimal separator of the user's locale (LC_ALL, else LC_NUMERIC, else LANG), in UTF-8; it
// can be more than one byte, as the Arabic one is.
std::string SystemDecimalSeparator();

}  // namespace Mendrova
