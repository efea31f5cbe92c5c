/*
 * Runs the same kind of three-digit dialog as the cycle form, with a decimal point and a title
 * that changes from call to call. Number and title reach the constructor through TimeValue and
 * TimeTitle, because it takes only a parent. The digits count tenths, so 125 shows as 1 and 2, the
 * point, and 5: 12.5 seconds.
 */
#include "windows/FrmTime.h"

namespace Mendrova {

TTimeFrm* TimeFrm = nullptr;

namespace {

// What the wrapper hands to the dialog and takes back from it.
std::int32_t TimeValue = 0;
QString TimeTitle;

}  // namespace

TTimeFrm::TTimeFrm(QWidget* parent)
    : TValueForm(TimeDialogDesign, parent),
      Image1(Background()),
      TntLabel2(TitleLabel()),
      TntLabel1(UnitLabel()),
      FlatPanel4(Panel(HundredsDigit)),
      FlatPanel5(Panel(TensDigit)),
      FlatPanel6(Panel(UnitsDigit)),
      FlatSpeedButton1(PlusButton(HundredsDigit)),
      FlatSpeedButton2(MinusButton(HundredsDigit)),
      FlatSpeedButton3(PlusButton(TensDigit)),
      FlatSpeedButton4(MinusButton(TensDigit)),
      FlatSpeedButton5(PlusButton(UnitsDigit)),
      FlatSpeedButton6(MinusButton(UnitsDigit)),
      Shape1(Point()),
      FlatSpeedButton8(OkButton()),
      FlatSpeedButton7(CancelButton())
{
    ConnectHandlers<TTimeFrm>(this,
                              {&TTimeFrm::FlatSpeedButton1Click, &TTimeFrm::FlatSpeedButton2Click, &TTimeFrm::FlatSpeedButton3Click,
                               &TTimeFrm::FlatSpeedButton4Click, &TTimeFrm::FlatSpeedButton5Click, &TTimeFrm::FlatSpeedButton6Click},
                              &TTimeFrm::FlatButton1Click, &TTimeFrm::FlatButton2Click);
    FormCreate();
}

void TTimeFrm::FormCreate()
{
    // The base has made the title label from the shared design, so the text for this call is put
    // in afterwards.
    TntLabel2->SetCaption(TimeTitle);
    OpenDigits(TimeValue);
}

void TTimeFrm::FlatSpeedButton1Click() { StepPanel(HundredsDigit, +1); }
void TTimeFrm::FlatSpeedButton2Click() { StepPanel(HundredsDigit, -1); }
void TTimeFrm::FlatSpeedButton3Click() { StepPanel(TensDigit, +1); }
void TTimeFrm::FlatSpeedButton4Click() { StepPanel(TensDigit, -1); }
void TTimeFrm::FlatSpeedButton5Click() { StepPanel(UnitsDigit, +1); }
void TTimeFrm::FlatSpeedButton6Click() { StepPanel(UnitsDigit, -1); }
void TTimeFrm::FlatButton1Click() { CloseWithOk(TimeValue); }
void TTimeFrm::FlatButton2Click() { CloseWithCancel(); }

bool ShowTimeDialog(std::int32_t& Value, const std::string& Title)
{
    // Set first: the constructor reads TimeTitle through FormCreate while ShowValueForm runs, so a
    // later assignment would leave this dialog with the title of the call before.
    TimeTitle = QString::fromStdString(Title);
    return ShowValueForm(TimeFrm, TimeValue, Value);
}

}  // namespace Mendrova
