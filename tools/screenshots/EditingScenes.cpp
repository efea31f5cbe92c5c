// Editing as a user does it: drags from the palette, the cell menu, the value dialogs and the
// listing, every state built with real mouse events on the window.

#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "Screenshots.h"
#include "tests/windows/MouseUser.h"
#include "windows/TextFrm.h"

namespace Mendrova {
namespace {

// The user's hand on the main window, with what the scenes do besides drags and tabs.
class TUser : public TMouseUser {
public:
    using TMouseUser::TMouseUser;

    void RightClick(QWidget* widget) { QTest::mouseClick(widget, Qt::RightButton, {}, widget->rect().center()); }
    void DoubleClick(QWidget* widget) { QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(20, 20)); }

    // A named button of the open dialog, clicked some times.
    static void Click(QWidget& dialog, const char* name, int times = 1)
    {
        auto* button = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        for (int i = 0; i < times && button; ++i)
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // On the Routine: calibration, a repeated stretch of a timed Go and a Left turn until a
    // sensor test, calls of both subroutines, a timed pause closing the repeat, the touch sensor;
    // on Subroutine 1 a timed Right turn.
    void BuildProgram()
    {
        DragInto(CalibrationIconNumber, TRow::Condition, 0);
        DragInto(MotionIconNumber(0), TRow::Action, 1);
        DragInto(TimeIconNumber(2), TRow::Condition, 1);
        DragInto(MotionIconNumber(1), TRow::Action, 2);
        DragInto(SensorIconNumber(int(TSensorCondition::BothWhite)), TRow::Condition, 2);
        DragInto(MotionIconNumber(3), TRow::Action, 5);
        DragInto(TimeIconNumber(4), TRow::Condition, 5);
        ClickTab(Main.FlatTab1, 1);
        DragInto(RepeatStartIconNumber, TRow::Top, 1);
        DragInto(Sub1IconNumber, TRow::Action, 3);
        DragInto(Sub2IconNumber, TRow::Action, 4);
        DragInto(RepeatEndIconNumber, TRow::Top, 5);
        DragInto(TouchIconNumber, TRow::Action, 6);
        ClickTab(Main.FlatTab1, 0);
        ClickTab(Main.FlatTab2, 1);
        DragInto(MotionIconNumber(2), TRow::Action, 0, 1);
        DragInto(TimeIconNumber(1), TRow::Condition, 0, 1);
        ClickTab(Main.FlatTab2, 0);
    }
};

const TScene dragging("dragging", [](TFrmMain& main) {
    TUser user(main);
    user.DragInto(MotionIconNumber(0), TRow::Action, 0);

    user.BeginDrag(MotionIconNumber(2));
    user.MoveImageOnto(user.Cell(TRow::Action, 2));
    Save(&main, "drag-motion-framed");
    // Over two admissible cells at once: no frame.
    user.MoveImageOnto(user.Cell(TRow::Action, 2), QPoint(40, 2));
    Save(&main, "drag-motion-two-cells");
    user.Release();

    user.BeginDrag(TimeIconNumber(2));
    user.MoveImageOnto(user.Cell(TRow::Condition, 0));
    Save(&main, "drag-time-framed");
    user.Release();

    main.Editor().FlatTab1.SetTabIndex(1);
    user.BeginDrag(RepeatStartIconNumber);
    user.MoveImageOnto(user.Cell(TRow::Top, 0));
    Save(&main, "drag-repeat-start-framed");
    user.Release();
    user.BeginDrag(RepeatEndIconNumber);
    user.MoveImageOnto(user.Cell(TRow::Top, 3));
    Save(&main, "drag-repeat-end-framed");
    user.Release();
    Save(&main, "drag-repeat-dropped");
});

const TScene endSlot("end slot", [](TFrmMain& main) {
    TUser user(main);
    // The grid scroll bar's thumb dragged to its right end.
    QScrollBar* bar = main.FlatScrollbar1;
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QPoint thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(bar, QPoint(bar->width() / 2, thumb.y()));
    QTest::mouseMove(bar, QPoint(bar->width() + 50, thumb.y()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() + 50, thumb.y()));
    user.ClickTab(main.FlatTab1, 1);
    user.BeginDrag(RepeatStartIconNumber);
    // The slot ends 1 pixel before the page's edge, and a corner on that edge lies outside.
    user.MoveImageOnto(user.Cell(TRow::Top, EndSlot), QPoint(1, 2));
    Save(&main, "end-slot-framed");
    user.Release();
    // The 30-pixel marker reaches one row below the patch over the slot.
    Save(&main, "end-slot-dropped");
});

const TScene routine("routine", [](TFrmMain& main) {
    TUser user(main);
    user.BuildProgram();
    user.ClickTab(main.FlatTab1, 1);
    WhenModal([](QWidget& dialog) {
        TUser::Click(dialog, "FlatSpeedButton9");  // tens +
        TUser::Click(dialog, "FlatSpeedButton11", 2);
        TUser::Click(dialog, "FlatSpeedButton1");  // OK
    });
    user.DoubleClick(user.Icon(RepeatEndIconNumber));
    Save(&main, "routine-advanced");
    user.ClickTab(main.FlatTab1, 0);
    Save(&main, "routine-basic");
    user.ClickTab(main.FlatTab2, 1);
    Save(&main, "routine-subroutine1");
    user.ClickTab(main.FlatTab2, 0);
    // An undo shows the page of the snapshot below the restored one: here Subroutine 1, where
    // the last drop before the cycle change happened.
    main.Undo1->trigger();
    Save(&main, "undo-page");
    // Restored values stand 28 wide, 3 pixels further left than just after their drop.
    user.ClickTab(main.FlatTab2, 0);
    Save(&main, "undo-routine");
});

const TScene cellMenu("cell menu", [](TFrmMain& main) {
    TUser user(main);
    user.BuildProgram();
    user.RightClick(user.Cell(TRow::Action, 1));
    QTest::mouseMove(main.PopupMenu1, main.PopupMenu1->actionGeometry(main.N6).center());
    SaveOver({&main, main.PopupMenu1}, "cell-menu");
    main.PopupMenu1->close();
    user.RightClick(user.Cell(TRow::Action, 0));
    SaveOver({&main, main.PopupMenu1}, "cell-menu-blocked");
    main.PopupMenu1->close();
});

const TScene timeDialog("time dialog", [](TFrmMain& main) {
    TUser user(main);
    user.BuildProgram();
    WhenModal([&main](QWidget& dialog) {
        SaveOver({&main, &dialog}, "time-dialog-open");
        TUser::Click(dialog, "FlatSpeedButton3");     // tens +
        TUser::Click(dialog, "FlatSpeedButton5", 3);  // units +
        SaveOver({&main, &dialog}, "time-dialog-stepped");
        TUser::Click(dialog, "FlatSpeedButton8");  // OK
    });
    user.DoubleClick(user.Icon(TimeIconNumber(2)));
    Save(&main, "time-dialog-after");
});

const TScene cycleDialog("cycle dialog", [](TFrmMain& main) {
    TUser user(main);
    user.BuildProgram();
    user.ClickTab(main.FlatTab1, 1);
    WhenModal([&main](QWidget& dialog) {
        TUser::Click(dialog, "FlatSpeedButton7");      // hundreds +
        TUser::Click(dialog, "FlatSpeedButton12", 2);  // units -
        SaveOver({&main, &dialog}, "cycle-dialog-stepped");
        TUser::Click(dialog, "FlatSpeedButton1");  // OK
    });
    user.DoubleClick(user.Icon(RepeatEndIconNumber));
    Save(&main, "cycle-dialog-after");
});

const TScene listing("listing", [](TFrmMain& main) {
    TUser user(main);
    user.BuildProgram();
    WhenModal([&main](QWidget& window) {
        SaveOver({&main, &window}, "listing-over-main");
        Save(&window, "listing");
    });
    main.extShow1->trigger();
});

}  // namespace
}  // namespace Mendrova
