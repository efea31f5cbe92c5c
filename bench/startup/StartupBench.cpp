// The program's start up to the main window's first paint. Prints the wall clock at that paint in
// nanoseconds; bench/startup.sh subtracts the moment it started the process.

#include <cstdio>
#include <ctime>

#include <QApplication>
#include <QEvent>

#include "windows/MainFrm.h"
#include "windows/platform/Application.h"

namespace {

class TFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QStringLiteral("FrmMain")) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TFirstPaint firstPaint;
    application.installEventFilter(&firstPaint);
    Mendrova::InitializeApplication(application);
    Mendrova::TFrmMain FrmMain;
    FrmMain.show();
    return application.exec();
}
