/*
 * Builds the main window: a fixed-size client area, the File menu, then the editor's own creation
 * step, with the exit command closing the window through Qt.
 */
#include "editor/MainFrm.h"

#include <QMenuBar>

namespace Mendrova {

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Mendrova"));
    FClient = new QWidget(this);
    FClient->setFixedSize(Layout::ClientSize.Width, Layout::ClientSize.Height);
    setCentralWidget(FClient);
    BuildMenus();
    FEditor.FormCreate();
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File (&F) "));
    Open1 = file->addAction(QStringLiteral("Open (&O)"));
    // Close1 holds the save command, whatever its name suggests.
    Close1 = file->addAction(QStringLiteral("Save AS (&S)"));
    file->addSeparator();
    Exit1 = file->addAction(QStringLiteral("Exit (&X)"), this, &TFrmMain::Exit1Click);
}

void TFrmMain::Exit1Click() { close(); }

}  // namespace Mendrova
