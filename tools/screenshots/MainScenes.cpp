// The main window's views.

#include "Screenshots.h"

#include "windows/AbortFrm.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

const TScene views("main views", [](TFrmMain& main) {
    Save(&main, "main-start");
    main.Editor().FlatTab1.SetTabIndex(1);
    Save(&main, "main-advanced");
    // The first tab strip goes back to its first tab, so the subroutine shots differ from
    // main-start only in the second strip.
    main.Editor().FlatTab1.SetTabIndex(0);
    main.Editor().FlatTab2.SetTabIndex(1);
    Save(&main, "main-subroutine1");
    main.Editor().FlatTab2.SetTabIndex(2);
    Save(&main, "main-subroutine2");
    main.Editor().FlatTab2.SetTabIndex(0);
    main.FlatScrollbar1->triggerAction(QAbstractSlider::SliderToMaximum);
    Save(&main, "main-routine-end");
});

const TScene about("about box", [](TFrmMain& main) {
    // Set up before the box opens: the timer fires inside the box's own event loop, and closing
    // the box there lets ShowAboutBox return.
    WhenModal([&main](QWidget& box) { SaveOver({&main, &box}, "about-box"); });
    ShowAboutBox();
});

}  // namespace
}  // namespace Mendrova
