#pragma once
// What the designs' modal dialogs share: their frame, their caption buttons and the window they
// centre on; and the centring on the screen, which the main window takes.

#include "windows/platform/Components.h"

class QWidget;

namespace Mendrova {

// The designs' dialog border: a caption bar with the system menu and the close box, not
// resizable, no minimise or maximise box.
inline constexpr Qt::WindowFlags DialogBorder = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                                Qt::MSWindowsFixedSizeDialogHint;

// The window a dialog is centred on and kept above: the visible main window, else the active
// window, else none (the dialog then centres on the screen).
QWidget* DialogParent();

// poScreenCenter: moves a window that is not shown yet so that its outer rectangle, of the size
// given, is centred on the whole primary screen, its work area or not.
void CentreOnScreen(QWidget& window, QSize outer);

// poMainFormCenter: moves a dialog that is not shown yet so that its outer rectangle is centred
// on DialogParent()'s, else on the screen. Its frame is not known before it is shown: it is taken
// to be as wide as that window's, none for a frameless dialog.
void CentreOnMainForm(QWidget& dialog);

// What every dialog sets up first: its fixed client size, the colour its background is filled
// with, and its place on the main window.
void SetUpDialog(QWidget& dialog, QSize clientSize, const QColor& colour);

// A dialog's caption button (OK, Yes, No): flat, on the button face, in the bold DotumChe.
TFlatButton* DialogButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds);

}  // namespace Mendrova
