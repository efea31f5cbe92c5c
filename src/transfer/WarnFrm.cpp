#include "transfer/WarnFrm.h"

#include <QPointer>

#include "Artwork.h"
#include "platform/Components.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"

namespace Mendrova {

namespace {

const QString Caption = QStringLiteral("Data transfer");
const QString OkCaption = QStringLiteral("OK");

}  // namespace

bool TransferConfirmed = false;

TFrmWarn::TFrmWarn(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmWarn"));
    setWindowTitle(Caption);
    setFixedSize(464, 312);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, clBtnFace);
    setPalette(colors);
    setAutoFillBackground(true);
    setFont(DesignFont("MS UI Gothic", 11));
    CentreOnMainForm(*this);

    // The picture is larger than the dialog; what lies beyond the client area is cut off.
    FlatImage1 = new TFlatImage(this, QStringLiteral("FlatImage1"));
    FlatImage1->setGeometry(0, 0, width(), height());
    FlatImage1->SetPicture(Artwork::InstructionPicture());

    FlatButton1 = new TFlatButton(this, QStringLiteral("FlatButton1"));
    FlatButton1->setGeometry(192, 268, 97, 29);
    FlatButton1->setText(OkCaption);
    FlatButton1->setFont(DesignFont("DotumChe", 16, true));
    FlatButton1->SetFaceColor(clBtnFace);
    FlatButton1->SetColors(clBtnFace, Qt::black, Qt::black);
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
