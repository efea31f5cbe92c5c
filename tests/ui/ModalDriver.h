#pragma once
// Driving a modal window from inside its modal loop, as a user would.

#include <functional>
#include <type_traits>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace Mendrova {

// Runs drive on the modal window of type T once its loop runs. A window that drive leaves open
// is closed, so that a failing check cannot leave the caller waiting.
template <typename T = QWidget>
void WhenModalShown(std::type_identity_t<std::function<void(T&)>> drive)
{
    QTimer::singleShot(0, [drive] {
        T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal) {
            ADD_FAILURE() << "no modal window of the expected kind is shown";
            return;
        }
        if (QTest::qWaitForWindowExposed(modal))
            drive(*modal);
        else
            ADD_FAILURE() << "the modal window is not exposed";
        if (modal->isVisible()) {
            ADD_FAILURE() << "the modal window was left open";
            modal->close();
        }
    });
}

// A real left click in the middle of a widget.
inline void ClickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// A child of the modal window, by its design name.
template <typename T = QWidget>
T* Component(QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

}  // namespace Mendrova
