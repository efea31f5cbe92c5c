// The program's start up to the main window's first paint: the program's own start with the
// moment of that paint printed.

#include "FirstPaint.h"
#include "windows/MainFrm.h"
#include "windows/platform/Application.h"

int main(int argc, char* argv[])
{
    StartupBench::TApplication application(argc, argv);
    Mendrova::InitializeApplication(application);
    Mendrova::TFrmMain FrmMain;
    application.Watch(FrmMain);
    FrmMain.show();
    return application.exec();
}
