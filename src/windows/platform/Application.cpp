#include "windows/platform/Application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "windows/artwork/Artwork.h"
#include "windows/platform/Fonts.h"

namespace Mendrova {

void InitializeApplication(QApplication& application)
{
    InstallFontSubstitutes();
    application.setWindowIcon(QIcon(QPixmap::fromImage(Artwork::ProgramIcon())));
}

}  // namespace Mendrova
