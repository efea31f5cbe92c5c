/*
 * Gives dialogs their size, background, place and caption buttons. Both public centring functions
 * end in CentreIn; they differ in the area and the outer size they pass. The main window is looked
 * up again at each call, so nothing is kept between calls.
 */
#include "windows/platform/Dialogs.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

#include "windows/platform/Fonts.h"

namespace Mendrova {

QWidget* DialogParent()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window))
            return window;
    return QApplication::activeWindow();
}

namespace {

// As the platform centres: by integer division, so an odd pixel left over goes right and below.
// A top-level widget's position is that of its frame.
void CentreIn(QWidget& window, const QRect& area, QSize outer)
{
    // In an area 1024 wide, a window 301 wide leaves 723: 361 go left, 362 right. One larger than
    // the area overhangs it.
    window.move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

QRect ScreenArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

}  // namespace

void CentreOnScreen(QWidget& window, QSize outer) { CentreIn(window, ScreenArea(), outer); }

void CentreOnMainForm(QWidget& dialog)
{
    QRect area = ScreenArea();
    QSize frame(0, 0);
    if (const QWidget* main = DialogParent()) {
        area = main->frameGeometry();
        // Frame geometry of 808x627 around an 800x600 client gives 8x27 to add to the dialog's own
        // size.
        frame = area.size() - main->size();
    }
    if (dialog.windowFlags() & Qt::FramelessWindowHint)
        frame = QSize(0, 0);
    CentreIn(dialog, area, dialog.size() + frame);
}

void SetUpDialog(QWidget& dialog, QSize clientSize, const QColor& colour)
{
    // The size comes first, since the centring reads it.
    dialog.setFixedSize(clientSize);
    SetBackground(&dialog, colour);
    CentreOnMainForm(dialog);
}

TFlatButton* DialogButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds)
{
    auto* button = new TFlatButton(parent, QString::fromLatin1(name));
    button->setGeometry(bounds);
    button->setText(caption);
    button->setFont(DesignFont("DotumChe", 16, true));
    button->SetColors(clBtnFace, Qt::black, Qt::black);
    return button;
}

}  // namespace Mendrova
