#include "editor/AbortFrm.h"

#include <QPointer>
#include <QScopeGuard>

#include "Artwork.h"
#include "platform/Components.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"

namespace Mendrova {

namespace {

const char* const Caption = "Mendrova";
const char* const OkCaption = "OK";

}  // namespace

TFrmAbout::TFrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QString::fromUtf8(Caption));
    setFixedSize(415, 310);
    setFont(DesignFont("MS UI Gothic", 11));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, clBtnFace);
    setPalette(colours);
    CentreOnMainForm(*this);

    // The picture is a little larger than the box; it shows from its top-left corner.
    TntImage1 = new TFlatImage(this, QStringLiteral("TntImage1"));
    TntImage1->SetAutoSize(true);
    TntImage1->SetPicture(Artwork::AboutPicture());
    TntImage1->move(0, 0);

    FlatButton1 = new TFlatButton(this, QStringLiteral("FlatButton1"));
    FlatButton1->setGeometry(160, 212, 105, 29);
    FlatButton1->setText(QString::fromUtf8(OkCaption));
    FlatButton1->setFont(DesignFont("DotumChe", 16, true));
    FlatButton1->SetFaceColor(clBtnFace);
    FlatButton1->SetColors(clBtnFace, Qt::black, Qt::black);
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
