// Writes PNGs of the main views and dialogs into the folder given as the first argument.

#include <functional>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "editor/MainFrm.h"
#include "platform/Fonts.h"

using namespace Mendrova;

namespace {

QString Folder;

void Save(QWidget* widget, const char* name)
{
    const QString path = QDir(Folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    widget->grab().save(path);
    qInfo("%s", qPrintable(path));
}

void SelectTab(TDefineTab& strip, int index) { strip.SetTabIndex(index); }

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InstallFontSubstitutes();
    Folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(Folder);

    TFrmMain main;
    main.show();
    QApplication::processEvents();
    Save(&main, "main-start");

    SelectTab(main.Editor().FlatTab1, 1);
    Save(&main, "main-advanced");
    SelectTab(main.Editor().FlatTab1, 0);

    SelectTab(main.Editor().FlatTab2, 1);
    Save(&main, "main-subroutine1");
    SelectTab(main.Editor().FlatTab2, 2);
    Save(&main, "main-subroutine2");
    SelectTab(main.Editor().FlatTab2, 0);

    main.FlatScrollbar1Scroll(main.Editor().FlatScrollbar1.Max);
    Save(&main, "main-routine-end");
    main.FlatScrollbar1Scroll(0);
    return 0;
}
