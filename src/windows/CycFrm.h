#pragma once
// The cycle dialog: the cycle count every repeat end uses, 1 to 255.

#include "windows/platform/ValueForm.h"

namespace Mendrova {

class TFrmCyc : public TValueForm {
    Q_OBJECT
public:
    explicit TFrmCyc(QWidget* parent = nullptr);

    TFlatImage* const Image1;
    TTntLabel* const TntLabel2;  // "Cycle setting"
    TTntLabel* const TntLabel1;  // "Cycles"
    TFlatPanel* const FlatPanel7;  // hundreds
    TFlatPanel* const FlatPanel8;  // tens
    TFlatPanel* const FlatPanel9;  // units
    TFlatButton* const FlatSpeedButton7;
    TFlatButton* const FlatSpeedButton8;
    TFlatButton* const FlatSpeedButton9;
    TFlatButton* const FlatSpeedButton10;
    TFlatButton* const FlatSpeedButton11;
    TFlatButton* const FlatSpeedButton12;
    TFlatButton* const FlatSpeedButton1;  // OK
    TFlatButton* const FlatSpeedButton2;  // Cancel

    void FormCreate();
    void FlatSpeedButton7Click();
    void FlatSpeedButton8Click();
    void FlatSpeedButton9Click();
    void FlatSpeedButton10Click();
    void FlatSpeedButton11Click();
    void FlatSpeedButton12Click();
    void FlatButton3Click();  // OK
    void FlatButton4Click();  // Cancel
};

// The dialog while ShowCycleDialog shows it, else none.
extern TFrmCyc* FrmCyc;

// Shows the cycle dialog over the main window; on OK Value takes the dialog's value and the
// result is true, otherwise Value is left as it was.
bool ShowCycleDialog(std::int32_t& Value);

}  // namespace Mendrova
