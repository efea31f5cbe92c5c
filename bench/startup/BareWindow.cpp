// The floor under the program's start: a bare Qt main window of the main window's outer size,
// with the same four menus and one coloured client widget, up to its first paint.

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

#include "FirstPaint.h"

int main(int argc, char* argv[])
{
    StartupBench::TApplication application(argc, argv);
    QMainWindow window;
    for (const char* menu : {"File (&F) ", "Edit (&E)", "Run (&R)", "Help (&H)"})
        window.menuBar()->addMenu(QString::fromUtf8(menu));
    auto* client = new QWidget(&window);
    client->setFixedSize(901, 507);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, QColor(232, 242, 235));
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    application.Watch(window);
    window.show();
    return application.exec();
}
