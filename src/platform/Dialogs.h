#pragma once
// What the designs' modal dialogs share: the button-face colour and the window they centre on.

#include "platform/Components.h"

class QWidget;

namespace Mendrova {

// The window a dialog is centred on and kept above: the visible main window, else the active
// window, else none (the dialog then centres on the screen).
QWidget* DialogParent();

}  // namespace Mendrova
