#include "platform/Dialogs.h"

#include <QApplication>
#include <QMainWindow>

namespace Mendrova {

QWidget* DialogParent()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window))
            return window;
    return QApplication::activeWindow();
}

}  // namespace Mendrova
