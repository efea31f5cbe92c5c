#include "windows/AbortFrm.h"

#include <QPointer>
#include <QScopeGuard>

#include "windows/artwork/Artwork.h"
#include "windows/platform/Components.h"
#include "windows/platform/Dialogs.h"
#include "windows/platform/Fonts.h"

namespace Mendrova {

namespace {

const char* const Caption = "Mendrova";
const char* const OkCaption = "OK";

}  // namespace

TFrmAbout::TFrmAbout(QWidget* parent)
    : QDialog(parent, DialogBorder)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QString::fromUtf8(Caption));
    SetUpDialog(*this, QSize(415, 310), clBtnFace);
    setFont(DesignFont("MS UI Gothic", 11));

    // The picture is a little larger than the box; it shows from its top-left corner.
    TntImage1 = new TFlatImage(this, QStringLiteral("TntImage1"));
    TntImage1->SetAutoSize(true);
    TntImage1->SetPicture(Artwork::AboutPicture());
    TntImage1->move(0, 0);

    FlatButton1 = DialogButton(this, "FlatButton1", QString::fromUtf8(OkCaption), QRect(160, 212, 105, 29));
    FlatButton1->OnClick = [this] { FlatButton1Click(); };
    FlatButton1->setFocus();
}

void TFrmAbout::FlatButton1Click() { close(); }

void ShowAboutBox()
{
    // Parented only to stay above the main window: it is freed here whichever way the loop ends.
    QPointer<TFrmAbout> box = new TFrmAbout(DialogParent());
    const auto free = qScopeGuard([&box] { delete box.data(); });
    box->exec();
}

}  // namespace Mendrova
