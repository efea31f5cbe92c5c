#pragma once
// The scenes of tools/screenshots: each one sets up what a user would see and saves PNGs of it.
// A scene registers itself by being defined: static TScene scene("name", [](TFrmMain& main) {...});

#include <functional>

#include <QWidget>

#include "windows/MainFrm.h"

namespace Mendrova {

struct TScene {
    // Each scene gets a fresh, shown main window.
    TScene(const char* name, std::function<void(TFrmMain&)> run);
};

// Saves a PNG of the widget as <folder>/<name>.png.
void Save(QWidget* widget, const char* name);

// Grabs the whole screen's worth of the given top-level windows, the later ones over the earlier
// ones at their screen positions, as a user sees a dialog over the main window.
void SaveOver(const std::vector<QWidget*>& windows, const char* name);

// Runs shoot once the next modal window's loop runs, then closes that window.
void WhenModal(std::function<void(QWidget&)> shoot);

}  // namespace Mendrova
