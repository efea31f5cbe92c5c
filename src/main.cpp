// Mendrova: writes programs for the two-sensor vehicle and sends them through the screen.

#include <QApplication>

#include "windows/MainFrm.h"
#include "windows/platform/Application.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Mendrova::InitializeApplication(application);
    Mendrova::TFrmMain FrmMain;
    FrmMain.show();
    return application.exec();
}
