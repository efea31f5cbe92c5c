#pragma once
// What the vehicle's sensors see of the transfer: the colour of each square as its paint event
// delivers it, and when. A square that has not been painted yet reads black, like the panel
// behind it. Only paints count: a colour set but never painted never reaches the screen.

#include <chrono>
#include <functional>
#include <vector>

#include <QEvent>
#include <QObject>

#include "tests/core/transfer/SignalDecoder.h"
#include "windows/platform/Components.h"

namespace Mendrova::Testing {

class TSquarePaints : public QObject {
public:
    struct TPaint {
        TSquareLevels Levels;  // both squares as painted so far, this paint included
        std::chrono::steady_clock::time_point At;
    };

    TSquarePaints(TShape* clock, TShape* data) : FClock(clock), FData(data)
    {
        clock->installEventFilter(this);
        data->installEventFilter(this);
    }

    std::vector<TPaint> Paints;
    std::function<void()> OnPaint;  // runs after each paint is recorded

    // The levels after every paint, the unpainted start first: what DecodeSignal reads.
    std::vector<TSquareLevels> Levels() const
    {
        std::vector<TSquareLevels> levels{{}};
        for (const TPaint& paint : Paints)
            levels.push_back(paint.Levels);
        return levels;
    }

    // How many paints changed what the sensors see.
    int Changes() const
    {
        int changes = 0;
        TSquareLevels previous;
        for (const TPaint& paint : Paints) {
            changes += paint.Levels != previous;
            previous = paint.Levels;
        }
        return changes;
    }

    // What the sensors see now, and what the squares' brushes say they should see.
    TSquareLevels Painted() const { return FPainted; }
    TSquareLevels Set() const { return {LevelOf(FClock), LevelOf(FData)}; }

    bool AnyWhite() const
    {
        for (const TPaint& paint : Paints)
            if (paint.Levels.Clock == TLevel::White || paint.Levels.Data == TLevel::White)
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        // The filter runs right before the square's own paintEvent, which draws this brush.
        const auto now = std::chrono::steady_clock::now();
        TShape* square = watched == FClock ? FClock : FData;
        (square == FClock ? FPainted.Clock : FPainted.Data) = LevelOf(square);
        Paints.push_back({FPainted, now});
        if (OnPaint)
            OnPaint();
        return false;
    }

private:
    static TLevel LevelOf(const TShape* square)
    {
        return square->BrushColor() == QColor(255, 255, 255) ? TLevel::White : TLevel::Black;
    }

    TShape* FClock;
    TShape* FData;
    TSquareLevels FPainted;
};

}  // namespace Mendrova::Testing
