#pragma once
// The overwrite question of "Save AS (&S)".

#include <QDialog>
#include <QString>

namespace Mendrova {

class TFlatButton;
class TFlatImage;
class TTntLabel;

class TFrmMsg : public QDialog {
public:
    explicit TFrmMsg(QWidget* parent = nullptr);

    TFlatImage* TntImage1 = nullptr;
    TFlatImage* TntImage2 = nullptr;
    TTntLabel* TntLabel2 = nullptr;
    TFlatButton* FlatButton1 = nullptr;  // "Yes (&Y)", modal result 1
    TFlatButton* FlatButton2 = nullptr;  // "No (&N)", modal result 2

    // The question about the file's own name, without its folder.
    void SetFileName(const QString& fileName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Asks whether the existing file may be overwritten: true only for "Yes (&Y)".
bool ConfirmOverwrite(const QString& fileName);

}  // namespace Mendrova
