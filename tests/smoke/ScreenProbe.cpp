// Prints the colours of screen pixels: screen_probe X Y DX DY [DX DY ...] prints "R G B" for each
// point (X + DX, Y + DY) of the display the program runs on.

#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc < 5 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: screen_probe X Y DX DY [DX DY ...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (int i = 3; i + 1 < argc; i += 2) {
        const QColor c = screen.pixelColor(x + std::atoi(argv[i]), y + std::atoi(argv[i + 1]));
        std::printf("%d %d %d\n", c.red(), c.green(), c.blue());
    }
    return 0;
}
