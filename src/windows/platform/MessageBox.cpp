/*
 * Both public functions go through Show, which returns only once its box is closed.
 */
#include "windows/platform/MessageBox.h"

#include <QMessageBox>

namespace Mendrova {

namespace {

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& caption)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    // Application modality blocks the other windows too, even where parent is null.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text, const QString& caption)
{
    Show(parent, QMessageBox::NoIcon, text, caption);
}

void ShowErrorBox(QWidget* parent, const QString& text)
{
    Show(parent, QMessageBox::Critical, text, QStringLiteral("Mendrova"));
}

}  // namespace Mendrova
