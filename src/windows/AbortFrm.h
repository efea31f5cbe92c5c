#pragma once
// The about box: the about picture and an OK button that closes it.

#include <QDialog>

namespace Mendrova {

class TFlatButton;
class TFlatImage;

class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);

    TFlatImage* TntImage1 = nullptr;
    TFlatButton* FlatButton1 = nullptr;

    void FlatButton1Click();
};

// Shows a fresh about box modally, centred on the main window, and frees it when it closes.
void ShowAboutBox();

}  // namespace Mendrova
