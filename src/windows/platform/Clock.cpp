/*
 * Hands the pump's one call to Qt; event handlers run inside it.
 */
#include "windows/platform/Clock.h"

#include <QCoreApplication>

namespace Mendrova {

void TApplicationPump::ProcessMessages() { QCoreApplication::processEvents(); }

}  // namespace Mendrova
