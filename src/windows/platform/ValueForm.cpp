/*
 * Builds the dialog from a design record and keeps its digit panels in step with the digits held
 * in FDigits. Opening and stepping both change FDigits first, then ShowDigits copies the digits
 * out to each panel's Tag and caption. A button step starts from the panel's Tag, while OK reads
 * the captions back and composes the value from them, so both copies have to stay current.
 */
#include "windows/platform/ValueForm.h"

#include "windows/artwork/Artwork.h"
#include "windows/platform/Dialogs.h"
#include "windows/platform/Fonts.h"

namespace Mendrova {

namespace {

// Bounds are relative to parent, which is a digit panel for plus and minus and the form itself for
// OK and Cancel.
TFlatButton* SpeedButton(QWidget* parent, const char* name, const QRect& bounds, const QImage& glyph)
{
    auto* button = new TFlatButton(parent, QString::fromLatin1(name));
    button->setGeometry(bounds);
    button->SetGlyph(glyph);
    button->SetColors(clSilver, Qt::black, Qt::black);
    button->SetFaceColor(clBtnFace);
    // Speed buttons take no focus: only the mouse works them.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TValueForm::TValueForm(const TValueDialogDesign& design, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FDigits(design.Range)
{
    SetUpDialog(*this, QSize(ValueDialogClientSize.Width, ValueDialogClientSize.Height), clBtnFace);

    // Created before the other children because Qt stacks later siblings above earlier ones; made
    // last, the picture would lie over them.
    FBackground = new TFlatImage(this, QStringLiteral("Image1"));
    FBackground->move(0, 0);
    FBackground->SetAutoSize(true);
    FBackground->SetPicture(Artwork::ValueDialogBackground());

    FTitle = new TTntLabel(this, QStringLiteral("TntLabel2"));
    FTitle->setGeometry(ToQRect(design.TitleBounds));
    FTitle->setFont(DesignFont("DotumChe", TitleFontHeight, true));
    FTitle->SetCaption(QString::fromUtf8(design.Title));

    FUnit = new TTntLabel(this, QStringLiteral("TntLabel1"));
    FUnit->move(design.UnitPosition.X, design.UnitPosition.Y);
    FUnit->setFont(DesignFont("DotumChe", design.UnitFontHeight, true));
    FUnit->SetTransparent(false);
    FUnit->SetColor(clBtnFace);
    FUnit->SetCaption(QString::fromUtf8(design.UnitCaption));
    // Comes after the font and the caption, since the fitted size depends on both.
    FUnit->AdjustSize();

    const QRect plus(QPoint(PlusButtonPosition.X, PlusButtonPosition.Y), QSize(StepButtonSize.Width, StepButtonSize.Height));
    const QRect minus(QPoint(MinusButtonPosition.X, MinusButtonPosition.Y), plus.size());
    for (int position = 0; position < DigitCount; ++position) {
        const TDigitPanelDesign& d = design.Panels[std::size_t(position)];
        auto* panel = new TFlatPanel(this, QString::fromLatin1(d.Name));
        panel->setGeometry(ToQRect(d.Bounds));
        panel->SetColor(Qt::black);
        panel->SetColorBorder(Qt::black);
        panel->setFont(DesignFont("MS Sans Serif", DigitFontHeight, true));
        panel->SetTextColor(Qt::white);
        panel->SetCaptionAlignment(TAlignment::Center);
        FPanels[std::size_t(position)] = panel;
        FPlus[std::size_t(position)] = SpeedButton(panel, d.PlusName, plus, Artwork::PlusGlyph());
        FMinus[std::size_t(position)] = SpeedButton(panel, d.MinusName, minus, Artwork::MinusGlyph());
    }

    // An empty name means no decimal point, and FPoint then stays null. The pointer itself must
    // not be null, because its first character is read.
    if (*design.PointName) {
        FPoint = new TShape(this, QString::fromLatin1(design.PointName));
        FPoint->setGeometry(ToQRect(design.PointBounds));
        FPoint->SetKind(TShape::TKind::Circle);
        FPoint->SetBrushColor(Qt::black);
    }

    FOk = SpeedButton(this, design.OkName, ToQRect(design.OkBounds), Artwork::OkFace());
    FCancel = SpeedButton(this, design.CancelName, ToQRect(design.CancelBounds), Artwork::CancelFace());
}

void TValueForm::OpenDigits(std::int32_t value)
{
    FDigits.Open(value);
    ShowDigits();
}

void TValueForm::StepDigit(int Position, std::int32_t Delta, std::int32_t& Digit)
{
    FDigits.StepDigit(Position, Delta, Digit);
    ShowDigits();
}

void TValueForm::StepPanel(int position, std::int32_t delta)
{
    // The step works on this local copy. What it leaves there is dropped, as ShowDigits has by
    // then rewritten the Tag from FDigits.
    std::int32_t digit = Panel(position)->Tag;
    StepDigit(position, delta, digit);
}

void TValueForm::CloseWithOk(std::int32_t& value)
{
    // toInt gives 0 for text that is no number, so an unreadable caption would count as the digit
    // zero.
    TDigits digits{};
    for (int position = 0; position < DigitCount; ++position)
        digits[std::size_t(position)] = Panel(position)->Caption().toInt();
    value = ComposeValue(digits);
    done(mrOk);
}

void TValueForm::ShowDigits()
{
    for (int position = 0; position < DigitCount; ++position) {
        const std::int32_t digit = FDigits.Digits()[std::size_t(position)];
        Panel(position)->Tag = digit;
        Panel(position)->SetCaption(QString::number(digit));
    }
}

}  // namespace Mendrova
