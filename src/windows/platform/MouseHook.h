#pragma once
// The stand-in for the Windows mouse hook of the GUI thread: an application-wide event filter
// that sees every mouse event of the thread's windows, dialogs and menus included, before the
// widget under the mouse does.

#include <functional>

#include <QObject>
#include <QPoint>

namespace Mendrova {

class TMouseHook : public QObject {
public:
    // Installs the filter; it stays until the hook is destroyed.
    explicit TMouseHook(std::function<void(QPoint global)> procedure);
    ~TMouseHook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QPoint)> FProcedure;
};

// GetCursorPos: the mouse's position in global coordinates, as the latest mouse event of the
// GUI thread left it (or as the platform reports it before the first one).
QPoint CursorPos();

}  // namespace Mendrova
