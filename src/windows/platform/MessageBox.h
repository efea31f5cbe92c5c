#pragma once
// The application's message boxes: modal to the application, waiting for OK.

#include <QString>

class QWidget;

namespace Mendrova {

// A box with the given text and caption, one OK button and no icon.
void ShowMessageBox(QWidget* parent, const QString& text, const QString& caption);

// The application's error box: a stop icon, OK, and the application's title as caption.
void ShowErrorBox(QWidget* parent, const QString& text);

}  // namespace Mendrova
