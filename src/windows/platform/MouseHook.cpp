#include "windows/platform/MouseHook.h"

#include <optional>

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWindow>

namespace Mendrova {

namespace {

std::optional<QPoint> LastCursorPos;

bool IsMouseEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// Seen by every hook, whether or not one is installed.
class TCursorTracker : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWindowType() && IsMouseEvent(event->type()))
            LastCursorPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        return false;
    }
};

void TrackCursor()
{
    static TCursorTracker* tracker = nullptr;
    if (!tracker && QCoreApplication::instance()) {
        tracker = new TCursorTracker;
        tracker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tracker);
    }
}

}  // namespace

TMouseHook::TMouseHook(std::function<void(QPoint global)> procedure) : FProcedure(std::move(procedure))
{
    TrackCursor();
    QCoreApplication::instance()->installEventFilter(this);
}

TMouseHook::~TMouseHook()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool TMouseHook::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse event reaches the window first and is then handed to the widget under the mouse
    // (or to the one that holds the mouse since a press): taking it at the window sees it once,
    // and before any widget's handler.
    if (watched->isWindowType() && IsMouseEvent(event->type()))
        FProcedure(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return false;
}

QPoint CursorPos()
{
    TrackCursor();
    return LastCursorPos.value_or(QCursor::pos());
}

}  // namespace Mendrova
