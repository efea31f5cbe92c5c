/*
 * Runs a three-digit value dialog whose controls, digit stepping and closing come from TValueForm;
 * the code here gives the base's controls their own names and ties each handler to a digit. The
 * constructor takes only a parent, so the number travels through CycleValue: FormCreate loads the
 * digits from it, and the OK handler hands it to CloseWithOk.
 */
#include "windows/CycFrm.h"

namespace Mendrova {

TFrmCyc* FrmCyc = nullptr;

namespace {

// What the wrapper hands to the dialog and takes back from it.
std::int32_t CycleValue = 0;

}  // namespace

TFrmCyc::TFrmCyc(QWidget* parent)
    : TValueForm(CycleDialogDesign, parent),
      Image1(Background()),
      TntLabel2(TitleLabel()),
      TntLabel1(UnitLabel()),
      FlatPanel7(Panel(HundredsDigit)),
      FlatPanel8(Panel(TensDigit)),
      FlatPanel9(Panel(UnitsDigit)),
      FlatSpeedButton7(PlusButton(HundredsDigit)),
      FlatSpeedButton8(MinusButton(HundredsDigit)),
      FlatSpeedButton9(PlusButton(TensDigit)),
      FlatSpeedButton10(MinusButton(TensDigit)),
      FlatSpeedButton11(PlusButton(UnitsDigit)),
      FlatSpeedButton12(MinusButton(UnitsDigit)),
      FlatSpeedButton1(OkButton()),
      FlatSpeedButton2(CancelButton())
{
    ConnectHandlers<TFrmCyc>(this,
                             {&TFrmCyc::FlatSpeedButton7Click, &TFrmCyc::FlatSpeedButton8Click, &TFrmCyc::FlatSpeedButton9Click,
                              &TFrmCyc::FlatSpeedButton10Click, &TFrmCyc::FlatSpeedButton11Click, &TFrmCyc::FlatSpeedButton12Click},
                             &TFrmCyc::FlatButton3Click, &TFrmCyc::FlatButton4Click);
    // CycleValue has to hold the caller's number before the dialog is made, as the digits are
    // loaded here and not when it is shown.
    FormCreate();
}

void TFrmCyc::FormCreate() { OpenDigits(CycleValue); }

void TFrmCyc::FlatSpeedButton7Click() { StepPanel(HundredsDigit, +1); }
void TFrmCyc::FlatSpeedButton8Click() { StepPanel(HundredsDigit, -1); }
void TFrmCyc::FlatSpeedButton9Click() { StepPanel(TensDigit, +1); }
void TFrmCyc::FlatSpeedButton10Click() { StepPanel(TensDigit, -1); }
void TFrmCyc::FlatSpeedButton11Click() { StepPanel(UnitsDigit, +1); }
void TFrmCyc::FlatSpeedButton12Click() { StepPanel(UnitsDigit, -1); }
void TFrmCyc::FlatButton3Click() { CloseWithOk(CycleValue); }
void TFrmCyc::FlatButton4Click() { CloseWithCancel(); }

// FrmCyc is passed too, so that ShowValueForm can keep it pointing to the open dialog.
bool ShowCycleDialog(std::int32_t& Value) { return ShowValueForm(FrmCyc, CycleValue, Value); }

}  // namespace Mendrova
