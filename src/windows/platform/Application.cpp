/*
 * Turns the drawn program icon into a pixmap, which Qt allows only once the application object
 * exists.
 */
#include "windows/platform/Application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "windows/artwork/Artwork.h"

namespace Mendrova {

void InitializeApplication(QApplication& application)
{
    application.setWindowIcon(QIcon(QPixmap::fromImage(Artwork::ProgramIcon())));
}

}  // namespace Mendrova
