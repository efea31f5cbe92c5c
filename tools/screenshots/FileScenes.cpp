// The program files' windows: the open dialog and the overwrite question, over the main window.

#include "Screenshots.h"

#include <QAction>

#include "windows/MsgFrm.h"

namespace Mendrova {
namespace {

const TScene open("open dialog", [](TFrmMain& main) {
    WhenModal([&main](QWidget& dialog) { SaveOver({&main, &dialog}, "open-dialog"); });
    main.Open1->trigger();
});

const TScene overwrite("overwrite question", [](TFrmMain& main) {
    WhenModal([&main](QWidget& form) { SaveOver({&main, &form}, "overwrite-question"); });
    ConfirmOverwrite(QStringLiteral("/home/user/robot.dat"));
});

}  // namespace
}  // namespace Mendrova
