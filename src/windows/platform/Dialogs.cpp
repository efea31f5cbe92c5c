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

void CentreOnMainForm(QWidget& dialog)
{
    QRect area;
    QSize frame(0, 0);
    if (const QWidget* main = DialogParent()) {
        area = main->frameGeometry();
        frame = area.size() - main->size();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->geometry();
    }
    if (dialog.windowFlags() & Qt::FramelessWindowHint)
        frame = QSize(0, 0);
    const QSize outer = dialog.size() + frame;
    // A top-level widget's position is that of its frame.
    dialog.move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void SetUpDialog(QWidget& dialog, QSize clientSize, const QColor& colour)
{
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
