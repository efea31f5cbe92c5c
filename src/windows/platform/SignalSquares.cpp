/*
 * Turns the transmitter's levels into black or white brush colours and its steps into gauge
 * positions; a square repaints at once instead of queueing the paint.
 */
#include "windows/platform/SignalSquares.h"

#include "windows/platform/Components.h"

namespace Mendrova {

void TShapeSquares::Paint(TShape* square, TLevel level)
{
    square->SetBrushColor(level == TLevel::White ? QColor(255, 255, 255) : QColor(0, 0, 0));
    square->repaint();
}

void TGaugeProgress::ResetProgress(int max)
{
    FGauge->SetMin(0);
    FGauge->SetProgress(FGauge->Min());
    FGauge->SetMax(max);
}

void TGaugeProgress::AddProgress() { FGauge->SetProgress(FGauge->Progress() + 1); }

}  // namespace Mendrova
