#pragma once
// A shown main window, and the user's ways of handling it.

#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "editor/FlatTabs.h"
#include "editor/MainFrm.h"

namespace Mendrova {

class TMainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Main = std::make_unique<TFrmMain>();
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    }

    void TearDown() override { Main.reset(); }

    // A left click in the middle of the tab at a visible position.
    void ClickTab(TFlatTab* strip, int position, Qt::MouseButton button = Qt::LeftButton)
    {
        const TRect r = strip->Model().TabRects().at(position);
        QTest::mouseClick(strip, button, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QApplication::processEvents();
    }

    std::unique_ptr<TFrmMain> Main;
};

}  // namespace Mendrova
