#pragma once
// What the designs' modal dialogs share: the button-face colour and the window they centre on.

#include <QColor>

class QWidget;

namespace Mendrova {

// The system colour clBtnFace of the designs.
inline const QColor clBtnFace(236, 233, 216);

// The window a dialog is centred on and kept above: the visible main window, else the active
// window, else none (the dialog then centres on the screen).
QWidget* DialogParent();

}  // namespace Mendrova
