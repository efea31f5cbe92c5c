/*
 * Picks the window a dialog belongs to and centres the dialog on it, or on the primary screen when
 * no window is found.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

namespace Mendrova {

QWidget* DialogParent()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window))
            return window;
    return QApplication::activeWindow();
}

void CentreOnMainForm(QWidget& dialog)
{
    QRect area;
    QSize frame(0, 0);
    if (const QWidget* main = DialogParent()) {
        area = main->frameGeometry();
        frame = area.size() - main->size();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->geometry();
    }
    if (dialog.windowFlags() & Qt::FramelessWindowHint)
        frame = QSize(0, 0);
    // A dialog 464 wide with a frame 16 wider, over a window 800 wide at left 100, is 480 outside
    // and lands at 100 + (800 - 480) / 2 = 260.
    const QSize outer = dialog.size() + frame;
    // A top-level widget's position is that of its frame.
    dialog.move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

}  // namespace Mendrova
