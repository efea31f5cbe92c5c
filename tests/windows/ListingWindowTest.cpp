// "Display text(&Z)" on a program built with the mouse: the listing window shows, beside the main
// window, exactly the text the vehicle's steps read as, and goes away when it is closed.

#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QAction>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "tests/windows/ModalDriver.h"
#include "tests/windows/WindowTest.h"
#include "windows/CycFrm.h"
#include "windows/TextFrm.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

class ListingWindow : public TMainWindowTest {
protected:
    // A whole drag into a cell of the given page, which must frame the cell.
    void DragInto(int number, TRow row, int index, int page = RoutinePage)
    {
        const TMouseUser::TDrag drag = User->DragInto(number, row, index, page);
        ASSERT_TRUE(drag.Started);
        ASSERT_TRUE(drag.Framed) << "icon " << number << " on column " << index;
    }
};

TEST_F(ListingWindow, ListsAProgramBuiltWithTheMouseBesideTheMainWindow)
{
    // Routine: calibration; a repeat from a Go to a timed Right turn, with a Left turn until the
    // left sensor sees black and a call of Subroutine 1 between; an empty column; the touch sensor.
    DragInto(CalibrationIconNumber, TRow::Condition, 0);
    DragInto(MotionIconNumber(0), TRow::Action, 1);
    DragInto(MotionIconNumber(1), TRow::Action, 2);
    DragInto(SensorIconNumber(int(TSensorCondition::LeftBlack)), TRow::Condition, 2);
    DragInto(MotionIconNumber(2), TRow::Action, 4);
    DragInto(TimeIconNumber(1), TRow::Condition, 4);
    ClickTab(Main->FlatTab1, 1);
    DragInto(RepeatStartIconNumber, TRow::Top, 1);
    DragInto(Sub1IconNumber, TRow::Action, 3);
    DragInto(RepeatEndIconNumber, TRow::Top, 4);
    DragInto(TouchIconNumber, TRow::Action, 6);
    // Seven cycles: the repeat's count comes from the setting.
    WhenModalShown<TFrmCyc>([](TFrmCyc& dialog) {
        ClickOn(dialog.FlatSpeedButton11);
        ClickOn(dialog.FlatSpeedButton11);
        ClickOn(dialog.FlatSpeedButton1);
    });
    QTest::mouseDClick(Icon(RepeatEndIconNumber), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(Main->Label154->Caption(), QStringLiteral("007"));
    ClickTab(Main->FlatTab1, 0);

    // Subroutine 1: a pause of time setting 4, then a Go until both sensors see white.
    ClickTab(Main->FlatTab2, 1);
    DragInto(MotionIconNumber(3), TRow::Action, 0, 1);
    DragInto(TimeIconNumber(3), TRow::Condition, 0, 1);
    DragInto(MotionIconNumber(0), TRow::Action, 1, 1);
    DragInto(SensorIconNumber(int(TSensorCondition::BothWhite)), TRow::Condition, 1, 1);
    ClickTab(Main->FlatTab2, 0);

    const QString one = QString(QChar(0xFF11));
    // Times in the user's decimal separator.
    const QString point = QLocale::system().decimalPoint();
    const QStringList expected = {
        "Start motion sequence",
        "",
        "Basic motion",
        "01. \tRepeat start: NO \t\t\tCalibrate the sensor",
        "02. \tRepeat start: YES\tGo         \t1" + point + "0 S",
        "03. \tRepeat start: NO \tLeft turn  \tUntil the left sensor detect black color",
        "04. \tRepeat start: NO \tSubroutine" + one + "\t",
        "",
        "Subroutine 1",
        "01. \tRepeat start: NO \tPulse      \t4" + point + "0 S",
        "02. \tRepeat start: NO \tGo         \tUnitil both sensors detect white color",
        "",
        "Basic motion",
        "05. \tRepeat start: NO \tRight turn \t2" + point + "0 S",
        "06. \tRepeat start: NO \tRepeat     \t007 Cycles",
        "07. \tRepeat start: NO \tTouch senser\t",
        "",
        "End motion sequence",
    };

    // The offscreen platform pushes a window whose client area would start left of the screen
    // back inside it, and the centred main window is wider than that screen; so the main window
    // goes where the listing, 13 pixels wider, fits.
    Main->move(40, 30);
    QPointer<TFrmText> shown;
    bool listed = false;
    WhenModalShown<TFrmText>([&](TFrmText& text) {
        shown = &text;
        listed = true;
        EXPECT_EQ(FrmText, &text);
        const QRect outer = text.frameGeometry();
        const QRect main = Main->frameGeometry();
        EXPECT_EQ(outer.right(), main.right());
        EXPECT_EQ(outer.top(), main.top());

        const QStringList lines = text.FlatMemo1->toPlainText().split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::max(lines.size(), expected.size()); ++i)
            EXPECT_EQ(lines.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;

        // Closed as with the title bar's close button; the window goes once the loop lets go.
        text.windowHandle()->close();
        EXPECT_FALSE(text.isVisible());
    });
    Main->extShow1->trigger();
    EXPECT_TRUE(listed);

    EXPECT_EQ(FrmText, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFrmText*>(window), nullptr);
}

}  // namespace
}  // namespace Mendrova
