#pragma once
// What the program sets up once its application object exists, before the main window.

class QApplication;

namespace Mendrova {

// The font stand-ins and the program icon, which the main window shows for lack of its own.
void InitializeApplication(QApplication& application);

}  // namespace Mendrova
