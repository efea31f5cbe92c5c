#pragma once
// A shown main window, and the user's ways of handling it.

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QTest>

#include "tests/windows/MouseUser.h"
#include "windows/MainFrm.h"

namespace Mendrova {

class TMainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Main = std::make_unique<TFrmMain>();
        User.emplace(*Main);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    }

    void TearDown() override
    {
        User.reset();
        Main.reset();
    }

    void ClickTab(TFlatTab* strip, int position, Qt::MouseButton button = Qt::LeftButton)
    {
        User->ClickTab(strip, position, button);
    }
    QPoint CellInForm(TRow row, int column) const { return User->CellInForm(row, column); }
    TFlatImage* Icon(int number) const { return User->Icon(number); }

    // ---- Palette drags on the shown page, with real mouse events through the window

    void BeginDrag(int number) { ASSERT_TRUE(User->BeginDrag(number)) << "no drag from icon " << number; }
    void MoveImageTo(QPoint topLeft) { User->MoveImageTo(topLeft); }
    void Release() { User->Release(); }
    void DragInto(int number, TRow row, int column)
    {
        ASSERT_TRUE(User->DragInto(number, row, column).Started) << "no drag from icon " << number;
    }

    std::unique_ptr<TFrmMain> Main;
    std::optional<TMouseUser> User;
};

}  // namespace Mendrova
