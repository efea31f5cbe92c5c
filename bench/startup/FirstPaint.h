#pragma once
// The application of the start-up benchmarks. Once the watched window's first paint is done, its
// children's included and handed to the screen, it prints the wall clock in nanoseconds and ends
// the event loop; bench/startup/run subtracts the moment it started the process.

#include <cstdio>
#include <ctime>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace StartupBench {

class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Watches the window from before it is shown.
    void Watch(QWidget& window) { FWindow = &window; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        // The window paints first, then its children, then the picture goes to the screen, all
        // within the one event that asked for it: the outermost event handled when the window's
        // paint began.
        if (receiver == FWindow && event->type() == QEvent::Paint && !FPainted)
            FPainted = true;
        ++FDepth;
        const bool result = QApplication::notify(receiver, event);
        if (--FDepth == 0 && FPainted && !FReported) {
            FReported = true;
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return result;
    }

private:
    QPointer<QWidget> FWindow;
    int FDepth = 0;
    bool FPainted = false;
    bool FReported = false;
};

}  // namespace StartupBench
