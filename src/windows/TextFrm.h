#pragma once
// The listing window: the program as numbered English text, shown modally beside the main window.

#include <QDialog>

#include <string_view>

#include "core/compiler/CommandBlock.h"

namespace Mendrova {

class TTntMemo;

class TFrmText : public QDialog {
    Q_OBJECT
public:
    explicit TFrmText(QWidget* parent = nullptr);

    // The listing of the three blocks, in place of whatever the memo held; its times are written
    // with decimalSeparator (UTF-8).
    void FillText(const TCommandBlock& routine, const TCommandBlock& sub1, const TCommandBlock& sub2,
                  std::string_view decimalSeparator);

    // Editable, though what is typed there goes with the window.
    TTntMemo* FlatMemo1 = nullptr;

protected:
    // Every way the window ends passes here, so it always frees itself.
    void done(int result) override;
    // Escape does not close it: the window has no cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormClose();
};

// The listing window while it is open, else null.
extern TFrmText* FrmText;

// Opens a new listing window with its top and right edges on those of mainWindow, its times in
// the decimal separator of the user's locale, and returns when it has been closed (it is freed
// then).
void ShowProgramText(const TCommandBlock& routine, const TCommandBlock& sub1, const TCommandBlock& sub2,
                     const QWidget& mainWindow);

}  // namespace Mendrova
