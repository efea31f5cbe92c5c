// The transfer: the instructions over the black panel, and the panel part-way through the
// flashing, with the transfer area's scroll bar moved so that the squares must follow the targets.

#include "Screenshots.h"

#include <QScrollBar>

#include "core/editor/Editor.h"
#include "tests/core/transfer/StepClock.h"
#include "tests/core/transfer/TempFolder.h"
#include "windows/WarnFrm.h"
#include "windows/platform/Components.h"

namespace Mendrova {
namespace {

void PlaceMotion(TFrmMain& main, int column, int motion)
{
    TEditor& editor = main.Editor();
    const int icon = MotionIconNumber(motion);
    TEditor::Assign(editor.GridPages[RoutinePage].ActionCells[column], PaletteIcon(icon).Tag, PaletteIconPicture(icon));
    editor.ApplyActionDrop(RoutinePage, column);
}

const TScene transfer("transfer", [](TFrmMain& main) {
    // The dump file goes to a folder of the scene's own, not to the user's home.
    const Testing::TTempFolder folder;
    const Testing::THome home(folder.File(""));
    for (int column = 0; column < 6; ++column)
        PlaceMotion(main, column, column % 3);
    main.ShowEditor();
    main.FlatScrollbar2->setSliderPosition(40);
    main.FlatScrollbar2->triggerAction(QAbstractSlider::SliderMove);
    Save(&main, "transfer-area-moved");

    // Closed without OK: nothing is sent.
    WhenModal([&main](QWidget& dialog) { SaveOver({&main, &dialog}, "transfer-instructions"); });
    main.DataSend1Click();

    // Confirmed, on a clock that lets the scene stop half-way, at a 1 bit under a white clock:
    // both squares white over their targets.
    Testing::TStepClock clock;
    bool shot = false;
    clock.OnTick = [&] {
        if (shot || main.FlatGauge1->Progress() * 2 < main.FlatGauge1->Max()
            || main.Shape4->BrushColor() != QColor(Qt::white) || main.Shape5->BrushColor() != QColor(Qt::white))
            return;
        shot = true;
        Save(&main, "transfer-flashing");
    };
    WhenModal([](QWidget& dialog) { static_cast<TFrmWarn&>(dialog).FlatButton1->click(); });
    main.SetTickSource(&clock);
    main.DataSend1Click();
    main.SetTickSource(nullptr);
});

}  // namespace
}  // namespace Mendrova
