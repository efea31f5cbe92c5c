/*
 * Asks in a small modal dialog whether an existing file may be overwritten. ConfirmOverwrite
 * builds the form on the stack, SetFileName puts the question into the label, and exec() waits
 * until a button, through done(), or the close box ends it. Only modal result 1 counts as consent.
 */
#include "windows/MsgFrm.h"

#include <QKeyEvent>

#include "core/files/ProgramFile.h"
#include "windows/artwork/Artwork.h"
#include "windows/platform/Components.h"
#include "windows/platform/Dialogs.h"
#include "windows/platform/Fonts.h"

namespace Mendrova {

namespace {

const char* const Caption = "Confirm save as";
const char* const YesCaption = "Yes (&Y)";
const char* const NoCaption = "No (&N)";
const char* const AlreadyExists = " is already exists. ";
// The question mark is the full-width one, U+FF1F.
const char* const Question = "Do you want to overwrite it\xEF\xBC\x9F";

}  // namespace

TFrmMsg::TFrmMsg(QWidget* parent)
    : QDialog(parent, DialogBorder)
{
    setObjectName(QStringLiteral("FrmMsg"));
    setWindowTitle(QString::fromUtf8(Caption));
    SetUpDialog(*this, QSize(473, 143), clSilver);

    TntImage1 = new TFlatImage(this, QStringLiteral("TntImage1"));
    TntImage1->SetAutoSize(true);
    TntImage1->SetPicture(Artwork::WarningBand());
    TntImage1->move(0, 0);

    // Aligned to the bottom of the form.
    TntImage2 = new TFlatImage(this, QStringLiteral("TntImage2"));
    TntImage2->SetPicture(Artwork::GreyBand());
    // With the form 143 high the band starts at 85, so the buttons, which run from 103 to 133, lie
    // on it.
    TntImage2->setGeometry(0, height() - 58, width(), 58);

    TntLabel2 = new TTntLabel(this, QStringLiteral("TntLabel2"));
    TntLabel2->setGeometry(57, 29, 424, 52);
    TntLabel2->SetTransparent(true);
    TntLabel2->setFont(DesignFont("DotumChe", 16, true));
    TntLabel2->SetTextColor(Qt::black);

    // The click handler copies modalResult because it runs after the constructor has returned;
    // done() makes that number the result of exec().
    const auto button = [this](const char* name, const char* caption, int left, int modalResult) {
        TFlatButton* b = DialogButton(this, name, QString::fromUtf8(caption), QRect(left, 103, 113, 30));
        b->ModalResult = modalResult;
        b->OnClick = [this, modalResult] { done(modalResult); };
        return b;
    };
    FlatButton1 = button("FlatButton1", YesCaption, 208, 1);
    FlatButton2 = button("FlatButton2", NoCaption, 336, 2);
    setTabOrder(FlatButton1, FlatButton2);
    FlatButton1->setFocus();
}

void TFrmMsg::SetFileName(const QString& fileName)
{
    const QString name = QString::fromStdString(FileNamePart(fileName.toStdString()));
    TntLabel2->SetCaption(name + QString::fromUtf8(AlreadyExists) + QChar(10) + QChar(13) + QString::fromUtf8(Question));
}

// QDialog answers Escape with reject(), so the key is dropped before it gets there; other keys
// keep their usual handling.
void TFrmMsg::keyPressEvent(QKeyEvent* event)
{
    // Only the buttons and the close box answer the question.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool ConfirmOverwrite(const QString& fileName)
{
    TFrmMsg form(DialogParent());
    form.SetFileName(fileName);
    // The close box ends the loop with QDialog::Rejected, which is 0, so it counts as a refusal
    // just like the No button's 2.
    return form.exec() == 1;
}

}  // namespace Mendrova
