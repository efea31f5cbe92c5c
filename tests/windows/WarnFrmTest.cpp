#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QApplication>
#include <QMainWindow>

#include "tests/windows/ModalDriver.h"
#include "windows/WarnFrm.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

// Asks for the transfer and, once the instruction dialog is up, lets `answer` deal with it.
bool Confirm(const std::function<void(TFrmWarn&)>& answer)
{
    bool confirmed = false;
    TModalScript().Then<TFrmWarn>(answer).Run([&] { confirmed = ConfirmTransfer(); });
    return confirmed;
}

struct WarnFrm : testing::Test {
    QMainWindow Main;
    WarnFrm()
    {
        Main.setGeometry(0, 40, 901, 507);  // inside the offscreen screen, which keeps dialogs on it
        Main.show();
        Main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));
    }
};

TEST_F(WarnFrm, ConfirmsAfterAClickOnOk)
{
    TransferConfirmed = false;
    EXPECT_TRUE(Confirm([this](TFrmWarn& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Data transfer");
        EXPECT_EQ(dialog.size(), QSize(464, 312));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        // Centred on the main window to the pixel (a window of even and one of odd width cannot be
        // centred exactly).
        const QPointF offset = QRectF(dialog.frameGeometry()).center() - QRectF(Main.frameGeometry()).center();
        EXPECT_LE(std::abs(offset.x()), 0.5);
        EXPECT_LE(std::abs(offset.y()), 0.5);
        EXPECT_EQ(dialog.FlatImage1->geometry(), QRect(0, 0, 464, 312));
        EXPECT_EQ(dialog.FlatImage1->Picture().size(), QSize(586, 337));
        EXPECT_EQ(dialog.FlatButton1->geometry(), QRect(192, 268, 97, 29));
        EXPECT_EQ(dialog.FlatButton1->text(), "OK");
        EXPECT_EQ(dialog.focusWidget(), dialog.FlatButton1);

        // The picture from the top-left, the button drawn over it with its black border.
        const QImage shot = dialog.grab().toImage();
        if (qEnvironmentVariableIsSet("MENDROVA_SCREENSHOTS"))
            shot.save(qEnvironmentVariable("MENDROVA_SCREENSHOTS") + "/FrmWarn.png");
        EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(242, 245, 247));
        EXPECT_EQ(QColor(shot.pixel(192, 280)), QColor(Qt::black));
        EXPECT_EQ(QColor(shot.pixel(288, 280)), QColor(Qt::black));
        EXPECT_EQ(QColor(shot.pixel(191, 280)), QColor(242, 245, 247));

        QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton, {}, QPoint(48, 14));
    }));
    EXPECT_TRUE(TransferConfirmed);
    EXPECT_EQ(Main.findChild<TFrmWarn*>(), nullptr);  // freed
}

TEST_F(WarnFrm, ReturnAndEnterPressOk)
{
    for (const TKeyStroke& stroke : ReturnKeys) {
        TransferConfirmed = false;
        const bool confirmed = Confirm([&](TFrmWarn& dialog) {
            QTest::keyClick(dialog.windowHandle(), stroke.Key, stroke.Modifiers);
        });
        EXPECT_TRUE(confirmed) << stroke.Key;
    }
}

TEST_F(WarnFrm, AnyOtherWayOfClosingRefuses)
{
    const std::function<void(TFrmWarn&)> closings[] = {
        [](TFrmWarn& dialog) { dialog.close(); },                        // the close box
        [](TFrmWarn& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](TFrmWarn& dialog) { dialog.done(1); },                        // the modal result alone
        [](TFrmWarn& dialog) {                                           // a press on OK released elsewhere
            QTest::mousePress(dialog.FlatButton1, Qt::LeftButton, {}, QPoint(48, 14));
            QTest::mouseRelease(dialog.FlatButton1, Qt::LeftButton, {}, QPoint(48, -20));
            dialog.close();
        },
    };
    for (const auto& closing : closings) {
        TransferConfirmed = true;  // left over from an earlier transfer
        EXPECT_FALSE(Confirm(closing));
    }
    EXPECT_EQ(Main.findChild<TFrmWarn*>(), nullptr);
}

}  // namespace
}  // namespace Mendrova
