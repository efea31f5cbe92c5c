// Mendrova: writes programs for the two-sensor vehicle and sends them through the screen.

#include <QApplication>

#include "editor/MainFrm.h"
#include "platform/Fonts.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Mendrova::InstallFontSubstitutes();
    Mendrova::TFrmMain FrmMain;
    FrmMain.show();
    return application.exec();
}
