#pragma once
// The instruction dialog shown before a transfer: how to prepare the vehicle, and OK to start.

#include <QDialog>

namespace Mendrova {

class TFlatButton;
class TFlatImage;

// True once the dialog's OK button has been clicked; ConfirmTransfer clears it first.
extern bool TransferConfirmed;

class TFrmWarn : public QDialog {
    Q_OBJECT
public:
    explicit TFrmWarn(QWidget* parent = nullptr);

    TFlatImage* FlatImage1 = nullptr;
    TFlatButton* FlatButton1 = nullptr;

private:
    void FlatButton1Click();
};

// Shows the instructions modally, centred on the main window. True only if OK was clicked;
// closing the dialog any other way gives false.
bool ConfirmTransfer();

}  // namespace Mendrova
