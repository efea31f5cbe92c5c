#include "windows/WarnFrm.h"

#include <QPointer>

#include "windows/artwork/Artwork.h"
#include "windows/platform/Components.h"
#include "windows/platform/Dialogs.h"
#include "windows/platform/Fonts.h"

namespace Mendrova {

namespace {

const QString Caption = QStringLiteral("Data transfer");
const QString OkCaption = QStringLiteral("OK");

}  // namespace

bool TransferConfirmed = false;

TFrmWarn::TFrmWarn(QWidget* parent)
    : QDialog(parent, DialogBorder)
{
    setObjectName(QStringLiteral("FrmWarn"));
    setWindowTitle(Caption);
    SetUpDialog(*this, QSize(464, 312), clBtnFace);
    setFont(DesignFont("MS UI Gothic", 11));

    // The picture is larger than the dialog; what lies beyond the client area is cut off.
    FlatImage1 = new TFlatImage(this, QStringLiteral("FlatImage1"));
    FlatImage1->setGeometry(0, 0, width(), height());
    FlatImage1->SetPicture(Artwork::InstructionPicture());

    FlatButton1 = DialogButton(this, "FlatButton1", OkCaption, QRect(192, 268, 97, 29));
    FlatButton1->OnClick = [this] { FlatButton1Click(); };
    FlatButton1->setFocus();
}

void TFrmWarn::FlatButton1Click()
{
    TransferConfirmed = true;
    done(1);
}

bool ConfirmTransfer()
{
    TransferConfirmed = false;
    // Parented only to stay above the main window; it is freed here, whatever way it was closed.
    const QPointer<TFrmWarn> dialog = new TFrmWarn(DialogParent());
    dialog->exec();
    delete dialog.data();
    return TransferConfirmed;
}

}  // namespace Mendrova
