#pragma once
// Prints the wall clock in nanoseconds once a window's first paint is done, its children's
// included and handed to the screen, and ends the event loop; bench/startup/run subtracts the
// moment it started the process.

#include <cstdio>
#include <ctime>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace StartupBench {

class TFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FPainted) {
            FPainted = true;
            // The window paints first, then its children, then the picture goes to the screen;
            // a queued call runs after all of that.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    timespec now{};
                    clock_gettime(CLOCK_REALTIME, &now);
                    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool FPainted = false;
};

// Watches the window from before it is shown.
inline void ReportFirstPaint(QWidget& window)
{
    static TFirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
}

}  // namespace StartupBench
