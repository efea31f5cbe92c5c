#pragma once
// The main window: the palette, the three program pages, the transfer area and the menus.

#include <QMainWindow>

#include "editor/Editor.h"

class QAction;

namespace Mendrova {

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    TEditor& Editor() { return FEditor; }

    QAction* Open1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* InitialMenu1 = nullptr;
    QAction* InitialTime1 = nullptr;
    QAction* extShow1 = nullptr;
    QAction* DataSend1 = nullptr;
    QAction* Abort1 = nullptr;

private:
    void BuildMenus();
    void Exit1Click();

    TEditor FEditor;
    QWidget* FClient = nullptr;
};

}  // namespace Mendrova
