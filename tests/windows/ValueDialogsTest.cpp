// The time and cycle dialogs, shown modally through their wrappers and worked by real clicks.

#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

#include "tests/windows/ModalDriver.h"
#include "windows/CycFrm.h"
#include "windows/FrmTime.h"

namespace Mendrova {
namespace {

// Steps values in two modal dialogs by mouse and checks the digits shown, the number handed back
// and the layout. A driven case first arms a script with WhenModalShown, then calls ShowTimeDialog
// or ShowCycleDialog; the script runs while that call is still open and must close the dialog so
// that it can return. Inside the script the form is reached through the globals TimeFrm and
// FrmCyc, which are expected to be null again afterwards. The caller's number goes in by
// reference: OK writes it back and returns true, while cancel, Escape and closing return false and
// leave it alone.
class ValueDialogs : public testing::Test {
protected:
    // The main window must be exposed before a case runs, because the dialogs are placed against
    // its frame and receive mouse clicks.
    void SetUp() override
    {
        Main.setGeometry(140, 90, 901, 507);
        Main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main));
    }

    // Reads the digits as the user sees them, in the order the panels are given; the callers pass
    // hundreds, tens, units to match Shown.
    static std::vector<QString> Captions(std::initializer_list<TFlatPanel*> panels)
    {
        std::vector<QString> captions;
        for (const TFlatPanel* panel : panels)
            captions.push_back(panel->Caption());
        return captions;
    }

    // The digits are strings rather than single characters because the first can hold more than
    // one: a cycle count of 1000 reads "10", "0", "0".
    static std::vector<QString> Shown(const char* hundreds, const char* tens, const char* units)
    {
        return {QString::fromLatin1(hundreds), QString::fromLatin1(tens), QString::fromLatin1(units)};
    }

    // Must run while the dialog is still open, so it is called from inside the modal script.
    void ExpectFramelessAndCentred(const QDialog& dialog) const
    {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(dialog.size(), QSize(298, 298));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        const QRect main = Main.frameGeometry();
        // The integer divisions round down. With a frame of exactly 901 by 507 the offsets are
        // (901 - 298) / 2 = 301 and (507 - 298) / 2 = 104. The frame geometry is used, so any
        // title bar of the main window counts towards its height.
        EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(main.left() + (main.width() - 298) / 2, main.top() + (main.height() - 298) / 2));
        EXPECT_EQ(dialog.parentWidget(), &Main);
    }

    // Called straight after a wrapper returns, with no events processed in between, so a form
    // still waiting for deferred deletion would be found here.
    void ExpectNoDialogLeft() const
    {
        EXPECT_EQ(TimeFrm, nullptr);
        EXPECT_EQ(FrmCyc, nullptr);
        EXPECT_TRUE(Main.findChildren<TValueForm*>().isEmpty());
        // The search below Main misses a form that has no parent or another one, so the top-level
        // windows are searched as well.
        for (const QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_EQ(dynamic_cast<const TValueForm*>(widget), nullptr);
    }

    // Parent of the dialogs and the reference for their position; each test gets its own, since
    // the fixture is built anew for each.
    QMainWindow Main;
};

TEST_F(ValueDialogs, TimeDialogOkReturnsTheSteppedValue)
{
    std::int32_t value = 10;
    WhenModalShown<QDialog>([this](QDialog& dialog) {
        // A failed assertion leaves only this lambda, not the test around it.
        ASSERT_EQ(&dialog, TimeFrm);
        TTimeFrm& f = *TimeFrm;
        ExpectFramelessAndCentred(dialog);
        EXPECT_EQ(f.TntLabel2->Caption(), QStringLiteral("③Time setting"));
        EXPECT_EQ(f.TntLabel1->Caption(), QStringLiteral("Sec."));
        // The number counts tenths of a second: 10 is shown as 0, 1, 0 with the point before the
        // last digit, that is 1.0 s.
        EXPECT_EQ(Captions({f.FlatPanel4, f.FlatPanel5, f.FlatPanel6}), Shown("0", "1", "0"));
        ClickOn(f.FlatSpeedButton4);  // tens down: 0 is raised to 5
        EXPECT_EQ(Captions({f.FlatPanel4, f.FlatPanel5, f.FlatPanel6}), Shown("0", "0", "5"));
        // The units panel carries its digit as a number in Tag besides the caption, and both must
        // follow a step.
        EXPECT_EQ(f.FlatPanel6->Tag, 5);
        // From 5: tens up gives 15, hundreds up 115, units down 114. A step acts on the whole
        // number, not on one digit alone.
        ClickOn(f.FlatSpeedButton3);
        ClickOn(f.FlatSpeedButton1);
        ClickOn(f.FlatSpeedButton6);
        EXPECT_EQ(Captions({f.FlatPanel4, f.FlatPanel5, f.FlatPanel6}), Shown("1", "1", "4"));
        // From 114: units up twice gives 116, and hundreds down leaves 16, the number that OK
        // returns below.
        ClickOn(f.FlatSpeedButton5);
        ClickOn(f.FlatSpeedButton5);
        ClickOn(f.FlatSpeedButton2);
        EXPECT_EQ(Captions({f.FlatPanel4, f.FlatPanel5, f.FlatPanel6}), Shown("0", "1", "6"));
        ClickOn(f.FlatSpeedButton8);
    });
    EXPECT_TRUE(ShowTimeDialog(value, "③Time setting"));
    EXPECT_EQ(value, 16);
    ExpectNoDialogLeft();
}

TEST_F(ValueDialogs, TimeDialogCancelLeavesTheValue)
{
    std::int32_t value = 120;
    WhenModalShown<QDialog>([](QDialog&) {
        TTimeFrm& f = *TimeFrm;
        EXPECT_EQ(f.TntLabel2->Caption(), QStringLiteral("⑨Time setting"));
        ClickOn(f.FlatSpeedButton1);
        ClickOn(f.FlatSpeedButton6);
        EXPECT_EQ(Captions({f.FlatPanel4, f.FlatPanel5, f.FlatPanel6}), Shown("2", "2", "0"));
        ClickOn(f.FlatSpeedButton7);
    });
    EXPECT_FALSE(ShowTimeDialog(value, "⑨Time setting"));
    // The return value alone would not show a cancel that still wrote the stepped number back
    // through the reference.
    EXPECT_EQ(value, 120);
    ExpectNoDialogLeft();
}

TEST_F(ValueDialogs, TimeDialogOpensOnTheLowByte)
{
    // 300 is 256 + 44, so its low byte is 44 and the panels show 0, 4, 4. OK then writes 44 back
    // although no step was made.
    std::int32_t value = 300;
    WhenModalShown<QDialog>([](QDialog&) {
        TTimeFrm& f = *TimeFrm;
        EXPECT_EQ(Captions({f.FlatPanel4, f.FlatPanel5, f.FlatPanel6}), Shown("0", "4", "4"));
        ClickOn(f.FlatSpeedButton8);
    });
    EXPECT_TRUE(ShowTimeDialog(value, "①Time setting"));
    EXPECT_EQ(value, 44);
}

TEST_F(ValueDialogs, EscapeAndClosingReturnFalse)
{
    std::int32_t value = 77;
    WhenModalShown<QDialog>([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(ShowTimeDialog(value, "①Time setting"));
    WhenModalShown<QDialog>([](QDialog& dialog) {
        // Steps the count before closing, so that the unchanged 77 shows that the edit was dropped
        // and not merely that nothing was edited.
        ClickOn(FrmCyc->FlatSpeedButton11);
        dialog.close();
    });
    EXPECT_FALSE(ShowCycleDialog(value));
    EXPECT_EQ(value, 77);
    ExpectNoDialogLeft();
}

TEST_F(ValueDialogs, CycleDialogOkAndCancel)
{
    std::int32_t value = 100;
    WhenModalShown<QDialog>([this](QDialog& dialog) {
        ASSERT_EQ(&dialog, FrmCyc);
        TFrmCyc& f = *FrmCyc;
        ExpectFramelessAndCentred(dialog);
        EXPECT_EQ(f.TntLabel2->Caption(), QStringLiteral("Cycle setting"));
        EXPECT_EQ(f.TntLabel1->Caption(), QStringLiteral("Cycles"));
        ClickOn(f.FlatSpeedButton8);  // hundreds down: 0 is raised to 1
        EXPECT_EQ(Captions({f.FlatPanel7, f.FlatPanel8, f.FlatPanel9}), Shown("0", "0", "1"));
        // Units down from 1 would give 0, so the lower limit holds the count at 1.
        ClickOn(f.FlatSpeedButton12);
        EXPECT_EQ(Captions({f.FlatPanel7, f.FlatPanel8, f.FlatPanel9}), Shown("0", "0", "1"));
        // From 1: tens up gives 11, hundreds up 111, tens down 101, units up 102.
        ClickOn(f.FlatSpeedButton9);
        ClickOn(f.FlatSpeedButton7);
        ClickOn(f.FlatSpeedButton10);
        ClickOn(f.FlatSpeedButton11);
        EXPECT_EQ(Captions({f.FlatPanel7, f.FlatPanel8, f.FlatPanel9}), Shown("1", "0", "2"));
        ClickOn(f.FlatSpeedButton1);
    });
    EXPECT_TRUE(ShowCycleDialog(value));
    EXPECT_EQ(value, 102);

    // Opens on the 102 just returned; hundreds up changes only the dialog's number, and the cancel
    // discards it.
    WhenModalShown<QDialog>([](QDialog&) {
        ClickOn(FrmCyc->FlatSpeedButton7);
        ClickOn(FrmCyc->FlatSpeedButton2);
    });
    EXPECT_FALSE(ShowCycleDialog(value));
    EXPECT_EQ(value, 102);
    ExpectNoDialogLeft();
}

TEST_F(ValueDialogs, CycleCountFromAFileOpensWhole)
{
    std::int32_t value = 1000;
    WhenModalShown<QDialog>([](QDialog&) {
        TFrmCyc& f = *FrmCyc;
        // The hundreds panel takes everything above the tens, so 1000 gives 10 hundreds. Opening
        // and confirming do not limit the count, and OK returns 1000 unchanged.
        EXPECT_EQ(Captions({f.FlatPanel7, f.FlatPanel8, f.FlatPanel9}), Shown("10", "0", "0"));
        ClickOn(f.FlatSpeedButton1);
    });
    EXPECT_TRUE(ShowCycleDialog(value));
    EXPECT_EQ(value, 1000);

    WhenModalShown<QDialog>([](QDialog&) {
        TFrmCyc& f = *FrmCyc;
        // The upper limit comes in with the first step: units down from 1000 gives 999, which is
        // cut to 255.
        ClickOn(f.FlatSpeedButton12);
        EXPECT_EQ(Captions({f.FlatPanel7, f.FlatPanel8, f.FlatPanel9}), Shown("2", "5", "5"));
        ClickOn(f.FlatSpeedButton1);
    });
    EXPECT_TRUE(ShowCycleDialog(value));
    EXPECT_EQ(value, 255);
}

// Every component where the design puts it, under its name.
TEST_F(ValueDialogs, ComponentsStandAsDesigned)
{
    // The bounds are in dialog coordinates, whatever widget the component has as its parent.
    struct Place { const char* name; QRect bounds; };
    const auto expect = [](const QDialog& dialog, std::initializer_list<Place> places) {
        for (const Place& p : places) {
            const auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(p.name));
            ASSERT_NE(widget, nullptr) << p.name;
            // The position is mapped to the dialog because geometry() is relative to the direct
            // parent and would differ for a component nested in another.
            EXPECT_EQ(QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()), p.bounds) << p.name;
        }
    };
    const TTimeFrm time;
    // The buttons overlap the ends of their digit panel: a panel from 79 with height 129 ends at
    // 208, so the lower button, 33 high, starts at 175.
    expect(time, {{"Image1", {0, 0, 298, 298}},         {"TntLabel2", {9, 9, 281, 21}},
                  {"FlatPanel4", {72, 79, 33, 129}},    {"FlatPanel5", {112, 79, 33, 129}},
                  {"FlatPanel6", {160, 79, 33, 129}},   {"FlatSpeedButton1", {72, 79, 33, 33}},
                  {"FlatSpeedButton2", {72, 175, 33, 33}}, {"FlatSpeedButton3", {112, 79, 33, 33}},
                  {"FlatSpeedButton4", {112, 175, 33, 33}}, {"FlatSpeedButton5", {160, 79, 33, 33}},
                  {"FlatSpeedButton6", {160, 175, 33, 33}}, {"Shape1", {149, 167, 8, 8}},
                  {"FlatSpeedButton8", {32, 232, 98, 31}}, {"FlatSpeedButton7", {168, 232, 98, 31}}});
    // Only the position is fixed for this label; its size depends on the font and is checked
    // against the metrics further down.
    EXPECT_EQ(time.TntLabel1->pos(), QPoint(201, 169));
    EXPECT_EQ(time.Shape1->BrushColor(), QColor(Qt::black));

    const TFrmCyc cycle;
    expect(cycle, {{"Image1", {0, 0, 298, 298}},          {"TntLabel2", {9, 9, 272, 21}},
                   {"FlatPanel7", {72, 87, 33, 129}},     {"FlatPanel8", {116, 87, 33, 129}},
                   {"FlatPanel9", {160, 87, 33, 129}},    {"FlatSpeedButton7", {72, 87, 33, 33}},
                   {"FlatSpeedButton8", {72, 183, 33, 33}}, {"FlatSpeedButton9", {116, 87, 33, 33}},
                   {"FlatSpeedButton10", {116, 183, 33, 33}}, {"FlatSpeedButton11", {160, 87, 33, 33}},
                   {"FlatSpeedButton12", {160, 183, 33, 33}}, {"FlatSpeedButton1", {32, 240, 98, 31}},
                   {"FlatSpeedButton2", {168, 240, 98, 31}}});
    EXPECT_EQ(cycle.TntLabel1->pos(), QPoint(209, 177));
    EXPECT_EQ(cycle.findChild<QWidget*>(QStringLiteral("Shape1")), nullptr);
    // Cycles are whole numbers, so this form has no decimal point, neither as a named child nor
    // through Point().
    EXPECT_EQ(cycle.Point(), nullptr);

    // The unit labels take the size of their captions.
    for (const TTntLabel* label : {time.TntLabel1, cycle.TntLabel1}) {
        const QFontMetrics metrics(label->font());
        EXPECT_EQ(label->size(), QSize(metrics.horizontalAdvance(label->Caption()), metrics.height()));
    }
    EXPECT_EQ(time.TntLabel1->font().pixelSize(), 15);
    EXPECT_EQ(cycle.TntLabel1->font().pixelSize(), 19);
    EXPECT_EQ(cycle.TntLabel2->font().pixelSize(), 21);
    EXPECT_TRUE(cycle.TntLabel2->font().bold());
}

// The digits stand white on their black panels between the buttons, the point is black and the
// title is drawn. MENDROVA_SHOTS names a folder to keep the pictures in.
TEST_F(ValueDialogs, DigitsPointAndTitleArePainted)
{
    // Counts the pixels in the area that pass the test. QRect's bottom() and right() are the last
    // row and column inside it, hence the <= in both loops.
    const auto count = [](const QImage& image, const QRect& area, auto test) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(QColor(image.pixel(x, y)));
        return n;
    };
    const auto check = [&](QDialog& dialog, const char* file, std::initializer_list<TFlatPanel*> panels, TTntLabel* title) {
        const QImage image = dialog.grab().toImage();
        if (const QByteArray folder = qgetenv("MENDROVA_SHOTS"); !folder.isEmpty())
            image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QString::fromLatin1(file));
        for (const TFlatPanel* panel : panels) {
            // The strip left free by the two buttons: 33 below the panel's top and 129 - 33 - 33 =
            // 63 high. Without the offset the buttons' own light pixels could count as a digit.
            const QRect between(panel->pos() + QPoint(0, 33), QSize(33, 63));
            EXPECT_GT(count(image, between, [](QColor c) { return c.lightness() > 200; }), 10) << panel->objectName().toStdString();
            // A point near the strip's corner, clear of the digit, shows the background.
            EXPECT_EQ(QColor(image.pixel(between.topLeft() + QPoint(2, 2))), QColor(Qt::black));
        }
        EXPECT_GT(count(image, title->geometry(), [](QColor c) { return c.lightness() < 80; }), 50);
    };
    std::int32_t value = 105;
    WhenModalShown<QDialog>([&](QDialog& dialog) {
        TTimeFrm& f = *TimeFrm;
        check(dialog, "TimeFrm.png", {f.FlatPanel4, f.FlatPanel5, f.FlatPanel6}, f.TntLabel2);
        // The middle of the point's 8 by 8 square at (149, 167).
        EXPECT_EQ(QColor(dialog.grab().toImage().pixel(153, 171)), QColor(Qt::black));
        ClickOn(f.FlatSpeedButton7);
    });
    ShowTimeDialog(value, "①Time setting");
    WhenModalShown<QDialog>([&](QDialog& dialog) {
        TFrmCyc& f = *FrmCyc;
        check(dialog, "FrmCyc.png", {f.FlatPanel7, f.FlatPanel8, f.FlatPanel9}, f.TntLabel2);
        ClickOn(f.FlatSpeedButton2);
    });
    // The cancel before left 105 in place, so this dialog also has a digit to paint in each panel.
    ShowCycleDialog(value);
}

}  // namespace
}  // namespace Mendrova
