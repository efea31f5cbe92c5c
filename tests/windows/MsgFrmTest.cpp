/*
 * Drives the overwrite question through its own modal loop and checks what ConfirmOverwrite
 * returns for each way of ending it. In those tests Ask starts the question, and TModalScript runs
 * the given handler on the dialog while ConfirmOverwrite is still waiting, so the handler has to
 * close the dialog before any result exists. The layout and drawing tests build the form directly
 * and never enter a modal loop. The macro has to be defined before QTest is included, since the
 * header reads it to choose how mouse events are sent.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWindow>

#include "tests/windows/ModalDriver.h"
#include "windows/MsgFrm.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

// The line feed comes before the carriage return. The tests pass a Windows path, a Unix path and a
// bare name and expect this same text, so the directory must be dropped.
const QString Question = QString::fromUtf8("robot.dat is already exists. \n\rDo you want to overwrite it\xEF\xBC\x9F");

// Asks the question and, once the dialog is up, lets `answer` deal with it.
bool Ask(const QString& fileName, const std::function<void(TFrmMsg&)>& answer)
{
    bool result = false;
    // Run returns only after ConfirmOverwrite has, so capturing the local result by reference
    // holds. Its own return value is dropped because a missing, extra or unanswered dialog already
    // records a test failure.
    TModalScript().Then<TFrmMsg>(answer).Run([&] { result = ConfirmOverwrite(fileName); });
    return result;
}

TEST(MsgFrm, YesAnswersTrueAndHasTheFocus)
{
    QMainWindow main;
    main.setGeometry(120, 90, 901, 507);
    main.show();
    // The dialog's position is measured against this window, so it has to be on screen before the
    // question opens.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    const bool result = Ask(QStringLiteral("C:\\dir\\robot.dat"), [&](TFrmMsg& form) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_TRUE(form.FlatButton1->hasFocus());
        EXPECT_EQ(form.TntLabel2->Caption(), Question);
        const QPoint offset = form.frameGeometry().center() - main.frameGeometry().center();
        // One pixel in total is allowed, in x or in y but not both, because centres of integer
        // rectangles are rounded.
        EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
        QTest::mouseClick(form.FlatButton1, Qt::LeftButton, {}, QPoint(56, 15));
    });
    EXPECT_TRUE(result);
}

TEST(MsgFrm, NoAndClosingAnswerFalse)
{
    EXPECT_FALSE(Ask(QStringLiteral("/home/x/robot.dat"), [](TFrmMsg& form) {
        EXPECT_EQ(form.TntLabel2->Caption(), Question);
        QTest::mouseClick(form.FlatButton2, Qt::LeftButton, {}, QPoint(56, 15));
    }));
    EXPECT_FALSE(Ask(QStringLiteral("robot.dat"), [](TFrmMsg& form) {
        // Escape is no answer; the close box is.
        QTest::keyClick(&form, Qt::Key_Escape);
        // Escape and the close box would both give false, so only this check, made between the
        // two, shows that Escape left the dialog open.
        EXPECT_TRUE(form.isVisible());
        form.windowHandle()->close();
    }));
}

TEST(MsgFrm, ReturnAndEnterPressTheFocusedButton)
{
    // On "Yes (&Y)", which has the focus when the question opens, and on "No (&N)" after a Tab.
    for (const bool onNo : {false, true}) {
        for (const TKeyStroke& stroke : ReturnKeys) {
            const bool result = Ask(QStringLiteral("robot.dat"), [&](TFrmMsg& form) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
                if (onNo) {
                    // Keys go to the native window rather than to a button, so Qt hands them to
                    // whichever widget has the focus. That is why the dialog must be active first.
                    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
                    EXPECT_TRUE(form.FlatButton2->hasFocus());
                }
                QTest::keyClick(form.windowHandle(), stroke.Key, stroke.Modifiers);
            });
            // Four dialogs are run, two keys on each of two buttons: with onNo false the result
            // must be true, with onNo true it must be false.
            EXPECT_EQ(result, !onNo) << stroke.Key << (onNo ? " on No" : " on Yes");
        }
    }
    // The repeats of a Return held down since the save dialog answer nothing.
    EXPECT_FALSE(Ask(QStringLiteral("robot.dat"), [](TFrmMsg& form) {
        // The final true marks the event as an auto-repeat. It is sent straight to the Yes button,
        // where a fresh press would have answered the question.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(form.FlatButton1, &repeat);
        EXPECT_TRUE(form.isVisible());
        form.windowHandle()->close();
    }));
}

TEST(MsgFrm, KeepsTheDesignedLayout)
{
    TFrmMsg form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Confirm save as"));
    EXPECT_EQ(form.size(), QSize(473, 143));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(192, 192, 192));
    // The picture is 489 wide in a form of 473, so the form cuts off its right 16 pixels.
    EXPECT_EQ(form.TntImage1->geometry(), QRect(0, 0, 489, 83));
    EXPECT_EQ(form.TntImage2->geometry(), QRect(0, 85, 473, 58));
    EXPECT_EQ(form.TntLabel2->geometry(), QRect(57, 29, 424, 52));
    struct Button { TFlatButton* button; const char* text; QRect bounds; int modalResult; };
    for (const Button& b : {Button{form.FlatButton1, "Yes (&Y)", QRect(208, 103, 113, 30), 1},
                            Button{form.FlatButton2, "No (&N)", QRect(336, 103, 113, 30), 2}}) {
        EXPECT_EQ(b.button->text(), QString::fromLatin1(b.text));
        EXPECT_EQ(b.button->geometry(), b.bounds);
        EXPECT_EQ(b.button->ModalResult, b.modalResult);
        EXPECT_EQ(b.button->font().pixelSize(), 16);
        EXPECT_TRUE(b.button->font().bold());
    }
    // The font the question is really drawn in: DotumChe's stand-in.
    const QFontInfo question(form.TntLabel2->font());
    // QFontInfo reports the font that was matched, not the one requested, so this fails on a
    // machine where the family cannot be loaded.
    EXPECT_EQ(question.family().toStdString(), "NanumGothicCoding");
    EXPECT_EQ(question.pixelSize(), 16);
    EXPECT_TRUE(question.bold());
}

// The question as the label shows it, cut out of the whole form.
QImage LabelPixels(const QString& caption)
{
    // A new form for each caption means two pictures can differ only through the caption. Grabbing
    // the form, not the label, includes what lies behind the text.
    TFrmMsg form;
    form.TntLabel2->SetCaption(caption);
    return form.grab().toImage().copy(form.TntLabel2->geometry());
}

TEST(MsgFrm, QuestionStandsOnTwoLines)
{
    TFrmMsg form;
    form.SetFileName(QStringLiteral("/home/x/robot.dat"));
    const QImage shown = LabelPixels(form.TntLabel2->Caption());
    // The carriage return after the line feed draws nothing and breaks no second time.
    QString lineFeedOnly = Question;
    lineFeedOnly.remove(QLatin1Char('\r'));
    EXPECT_EQ(shown, LabelPixels(lineFeedOnly));

    const int lineHeight = QFontMetrics(form.TntLabel2->font()).height();
    int firstLineInk = 0, secondLineInk = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) < 80)
                ++(y < lineHeight ? firstLineInk : secondLineInk);
    EXPECT_GT(firstLineInk, 0);
    EXPECT_GT(secondLineInk, 0);
}

}  // namespace
}  // namespace Mendrova
