#pragma once
// What the designs' modal dialogs share: the button-face colour and the window they centre on.

#include "platform/Components.h"

class QWidget;

namespace Mendrova {

// The window a dialog is centred on and kept above: the visible main window, else the active
// window, else none (the dialog then centres on the screen).
QWidget* DialogParent();

// poMainFormCenter: moves a dialog that is not shown yet so that its outer rectangle is centred
// on DialogParent()'s, else on the screen. Its frame is not known before it is shown: it is taken
// to be as wide as that window's, none for a frameless dialog.
void CentreOnMainForm(QWidget& dialog);

}  // namespace Mendrova
