/*
 * Asks Qt for the system locale's decimal point at each call.
 */
#include "windows/platform/Locale.h"

#include <QLocale>

namespace Mendrova {

std::string SystemDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

}  // namespace Mendrova
