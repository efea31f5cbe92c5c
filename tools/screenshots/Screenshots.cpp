// Writes PNGs of the main views and dialogs into the folder given as the first argument.

#include "Screenshots.h"

#include <vector>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>


namespace Mendrova {

namespace {

QString Folder;

struct TNamedScene {
    const char* Name;
    std::function<void(TFrmMain&)> Run;
};

// A function-local static, built on first use: the scenes register from constructors of globals in
// other source files, and initialization order across files is unspecified.
std::vector<TNamedScene>& Scenes()
{
    static std::vector<TNamedScene> scenes;
    return scenes;
}

}  // namespace

TScene::TScene(const char* name, std::function<void(TFrmMain&)> run) { Scenes().push_back({name, std::move(run)}); }

void Save(QWidget* widget, const char* name)
{
    const QString path = QDir(Folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    widget->grab().save(path);
    qInfo("%s", qPrintable(path));
}

void SaveOver(const std::vector<QWidget*>& windows, const char* name)
{
    QRect area;
    for (QWidget* window : windows)
        area |= window->frameGeometry();
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    // The area spans the window frames but grab() excludes them, so each picture goes at its
    // client origin; frames and gaps stay dark gray.
    for (QWidget* window : windows)
        painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    painter.end();
    const QString path = QDir(Folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    picture.save(path);
    qInfo("%s", qPrintable(path));
}

void WhenModal(std::function<void(QWidget&)> shoot)
{
    // The timer needs a running event loop and fires once. If no modal window is up after 50 ms,
    // shoot is dropped silently.
    QTimer::singleShot(50, [shoot] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shoot(*modal);
            modal->close();
        }
    });
}

}  // namespace Mendrova

int main(int argc, char* argv[])
{
    using namespace Mendrova;
    // Must precede QApplication, which picks its platform on construction; a platform already set
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(Folder);

    // A new window per scene keeps one scene's edits out of the next. Scenes run in registration
    // order, so none may rely on another file's scenes.
    for (const auto& scene : Scenes()) {
        TFrmMain main;
        main.move(0, 0);
        main.show();
        QApplication::processEvents();
        scene.Run(main);
    }
    return 0;
}
