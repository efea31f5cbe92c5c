// The main window as a user meets it: its start state, the four views reached by clicks on the
// tabs, the grid scroll bar and the transfer area, how the scroll bars and the Advanced page's
// frames and the subroutine tiles draw, and plain keys after the menu bar was used.

#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "tests/windows/WindowTest.h"
#include "windows/FlatTabs.h"
#include "windows/MainFrm.h"
#include "windows/artwork/Artwork.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

using MainWindow = TMainWindowTest;

// A control of a page as the page holds it, looked up by its name: unlike PageWidgets, this makes
// no control.
QWidget* PageControl(TFrmMain& main, int page, TGridPrefix prefix, int column)
{
    return main.PageBox(page)->findChild<QWidget*>(QString::fromStdString(GridName(prefix, page, column)));
}

TEST_F(MainWindow, StartsWithEmptyPagesAndDefaultSettings)
{
    EXPECT_EQ(Main->windowTitle(), QStringLiteral("Mendrova"));
    EXPECT_EQ(Main->Client()->size(), QSize(901, 507));
    EXPECT_FALSE(Main->Undo1->isEnabled());

    for (int p = 0; p < PageCount; ++p) {
        const TPageWidgets& page = Main->PageWidgets(p);
        for (int i = 0; i < ColumnCount(p); ++i) {
            for (TFlatImage* cell : {page.ActionCells[i], page.ConditionCells[i]}) {
                EXPECT_EQ(cell->Tag, EmptyCell);
                EXPECT_EQ(cell->size(), QSize(57, 56));
                EXPECT_EQ(cell->Picture().cacheKey(), Artwork::Picture(TPicture::FlatImage32).cacheKey());
            }
            EXPECT_EQ(page.TopCells[i]->size(), QSize(29, 28));
            EXPECT_EQ(page.TopCells[i]->isVisibleTo(page.Box), p == RoutinePage);
            EXPECT_FALSE(page.ValueLabels[i]->isVisibleTo(page.Box));
            EXPECT_EQ(page.NumberLabels[i]->Caption(), QString::number(i + 1));
        }
        EXPECT_EQ(page.Box->isVisible(), p == RoutinePage);
    }
    // The end slot lies under the patch, one pixel inside it on every side.
    const TPageWidgets& routine = Main->PageWidgets(RoutinePage);
    EXPECT_EQ(routine.TopCells[EndSlot]->objectName(), QStringLiteral("QrkImg1024"));
    EXPECT_EQ(Main->FlatImage46->geometry(), QRect(1713, 9, 31, 30));
    EXPECT_EQ(routine.TopCells[EndSlot]->geometry(), QRect(1714, 10, 29, 28));

    for (int i = 0; i < TimeSettingCount; ++i) {
        EXPECT_EQ(Main->TimeLabels[i]->Caption(), QString::number(i + 1) + QStringLiteral(".0"));
        EXPECT_EQ(Main->TimeLabels[i]->geometry().topLeft(),
                  Main->PaletteImages[TimeIconNumber(i) - 1]->geometry().topLeft() + QPoint(-4, 40));
        EXPECT_EQ(Main->TimeLabels[i]->width(), 31);
    }
    EXPECT_EQ(Main->Label154->Caption(), QStringLiteral("005"));
    EXPECT_EQ(Main->Label154->geometry(), QRect(148, 118, 31, 13));

    // Row headers level with the Routine's rows.
    EXPECT_EQ(Main->FlatImage28->pos(), QPoint(232, 292));
    EXPECT_EQ(Main->FlatImage29->pos(), QPoint(232, 330));
    EXPECT_EQ(Main->FlatImage30->pos(), QPoint(232, 396));
}

TEST_F(MainWindow, TabClicksReachTheFourViews)
{
    TFlatImage* calibration = Main->PaletteImages[CalibrationIconNumber - 1];

    ClickTab(Main->FlatTab1, 1);  // Advanced
    EXPECT_TRUE(Main->FlatPanel2->isVisible());
    EXPECT_FALSE(Main->FlatPanel1->isVisible());
    EXPECT_EQ(Main->Editor().FlatTab2.VisibleCount(), 1);
    EXPECT_TRUE(Main->FlatScrollbar1->isVisible());

    ClickTab(Main->FlatTab1, 0);  // Basic
    EXPECT_TRUE(Main->FlatPanel1->isVisible());
    EXPECT_EQ(Main->Editor().FlatTab2.VisibleCount(), 3);

    struct View { int page; TPicture top, action; };
    for (const View& view : {View{1, TPicture::FlatImage36, TPicture::FlatImage44},
                             View{2, TPicture::FlatImage45, TPicture::FlatImage44}}) {
        ClickTab(Main->FlatTab2, view.page);
        for (int p = 0; p < PageCount; ++p)
            EXPECT_EQ(Main->PageBox(p)->isVisible(), p == view.page) << view.page;
        // The page's controls, made when it first shows, show with it where the editor has them.
        const TGridPage& model = Main->Editor().GridPages[view.page];
        for (int i = 0; i < ColumnCount(view.page); ++i) {
            for (TGridPrefix prefix : {TGridPrefix::NumberLabel, TGridPrefix::ActionCell, TGridPrefix::ConditionCell}) {
                const QWidget* shown = PageControl(*Main, view.page, prefix, i);
                ASSERT_NE(shown, nullptr) << view.page << " column " << i;
                EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
            }
            EXPECT_EQ(PageControl(*Main, view.page, TGridPrefix::ConditionCell, i)->geometry(),
                      ToQRect(Main->Editor().Displayed(view.page, model.ConditionCells[i].Bounds())));
        }
        EXPECT_FALSE(calibration->isVisible());
        EXPECT_FALSE(Main->FlatScrollbar1->isVisible());
        EXPECT_TRUE(Main->FlatPanel1->isVisible());
        EXPECT_EQ(Main->Editor().FlatTab1.VisibleCount(), 1);
        EXPECT_EQ(Main->FlatImage28->Picture().cacheKey(), Artwork::Picture(view.top).cacheKey());
        EXPECT_EQ(Main->FlatImage28->size(), QSize(30, 30));
        EXPECT_EQ(Main->FlatImage29->Picture().cacheKey(), Artwork::Picture(view.action).cacheKey());
        EXPECT_EQ(Main->FlatImage29->size(), QSize(29, 58));
    }

    ClickTab(Main->FlatTab2, 0);
    EXPECT_TRUE(Main->PageBox(RoutinePage)->isVisible());
    EXPECT_TRUE(calibration->isVisible());
    EXPECT_TRUE(Main->FlatScrollbar1->isVisible());
    EXPECT_EQ(Main->Editor().FlatTab1.VisibleCount(), 2);
    EXPECT_EQ(Main->FlatImage28->size(), QSize(29, 29));
}

TEST_F(MainWindow, GridScrollBarScrollsOnlyTheRoutine)
{
    // The Routine's content ends at the patch's right edge, 1744.
    EXPECT_EQ(Main->FlatScrollbar1->minimum(), 0);
    EXPECT_EQ(Main->FlatScrollbar1->maximum(), 1744 - 570);
    EXPECT_EQ(Main->FlatScrollbar1->value(), 0);

    TFlatImage* lastAction = Main->PageWidgets(RoutinePage).ActionCells[23];
    EXPECT_EQ(lastAction->x(), 31 + 71 * 23);
    Main->FlatScrollbar1->triggerAction(QAbstractSlider::SliderToMaximum);
    // The box scrolls no further than its content allows; the bar's last 53 positions do nothing.
    EXPECT_EQ(lastAction->x(), 31 + 71 * 23 - (1744 - 623));
    EXPECT_EQ(Main->FlatImage46->geometry().right() + 1, 623);
    Main->FlatScrollbar1->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(lastAction->x(), 31 + 71 * 23 - (1744 - 623));
    Main->FlatScrollbar1->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(lastAction->x(), 31 + 71 * 23);

    // A subroutine page fits: the bar is hidden there, and the Routine keeps its place meanwhile.
    Main->FlatScrollbar1->triggerAction(QAbstractSlider::SliderToMaximum);
    ClickTab(Main->FlatTab2, 1);
    EXPECT_FALSE(Main->FlatScrollbar1->isVisible());
    ClickTab(Main->FlatTab2, 0);
    EXPECT_EQ(Main->FlatScrollbar1->value(), 1744 - 623);
    EXPECT_EQ(lastAction->x(), 31 + 71 * 23 - (1744 - 623));
}

// Clicks on the grid scroll bar: its track pages by 30 positions towards the click, its arrow
// buttons step by 1, and the Routine follows as far as it can scroll (1121).
TEST_F(MainWindow, GridScrollBarPagesBy30AndStepsBy1)
{
    TFlatScrollbar* bar = Main->FlatScrollbar1;
    const TFlatImage* firstAction = Main->PageWidgets(RoutinePage).ActionCells[0];
    const TFlatImage* lastAction = Main->PageWidgets(RoutinePage).ActionCells[23];
    // On the 622-pixel bar: the arrow buttons at 8 and 613, the track far right of the thumb at
    // 300, and at 20 left of the thumb once it has moved off the left button.
    struct Click {
        int x, position, cellX;  // cellX: where the watched action cell then lies in the page
    };
    const Click fromStart[] = {
        {300, 30, 1}, {300, 60, -29}, {613, 61, -30}, {8, 60, -29}, {20, 30, 1}, {20, 0, 31}, {20, 0, 31}, {8, 0, 31},
    };
    ASSERT_EQ(firstAction->x(), 31);
    for (const Click& click : fromStart) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(click.x, 8));
        EXPECT_EQ(bar->value(), click.position) << "click at " << click.x;
        EXPECT_EQ(firstAction->x(), click.cellX) << "click at " << click.x;
    }

    // From the bar's end, 1174, the first page back still leaves the grid at its right end; the
    // watched cell is the last action cell.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_EQ(lastAction->x(), 543);
    const Click fromEnd[] = {{300, 1144, 543}, {300, 1114, 550}, {613, 1115, 549}, {613, 1116, 548}, {8, 1115, 549}};
    for (const Click& click : fromEnd) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(click.x, 8));
        EXPECT_EQ(bar->value(), click.position) << "click at " << click.x;
        EXPECT_EQ(lastAction->x(), click.cellX) << "click at " << click.x;
    }
}

// The columns that the bar brings into view show their controls where the editor has them, under
// the patch and the drop frame.
TEST_F(MainWindow, ColumnsScrolledIntoViewShowTheirControls)
{
    QWidget* box = Main->PageBox(RoutinePage);
    const auto control = [&](TGridPrefix prefix, int column) { return PageControl(*Main, RoutinePage, prefix, column); };
    Main->FlatScrollbar1->triggerAction(QAbstractSlider::SliderToMaximum);
    const TEditor& editor = Main->Editor();
    const TGridPage& page = editor.GridPages[RoutinePage];
    const auto shownAt = [&](const TRect& bounds) { return ToQRect(editor.Displayed(RoutinePage, bounds)); };

    for (int i = 0; i < ColumnCount(RoutinePage); ++i) {
        if (!shownAt(page.ActionCells[i].Bounds()).intersects(box->rect()))
            continue;
        for (const auto& [prefix, bounds] : {std::pair{TGridPrefix::TopCell, page.TopCells[i].Bounds()},
                                             std::pair{TGridPrefix::ActionCell, page.ActionCells[i].Bounds()},
                                             std::pair{TGridPrefix::ConditionCell, page.ConditionCells[i].Bounds()},
                                             std::pair{TGridPrefix::NumberLabel, page.NumberLabels[i]}}) {
            const QWidget* shown = control(prefix, i);
            ASSERT_NE(shown, nullptr) << "column " << i;
            EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
            EXPECT_EQ(shown->geometry(), shownAt(bounds)) << shown->objectName().toStdString();
        }
        const QWidget* value = control(TGridPrefix::ValueLabel, i);
        ASSERT_NE(value, nullptr) << "column " << i;
        EXPECT_FALSE(value->isVisible()) << "column " << i;
    }
    // The end slot lies in view, under the patch; the drop frame lies above everything.
    const QWidget* endSlot = control(TGridPrefix::TopCell, EndSlot);
    ASSERT_NE(endSlot, nullptr);
    EXPECT_TRUE(endSlot->isVisible());
    EXPECT_EQ(Main->FlatImage46->geometry().right() + 1, 623);
    const QObjectList& stack = box->children();
    EXPECT_GT(stack.indexOf(Main->FlatImage46), stack.indexOf(endSlot));
    EXPECT_NE(dynamic_cast<const TShape*>(stack.back()), nullptr) << "the drop frame, the page's one shape";
}

TEST_F(MainWindow, TransferAreaScrollBarMovesTheTargetsApart)
{
    const auto blackAt = [&](int x, int y) {
        const QImage picture = Main->FlatPanel3->grab().toImage();
        return picture.pixelColor(x, y) == QColor(0, 0, 0);
    };
    // At 0 the targets stand at rows 120 and 220.
    EXPECT_TRUE(blackAt(60, 125));
    EXPECT_FALSE(blackAt(60, 115));
    EXPECT_TRUE(blackAt(60, 325));
    EXPECT_FALSE(blackAt(60, 335));

    Main->FlatScrollbar2->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Main->Editor().Targets[0].Top, 20);
    EXPECT_EQ(Main->Editor().Targets[1].Top, 320);
    EXPECT_TRUE(blackAt(60, 40));
    EXPECT_FALSE(blackAt(60, 170));  // between the two targets now
    EXPECT_TRUE(blackAt(60, 425));
}

// A colour as "#rrggbb", which a failure prints readably.
std::string Hex(const QColor& colour) { return colour.name().toStdString(); }
std::string ColourAt(const QImage& image, QPoint at) { return Hex(image.pixelColor(at)); }

TEST_F(MainWindow, ScrollBarsDrawFlatArrowButtonsAndThumb)
{
    const std::string white = Hex(Qt::white), black = Hex(Qt::black);
    const std::string face = Hex(QColor(239, 233, 224)), thumbColour = Hex(QColor(162, 154, 130));
    // The raised edges of a part: white along its top and left, black along its bottom and right.
    const auto expectRaised = [&](const QImage& bar, const QRect& r, const std::string& what) {
        for (int x = r.left(); x < r.right(); ++x) {
            EXPECT_EQ(ColourAt(bar, {x, r.top()}), white) << what << " top at " << x;
            EXPECT_EQ(ColourAt(bar, {x + 1, r.bottom()}), black) << what << " bottom at " << x + 1;
        }
        for (int y = r.top(); y < r.bottom(); ++y) {
            EXPECT_EQ(ColourAt(bar, {r.left(), y}), white) << what << " left at " << y;
            EXPECT_EQ(ColourAt(bar, {r.right(), y + 1}), black) << what << " right at " << y + 1;
        }
    };
    for (TFlatScrollbar* scrollbar : {Main->FlatScrollbar2, Main->FlatScrollbar1}) {
        const std::string name = scrollbar->objectName().toStdString();
        const QImage bar = scrollbar->grab().toImage();
        const int h = bar.height();
        ASSERT_EQ(h, 17) << name;
        const int middle = h / 2;

        // Each end a square button with an arrow that points outward: dark columns in the
        // button's inside, the shortest (the tip) nearest the bar's end.
        for (const bool left : {true, false}) {
            const QRect button(left ? 0 : bar.width() - h, 0, h, h);
            const std::string what = name + (left ? " left button" : " right button");
            expectRaised(bar, button, what);
            std::vector<int> columns;  // dark pixels a column, from the bar's end inward
            for (int i = 1; i < h - 1; ++i) {
                const int x = left ? button.left() + i : button.right() - i;
                int dark = 0;
                for (int y = 1; y < h - 1; ++y) {
                    const QColor c = bar.pixelColor(x, y);
                    if (qGray(c.rgb()) < 64)
                        ++dark;
                    else
                        EXPECT_EQ(Hex(c), face) << what << " at " << x << "," << y;
                }
                if (dark > 0)
                    columns.push_back(dark);
            }
            ASSERT_GE(columns.size(), 3u) << what;
            EXPECT_EQ(columns.front(), 1) << what << ": the tip";
            EXPECT_TRUE(std::is_sorted(columns.begin(), columns.end())) << what << ": widening inward";
            EXPECT_GE(columns.back(), 5) << what;
        }

        // The thumb, just right of the left button at position 0, raised the same way; the
        // track between it and the right button in the buttons' colour, edge to edge.
        int thumbRight = h;
        while (thumbRight < bar.width() && ColourAt(bar, {thumbRight + 1, middle}) == thumbColour)
            ++thumbRight;
        ++thumbRight;
        const QRect thumb(QPoint(h, 0), QPoint(thumbRight, h - 1));
        ASSERT_GE(thumb.width(), 10) << name;
        expectRaised(bar, thumb, name + " thumb");
        for (int x = thumb.left() + 1; x < thumb.right(); ++x)
            EXPECT_EQ(ColourAt(bar, {x, middle}), thumbColour) << name << " thumb at " << x;
        for (int x = thumb.right() + 1; x < bar.width() - h; ++x)
            for (int y : {0, middle, h - 1})
                ASSERT_EQ(ColourAt(bar, {x, y}), face) << name << " track at " << x << "," << y;

        // Held down, a button shows pressed, its shadow on the top and left, while the pointer
        // stays on it.
        const QPoint onRight(bar.width() - middle, middle);
        const auto topLeftOfRightButton = [&] {
            const QImage shown = scrollbar->grab().toImage();
            return std::pair{ColourAt(shown, {bar.width() - h, middle}), ColourAt(shown, {bar.width() - middle, 0})};
        };
        QTest::mousePress(scrollbar, Qt::LeftButton, {}, onRight);
        EXPECT_EQ(topLeftOfRightButton(), std::pair(black, black)) << name << " pressed";
        QTest::mouseMove(scrollbar, QPoint(bar.width() / 2, middle));
        EXPECT_EQ(topLeftOfRightButton(), std::pair(white, white)) << name << " left by the pointer";
        QTest::mouseMove(scrollbar, onRight);
        EXPECT_EQ(topLeftOfRightButton(), std::pair(black, black)) << name << " back under the pointer";
        QTest::mouseRelease(scrollbar, Qt::LeftButton, {}, onRight);
        EXPECT_EQ(topLeftOfRightButton(), std::pair(white, white)) << name << " released";
    }
}

TEST_F(MainWindow, AdvancedFramesHaveOnePixelBlackEdges)
{
    ClickTab(Main->FlatTab1, 1);
    const QImage page = Main->FlatPanel2->grab().toImage();
    const std::string black = Hex(Qt::black), pageColour = Hex(QColor(232, 242, 235));
    for (const char* name : {"Shape1", "Shape2", "Shape3"}) {
        const auto* shape = Main->FlatPanel2->findChild<TShape*>(QString::fromLatin1(name));
        ASSERT_NE(shape, nullptr) << name;
        const QRect r = shape->geometry();
        // The straight stretch of each edge, clear of the rounded corners; then the pixels just
        // inside and outside it.
        struct Edge { QPoint from, step, inward; };
        for (const Edge& e : {Edge{{r.left() + 10, r.top()}, {1, 0}, {0, 1}},
                              Edge{{r.left() + 10, r.bottom()}, {1, 0}, {0, -1}},
                              Edge{{r.left(), r.top() + 10}, {0, 1}, {1, 0}},
                              Edge{{r.right(), r.top() + 10}, {0, 1}, {-1, 0}}}) {
            const int length = e.step.x() ? r.width() - 20 : r.height() - 20;
            for (int i = 0; i < length; ++i) {
                const QPoint at = e.from + e.step * i;
                ASSERT_EQ(ColourAt(page, at), black) << name << " at " << at.x() << "," << at.y();
                ASSERT_EQ(ColourAt(page, at + e.inward), pageColour) << name << " inside " << at.x() << "," << at.y();
                ASSERT_EQ(ColourAt(page, at - e.inward), pageColour) << name << " outside " << at.x() << "," << at.y();
            }
        }
    }
}

// What a subroutine tile shows: the digit, told by its foot (a 2 runs across, a 1 is one upright
// stroke), and whether its ground is light or deep blue.
struct TSubroutineFace {
    int Digit;
    bool LightGround;
    bool operator==(const TSubroutineFace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TSubroutineFace& face)
{
    return out << "digit " << face.Digit << " on " << (face.LightGround ? "light" : "deep") << " blue";
}

TSubroutineFace ReadSubroutineFace(const QImage& tile)
{
    const bool light = qGray(tile.pixel(6, 20)) > 128;
    // Dark ink on the light ground, white on the deep one.
    const auto ink = [&](int x, int y) { return light ? qGray(tile.pixel(x, y)) < 90 : qGray(tile.pixel(x, y)) > 200; };
    // The digit stands above the word "Subroutine", in rows 1 to 36.
    int top = -1, bottom = -1;
    for (int y = 1; y < 37; ++y)
        for (int x = 2; x < 53; ++x)
            if (ink(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    int left = tile.width(), right = -1;
    for (int y = bottom - 2; y <= bottom && bottom >= 0; ++y)
        for (int x = 2; x < 53; ++x)
            if (ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int footWidth = right - left + 1;
    const bool isDigit = bottom - top >= 15;
    return {!isDigit ? 0 : footWidth >= 12 ? 2 : footWidth <= 8 ? 1 : 0, light};
}

// The Advanced page's tiles 26 and 25 show the calls of Subroutine 1 and 2, and so do the cells
// they are dropped into.
TEST_F(MainWindow, SubroutineTilesShowTheirOwnDigitAndBlue)
{
    ClickTab(Main->FlatTab1, 1);
    const TSubroutineFace one{1, true}, two{2, false};
    EXPECT_EQ(ReadSubroutineFace(Icon(26)->grab().toImage()), one) << "FlatImage26";
    EXPECT_EQ(ReadSubroutineFace(Icon(25)->grab().toImage()), two) << "FlatImage25";

    DragInto(26, TRow::Action, 0);
    DragInto(25, TRow::Action, 1);
    EXPECT_EQ(ReadSubroutineFace(User->Cell(TRow::Action, 0)->grab().toImage()), one) << "cell of column 1";
    EXPECT_EQ(ReadSubroutineFace(User->Cell(TRow::Action, 1)->grab().toImage()), two) << "cell of column 2";
}

// Every text the window shows in a font that looks in no other font for a character: the
// captions of its labels, panels and strips, and every character a time or a count can have.
TEST_F(MainWindow, FixedTextFontsHaveEveryCharacterOfTheirTexts)
{
    for (int p = 0; p < PageCount; ++p)
        Main->PageWidgets(p);  // every page's controls, shown or not
    std::vector<std::pair<QFont, QString>> texts;
    // The components have no meta-objects of their own, so they are told apart by their types.
    for (QWidget* w : Main->findChildren<QWidget*>()) {
        if (!(w->font().styleStrategy() & QFont::NoFontMerging))
            continue;
        if (const auto* label = dynamic_cast<const TTntLabel*>(w))
            texts.emplace_back(label->font(), label->Caption() + QStringLiteral("0123456789.- "));
        else if (const auto* panel = dynamic_cast<const TFlatPanel*>(w))
            texts.emplace_back(panel->font(), panel->Caption());
        else if (auto* strip = dynamic_cast<TFlatTab*>(w))
            for (const auto* captions : {&strip->Model().Tabs(), &strip->Model().HiddenTabs()})
                for (const std::string& caption : *captions)
                    texts.emplace_back(strip->font(), QString::fromStdString(caption));
    }
    // The value labels, the numbers, the headings, the strips and the transfer area's title.
    ASSERT_GT(texts.size(), 100u);
    for (const auto& [font, text] : texts) {
        const QFontMetrics metrics(font);
        for (const char32_t c : text.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c)) << QFontInfo(font).family().toStdString() << " lacks U+"
                                               << std::hex << unsigned(c) << " of \"" << text.toStdString() << '"';
    }
}

// Keys typed at the window as the window system delivers them: to the focused widget or an open
// menu, through the shortcuts.
void Type(QWidget* window, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys)
{
    for (auto [key, modifiers] : keys) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
        QApplication::processEvents();
    }
}

QWidget* OpenMenu() { return QApplication::activePopupWidget(); }

TEST_F(MainWindow, AfterTheMenuBarWasLeftPlainLettersRunNoCommand)
{
    Main->activateWindow();  // on a display without a window manager nothing else activates it
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    DragInto(1, TRow::Action, 0);
    TFlatImage* cell = Main->PageWidgets(RoutinePage).ActionCells[0];
    ASSERT_EQ(cell->Tag, 0x10);
    const auto* file = Main->findChild<QMenu*>(QStringLiteral("File1"));
    const auto* help = Main->findChild<QMenu*>(QStringLiteral("Help1"));

    // Three ways of leaving the menu bar: a menu opened by its access key and closed, the menu
    // bar's own navigation by Alt alone, and a click in the window during that navigation.
    const std::function<void()> leavings[] = {
        [&] {
            Type(Main.get(), {{Qt::Key_H, Qt::AltModifier}});
            EXPECT_EQ(OpenMenu(), help);
            Type(Main.get(), {{Qt::Key_Escape, {}}, {Qt::Key_Escape, {}}});
        },
        [&] {
            Type(Main.get(), {{Qt::Key_Alt, {}}});
            EXPECT_NE(Main->menuBar()->activeAction(), nullptr) << "the menu bar navigates";
            Type(Main.get(), {{Qt::Key_Escape, {}}});
        },
        [&] {
            Type(Main.get(), {{Qt::Key_Alt, {}}});
            EXPECT_NE(Main->menuBar()->activeAction(), nullptr) << "the menu bar navigates";
            QTest::mouseClick(Main->FlatPanel3, Qt::LeftButton, {}, QPoint(100, 300));
        },
    };
    for (std::size_t way = 0; way < std::size(leavings); ++way) {
        leavings[way]();
        EXPECT_EQ(OpenMenu(), nullptr) << way;
        EXPECT_EQ(Main->menuBar()->activeAction(), nullptr) << way;
        EXPECT_NE(QApplication::focusWidget(), Main->menuBar()) << way;
        // "Edit", "Reset" and "File", "Exit" by their access keys alone.
        Type(Main.get(), {{Qt::Key_E, {}}, {Qt::Key_P, {}}, {Qt::Key_F, {}}, {Qt::Key_X, {}}});
        EXPECT_EQ(OpenMenu(), nullptr) << way;
        EXPECT_TRUE(Main->isVisible()) << way;
        EXPECT_EQ(cell->Tag, 0x10) << way;
        // Each way starts from the open window with its cell filled.
        if (!Main->isVisible()) {
            Main->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
        }
        if (cell->Tag != 0x10)
            DragInto(1, TRow::Action, 0);
    }

    // The menus still open with Alt and their letter.
    Type(Main.get(), {{Qt::Key_F, Qt::AltModifier}});
    EXPECT_EQ(OpenMenu(), file);
    Type(Main.get(), {{Qt::Key_Escape, {}}, {Qt::Key_Escape, {}}});
    EXPECT_EQ(OpenMenu(), nullptr);
}

}  // namespace
}  // namespace Mendrova
