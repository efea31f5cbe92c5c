/*
 * Checks the about box through ShowAboutBox and its modal loop: what the box shows, the ways to
 * close it, and that it is freed afterwards. Each test hands WithAboutBox a lambda that works on
 * the live box and closes it itself, by the OK button, close() or a key press. A QPointer held
 * outside the lambda turns null once the box is deleted, so it can be tested after the loop
 * without touching a dangling pointer.
 */
#include <gtest/gtest.h>

#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include "tests/windows/ModalDriver.h"
#include "windows/AbortFrm.h"
#include "windows/artwork/Artwork.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

// Counts by type and not by visibility, so a box that is merely hidden still counts as left over.
int AboutBoxCount()
{
    int n = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        n += qobject_cast<TFrmAbout*>(window) != nullptr;
    return n;
}

// Runs ShowAboutBox and, once its box is up, `inside` on it. Returns whether the box appeared.
bool WithAboutBox(const std::function<void(TFrmAbout&)>& inside)
{
    return TModalScript().Then<TFrmAbout>(inside).Run(ShowAboutBox);
}

TEST(AboutBox, EachShowMakesAFreshBoxThatOkClosesAndFrees)
{
    // Null in the first round. In the second it would still point to a box that had outlived its
    // own loop.
    QPointer<TFrmAbout> previous;
    for (int round = 0; round < 2; ++round) {
        QPointer<TFrmAbout> shown;
        const bool seen = WithAboutBox([&](TFrmAbout& box) {
            EXPECT_TRUE(previous.isNull()) << "the earlier box is gone";
            shown = &box;
            EXPECT_EQ(AboutBoxCount(), 1);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Mendrova"));
            EXPECT_EQ(box.size(), QSize(415, 310));
            EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "fixed size";
            EXPECT_FALSE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
            EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);

            // A failed ASSERT leaves only the lambda, which must return void for it, and skips the
            // OK click below.
            ASSERT_NE(box.TntImage1, nullptr);
            EXPECT_EQ(box.TntImage1->geometry(), QRect(0, 0, 417, 311));
            // Equal cache keys mean shared image data, which is stricter than equal pixels.
            EXPECT_EQ(box.TntImage1->Picture().cacheKey(), Artwork::AboutPicture().cacheKey());
            ASSERT_NE(box.FlatButton1, nullptr);
            EXPECT_EQ(box.FlatButton1->geometry(), QRect(160, 212, 105, 29));
            EXPECT_EQ(box.FlatButton1->text(), QStringLiteral("OK"));
            EXPECT_EQ(box.FlatButton1->font().pixelSize(), 16);
            EXPECT_TRUE(box.FlatButton1->font().bold());
            EXPECT_EQ(box.focusWidget(), box.FlatButton1) << "first in the tab order";

            const QImage shot = box.grab().toImage();
            EXPECT_EQ(shot.pixel(5, 5) | 0xFF000000u, qRgb(0, 92, 161)) << "the picture fills the box";

            QTest::mouseClick(box.FlatButton1, Qt::LeftButton);
        });
        EXPECT_TRUE(seen) << "round " << round;
        EXPECT_TRUE(shown.isNull()) << "freed when the modal loop ended";
        EXPECT_EQ(AboutBoxCount(), 0);
        previous = shown;
    }
}

TEST(AboutBox, CloseBoxEndsItTooAndItCentresOnTheMainWindow)
{
    QMainWindow main;
    // Inside the offscreen screen (800 x 600), which the box is kept on.
    main.setGeometry(120, 100, 560, 400);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QPointer<TFrmAbout> shown;
    const bool seen = WithAboutBox([&](TFrmAbout& box) {
        shown = &box;
        // Centres are whole pixels, so odd and even sizes can differ by one on each axis; hence
        // the tolerance of 2.
        const QPoint offset = box.frameGeometry().center() - main.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
        box.close();
    });
    EXPECT_TRUE(seen);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(AboutBoxCount(), 0);
}

TEST(AboutBox, ReturnAndEnterPressOk)
{
    for (const TKeyStroke& stroke : ReturnKeys) {
        QPointer<TFrmAbout> shown;
        EXPECT_TRUE(WithAboutBox([&](TFrmAbout& box) {
            shown = &box;
            // The key goes to the window, not to the button, so the box's own focus and key
            // handling must lead it to OK.
            QTest::keyClick(box.windowHandle(), stroke.Key, stroke.Modifiers);
        })) << stroke.Key;
        EXPECT_TRUE(shown.isNull()) << stroke.Key;
    }
}

}  // namespace
}  // namespace Mendrova
