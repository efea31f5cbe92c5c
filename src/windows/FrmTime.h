#pragma once
// The time dialog: one of the nine time settings, in tenths of a second (0.5 to 25.5 s), shown as
// hundreds and tens, a decimal point, and units.

#include <string>

#include "windows/platform/ValueForm.h"

namespace Mendrova {

class TTimeFrm : public TValueForm {
    Q_OBJECT
public:
    explicit TTimeFrm(QWidget* parent = nullptr);

    TFlatImage* const Image1;
    TTntLabel* const TntLabel2;  // the title
    TTntLabel* const TntLabel1;  // "Sec."
    TFlatPanel* const FlatPanel4;  // hundreds
    TFlatPanel* const FlatPanel5;  // tens
    TFlatPanel* const FlatPanel6;  // units
    TFlatButton* const FlatSpeedButton1;
    TFlatButton* const FlatSpeedButton2;
    TFlatButton* const FlatSpeedButton3;
    TFlatButton* const FlatSpeedButton4;
    TFlatButton* const FlatSpeedButton5;
    TFlatButton* const FlatSpeedButton6;
    TShape* const Shape1;  // the decimal point
    TFlatButton* const FlatSpeedButton8;  // OK
    TFlatButton* const FlatSpeedButton7;  // Cancel

    void FormCreate();
    void FlatSpeedButton1Click();
    void FlatSpeedButton2Click();
    void FlatSpeedButton3Click();
    void FlatSpeedButton4Click();
    void FlatSpeedButton5Click();
    void FlatSpeedButton6Click();
    void FlatButton1Click();  // OK
    void FlatButton2Click();  // Cancel
};

// The dialog while ShowTimeDialog shows it, else none.
extern TTimeFrm* TimeFrm;

// Shows the time dialog with Title (UTF-8) over the main window; on OK Value takes the dialog's
// value and the result is true, otherwise Value is left as it was.
bool ShowTimeDialog(std::int32_t& Value, const std::string& Title);

}  // namespace Mendrova
