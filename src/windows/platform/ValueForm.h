#pragma once
// The frame the time and cycle dialogs share: a borderless modal window centred on the main
// window, with the background picture, the title and unit labels, three digit panels that each
// hold a plus and a minus button, the decimal point where there is one, and OK and Cancel. The
// digits live in the core; the panels' Tag and caption mirror them.

#include <array>
#include <cstdint>

#include <QDialog>
#include <QPointer>

#include "core/editor/ValueDialog.h"
#include "windows/platform/Components.h"
#include "windows/platform/Dialogs.h"

namespace Mendrova {

// Modal results as the dialogs set them; Esc and any other close end with 0.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class TValueForm : public QDialog {
    Q_OBJECT
public:
    TValueForm(const TValueDialogDesign& design, QWidget* parent);

    TFlatImage* Background() const { return FBackground; }
    TTntLabel* TitleLabel() const { return FTitle; }
    TTntLabel* UnitLabel() const { return FUnit; }
    TFlatPanel* Panel(int position) const { return FPanels[std::size_t(position)]; }
    TFlatButton* PlusButton(int position) const { return FPlus[std::size_t(position)]; }
    TFlatButton* MinusButton(int position) const { return FMinus[std::size_t(position)]; }
    TShape* Point() const { return FPoint; }  // none in a dialog without a decimal point
    TFlatButton* OkButton() const { return FOk; }
    TFlatButton* CancelButton() const { return FCancel; }

    // Digit is the caller's copy of the digit at Position; see TValueDigits::StepDigit.
    void StepDigit(int Position, std::int32_t Delta, std::int32_t& Digit);

protected:
    // Hands each button to the handler of the design's name: the plus and the minus handler of
    // hundreds, tens and units, in this order, then OK and Cancel.
    template <class TForm>
    void ConnectHandlers(TForm* form, const std::array<void (TForm::*)(), 2 * DigitCount>& steps, void (TForm::*ok)(),
                         void (TForm::*cancel)())
    {
        for (int position = 0; position < DigitCount; ++position) {
            PlusButton(position)->OnClick = [form, handler = steps[std::size_t(2 * position)]] { (form->*handler)(); };
            MinusButton(position)->OnClick = [form, handler = steps[std::size_t(2 * position + 1)]] { (form->*handler)(); };
        }
        FOk->OnClick = [form, ok] { (form->*ok)(); };
        FCancel->OnClick = [form, cancel] { (form->*cancel)(); };
    }

    void OpenDigits(std::int32_t value);
    // What a plus or minus handler does: steps a copy of the panel's Tag.
    void StepPanel(int position, std::int32_t delta);
    // OK: the value the three captions read, into the unit's variable; closes with mrOk.
    void CloseWithOk(std::int32_t& value);
    void CloseWithCancel() { done(mrCancel); }

private:
    void ShowDigits();

    TValueDigits FDigits;
    TFlatImage* FBackground = nullptr;
    TTntLabel* FTitle = nullptr;
    TTntLabel* FUnit = nullptr;
    std::array<TFlatPanel*, DigitCount> FPanels{};
    std::array<TFlatButton*, DigitCount> FPlus{};
    std::array<TFlatButton*, DigitCount> FMinus{};
    TShape* FPoint = nullptr;
    TFlatButton* FOk = nullptr;
    TFlatButton* FCancel = nullptr;
};

// A value dialog's wrapper: the unit's value variable takes Value, the dialog is created (its
// constructor opens on that variable), held in Instance and shown modally; on OK Value takes the
// variable. The dialog is freed and Instance cleared however the call ends.
template <class TForm>
bool ShowValueForm(TForm*& Instance, std::int32_t& UnitValue, std::int32_t& Value)
{
    UnitValue = Value;
    struct TRelease {
        TForm*& Instance;
        QPointer<TForm> Form;
        ~TRelease()
        {
            delete Form.data();  // already gone if its owner was destroyed while it was shown
            Instance = nullptr;
        }
    } release{Instance, nullptr};
    release.Form = Instance = new TForm(DialogParent());
    if (release.Form->exec() != mrOk)
        return false;
    Value = UnitValue;
    return true;
}

}  // namespace Mendrova
