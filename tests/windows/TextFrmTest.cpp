#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "tests/windows/ModalDriver.h"
#include "windows/TextFrm.h"
#include "windows/platform/Components.h"
#include "windows/platform/Fonts.h"

namespace Mendrova {
namespace {

// A Routine with a repeat and calls of both subroutines; each subroutine has timed steps, so the
// decimal separator shows in all three blocks.
const TCommandBlock Routine = {0x20, 0x08, 0xA1, 0x01, 0x06, 0x00, 0x12, 0x1E, 0x15, 0x05, 0x07, 0x00, 0x08, 0x00};
const TCommandBlock Sub1 = {0x11, 0x14, 0x13, 0x0A};
const TCommandBlock Sub2 = {0x14, 0x05, 0x23, 0x05, 0x12, 0xFF};

// The memo's lines for these blocks, with point as the decimal separator; the one after
// "Subroutine" is the full-width digit one.
QStringList ExpectedListing(const QString& point)
{
    return {
        "Start motion sequence",
        "",
        "Basic motion",
        "01. \tRepeat start: NO \t\t\tCalibrate the sensor",
        "02. \tRepeat start: YES\tGo         \tUntil one of the sensors detect white color",
        "03. \tRepeat start: NO \tSubroutine１\t",
        "",
        "Subroutine 1",
        "01. \tRepeat start: NO \tGo         \t2" + point + "0 S",
        "02. \tRepeat start: NO \tLeft turn  \t1" + point + "0 S",
        "",
        "Basic motion",
        "04. \tRepeat start: NO \tRight turn \t3" + point + "0 S",
        "05. \tRepeat start: NO \tRepeat     \t005 Cycles",
        "06. \tRepeat start: NO \tSubroutine 2\t",
        "",
        "Subroutine 2",
        "01. \tRepeat start: NO \tPulse      \t0" + point + "5 S",
        "02. \tRepeat start: NO \tLeft turn  \tUntil the left sensor detect black color",
        "03. \tRepeat start: NO \tRight turn \t25" + point + "5 S",
        "",
        "Basic motion",
        "07. \tRepeat start: NO \tTouch senser\t",
        "",
        "End motion sequence",
    };
}

// The lines of the memo that differ from the expected ones, each with its number; empty when
// they are the same.
std::string Differences(const QPlainTextEdit& memo, const QStringList& expected)
{
    const QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
    std::string differences;
    for (qsizetype i = 0; i < std::max(lines.size(), expected.size()); ++i)
        if (i >= lines.size() || i >= expected.size() || lines[i] != expected[i])
            differences += "line " + std::to_string(i + 1) + ": \"" + lines.value(i).toStdString() + "\", expected \"" +
                           expected.value(i).toStdString() + "\"\n";
    return differences;
}

// In every numbered line the command starts in one column, and the text after the last TAB in
// another, whatever the widths of the pieces before them.
void ExpectTabColumnsLineUp(const QPlainTextEdit& memo)
{
    std::optional<qreal> commandColumn, textColumn;
    int numbered = 0;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        if (line.isEmpty() || !line.front().isDigit())
            continue;
        ++numbered;
        const QTextLine laidOut = block.layout()->lineAt(0);
        const qreal command = laidOut.cursorToX(line.indexOf(QLatin1Char('\t'), line.indexOf(QLatin1Char('\t')) + 1) + 1);
        const qreal text = laidOut.cursorToX(line.lastIndexOf(QLatin1Char('\t')) + 1);
        EXPECT_EQ(command, commandColumn.value_or(command)) << line.toStdString();
        EXPECT_EQ(text, textColumn.value_or(text)) << line.toStdString();
        commandColumn = command;
        textColumn = text;
    }
    EXPECT_GT(numbered, 5);
    EXPECT_LT(*commandColumn, *textColumn);
}

// Sets an environment variable, or removes it for a null value, until it goes out of scope.
class TEnvironmentVariable {
public:
    TEnvironmentVariable(const char* name, const char* value)
        : FName(name), FWasSet(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name))
    {
        value ? qputenv(name, value) : qunsetenv(name);
    }
    ~TEnvironmentVariable() { FWasSet ? qputenv(FName, FOld) : qunsetenv(FName); }

private:
    const char* FName;
    bool FWasSet;
    QByteArray FOld;
};

class TextFrm : public testing::Test {
protected:
    void SetUp() override
    {
        mainWindow.setGeometry(120, 60, 901, 507);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }

    // Runs the command; inspect sees the listing window while it is shown modally.
    void Show(const std::function<void(TFrmText&)>& inspect)
    {
        const bool inspected = TModalScript()
                                   .Then<TFrmText>([&](TFrmText& shown) {
                                       window = &shown;
                                       inspect(shown);
                                       shown.close();
                                   })
                                   .Run([this] { ShowProgramText(Routine, Sub1, Sub2, mainWindow); });
        EXPECT_TRUE(inspected);
    }

    QWidget mainWindow;
    QPointer<TFrmText> window;
};

TEST_F(TextFrm, ShowsTheListingBesideTheMainWindow)
{
    Show([&](TFrmText& text) {
        EXPECT_EQ(FrmText, &text);
        EXPECT_EQ(text.windowTitle(), QStringLiteral("Mendrova"));
        EXPECT_EQ(text.size(), QSize(914, 362));
        EXPECT_EQ(text.minimumSize(), text.maximumSize());
        EXPECT_FALSE(text.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(text.frameGeometry().right(), mainWindow.frameGeometry().right());
        EXPECT_EQ(text.frameGeometry().top(), mainWindow.frameGeometry().top());

        QPlainTextEdit& memo = *text.FlatMemo1;
        EXPECT_EQ(memo.geometry(), text.rect());
        EXPECT_EQ(memo.frameShape(), QFrame::NoFrame);
        EXPECT_FALSE(memo.isReadOnly());
        EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(memo.font().pixelSize(), 13);
        EXPECT_FALSE(memo.font().bold());
        EXPECT_EQ(memo.palette().color(QPalette::Text), memo.palette().color(QPalette::WindowText));
        EXPECT_DOUBLE_EQ(memo.tabStopDistance(), 8 * QFontMetricsF(memo.font()).averageCharWidth());

        EXPECT_EQ(Differences(memo, ExpectedListing(QLocale::system().decimalPoint())), "");

        // The full-width one of "Subroutine１" is in the font itself, not a missing-glyph box.
        EXPECT_TRUE(QFontMetrics(memo.font()).inFontUcs4(0xFF11));
        ExpectTabColumnsLineUp(memo);

        if (const QByteArray folder = qgetenv("MENDROVA_SHOTS"); !folder.isEmpty())
            text.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/TextFrm.png"));
    });
}

// A process reads the system locale once, so the window is shown in a fresh run of this test
// program started in a German locale: its times have a decimal comma. No glibc locale is needed.
TEST_F(TextFrm, WritesTimesInTheDecimalSeparatorOfTheUsersLocale)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TEnvironmentVariable all("LC_ALL", nullptr), numeric("LC_NUMERIC", nullptr), lang("LANG", "de_DE.UTF-8");
    EXPECT_EXIT(
        {
            std::string differences;
            Show([&](TFrmText& text) { differences = Differences(*text.FlatMemo1, ExpectedListing(",")); });
            std::fprintf(stderr, "decimal point %s\n%s", qPrintable(QLocale::system().decimalPoint()),
                         differences.c_str());
            std::fflush(stderr);
            // Straight out, without the exit handlers of a program that is still running.
            std::_Exit(differences.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "decimal point ,");
}

TEST_F(TextFrm, FreesItselfWhenClosed)
{
    Show([](TFrmText& text) {
        // Escape leaves it open; what the user types stays in the memo until it closes.
        QTest::keyClick(text.FlatMemo1, Qt::Key_Escape);
        EXPECT_TRUE(text.isVisible());
        QTest::keyClicks(text.FlatMemo1, QStringLiteral("x"));
        EXPECT_TRUE(text.FlatMemo1->toPlainText().contains(QLatin1Char('x')));
    });
    EXPECT_EQ(FrmText, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    // Each command opens a fresh window with a fresh listing.
    Show([](TFrmText& text) { EXPECT_FALSE(text.FlatMemo1->toPlainText().contains(QLatin1Char('x'))); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// What the tests put on the clipboard and on the selection.
constexpr const char* ClipboardText = "from the clipboard ";
constexpr const char* SelectionText = "from the selection ";

// The three ways a user pastes into the memo, and what each takes: each pastes at the cursor,
// which a click into the text puts at the start of the listing first.
struct TPasteWay {
    const char* Name;
    QClipboard::Mode Source;
    const char* Takes;
    std::function<void(QPlainTextEdit&)> Paste;
};

QPoint StartOfText(const QPlainTextEdit& memo) { return memo.cursorRect(QTextCursor(memo.document())).center(); }

const TPasteWay PasteWays[] = {
    {"Ctrl+V", QClipboard::Clipboard, ClipboardText,
     [](QPlainTextEdit& memo) { QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", QClipboard::Clipboard, ClipboardText,
     [](QPlainTextEdit& memo) { QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"the middle button", QClipboard::Selection, SelectionText,
     [](QPlainTextEdit& memo) { QTest::mouseClick(memo.viewport(), Qt::MiddleButton, {}, StartOfText(memo)); }},
};

// Gives up whatever this process put on the clipboard and the selection, so that nobody owns
// them afterwards, as a test of a paste with nothing to offer needs.
class TClipboardGivenUp {
public:
    ~TClipboardGivenUp()
    {
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }
};

// On X nobody owns the clipboard when a session starts or after its last owner quit; Qt then
// hands out a reader that offers no format at all, and the memo must take that as nothing to
// paste.
TEST_F(TextFrm, APasteWithNothingOnTheClipboardLeavesTheTextAsItWas)
{
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (const QMimeData* offered = QGuiApplication::clipboard()->mimeData(mode)) {
            ASSERT_EQ(offered->formats(), QStringList()) << "something owns clipboard mode " << mode;
        }
    }
    Show([](TFrmText& text) {
        QPlainTextEdit& memo = *text.FlatMemo1;
        const std::string listing = memo.toPlainText().toStdString();
        for (const TPasteWay& way : PasteWays) {
            SCOPED_TRACE(way.Name);
            QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, StartOfText(memo));
            way.Paste(memo);
            EXPECT_EQ(memo.toPlainText().toStdString(), listing);
        }
    });
}

TEST_F(TextFrm, APasteTakesTheTextTheClipboardOffers)
{
    const TClipboardGivenUp givenUp;
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(QString::fromLatin1(ClipboardText), QClipboard::Clipboard);
    if (clipboard.supportsSelection())
        clipboard.setText(QString::fromLatin1(SelectionText), QClipboard::Selection);
    Show([&](TFrmText& text) {
        QPlainTextEdit& memo = *text.FlatMemo1;
        const QString listing = memo.toPlainText();
        for (const TPasteWay& way : PasteWays) {
            // Qt's offscreen platform has no selection.
            if (way.Source == QClipboard::Selection && !clipboard.supportsSelection())
                continue;
            SCOPED_TRACE(way.Name);
            memo.setPlainText(listing);
            QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, StartOfText(memo));
            way.Paste(memo);
            EXPECT_EQ(memo.toPlainText().toStdString(), way.Takes + listing.toStdString());
        }
    });
}

}  // namespace
}  // namespace Mendrova
