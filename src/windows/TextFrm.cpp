/*
 * Shows a program's listing in a fixed-size modal window. ShowProgramText creates the window in
 * FrmText, places it, fills it and then blocks in exec(). Closing it runs done(), which leads to
 * FormClose, so FrmText is null again and must not be used once exec() has returned.
 */
#include "windows/TextFrm.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QStringList>
#include <QVBoxLayout>

#include "core/compiler/Listing.h"
#include "windows/platform/Components.h"
#include "windows/platform/Dialogs.h"
#include "windows/platform/Fonts.h"
#include "windows/platform/Locale.h"

namespace Mendrova {

TFrmText* FrmText = nullptr;

namespace {
constexpr int ClientWidth = 914;
constexpr int ClientHeight = 362;
// Windows memos put a tab stop every eight average character widths; the listing's columns
// rely on it.
constexpr int TabStopCharacters = 8;
}  // namespace

TFrmText::TFrmText(QWidget* parent)
    : QDialog(parent, DialogBorder)
{
    setObjectName(QStringLiteral("FrmText"));
    setWindowTitle(QStringLiteral("Mendrova"));
    setFixedSize(ClientWidth, ClientHeight);

    FlatMemo1 = new TTntMemo(this, QStringLiteral("FlatMemo1"));
    FlatMemo1->setFrameShape(QFrame::NoFrame);
    FlatMemo1->setFont(DesignFont("DotumChe", 13));
    QPalette colours = FlatMemo1->palette();
    // The memo takes its text colour from the window's label colour, in place of the one for edit
    // fields.
    colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
    FlatMemo1->setPalette(colours);
    FlatMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FlatMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FlatMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured in pixels from the memo's font, so this must follow setFont: an average width of
    // 6.5 gives stops 52 apart.
    FlatMemo1->setTabStopDistance(TabStopCharacters * QFontMetricsF(FlatMemo1->font()).averageCharWidth());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FlatMemo1);
}

void TFrmText::FillText(const TCommandBlock& routine, const TCommandBlock& sub1, const TCommandBlock& sub2,
                        std::string_view decimalSeparator)
{
    FlatMemo1->clear();
    QStringList lines;
    // The qualifier picks the free function; the bare name would find this member, which returns
    // nothing to loop over.
    for (const std::string& line : Mendrova::FillText(routine, sub1, sub2, decimalSeparator))
        lines << QString::fromStdString(line);
    FlatMemo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFrmText::done(int result)
{
    QDialog::done(result);
    FormClose();
}

void TFrmText::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer this key with reject(), which closes the window.
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

void TFrmText::FormClose()
{
    // Freed once the modal loop has let go of it.
    deleteLater();
    FrmText = nullptr;
}

void ShowProgramText(const TCommandBlock& routine, const TCommandBlock& sub1, const TCommandBlock& sub2,
                     const QWidget& mainWindow)
{
    FrmText = new TFrmText;
    // The outer width takes the frame, which is known once the window exists on the screen.
    FrmText->winId();
    const QRect main = mainWindow.frameGeometry();
    // Aligns the right edges: a main window at x 200, 1000 wide, and a listing 920 wide give x
    // 280.
    FrmText->move(main.x() + main.width() - FrmText->frameGeometry().width(), main.y());
    FrmText->FillText(routine, sub1, sub2, SystemDecimalSeparator());
    FrmText->exec();
}

}  // namespace Mendrova
