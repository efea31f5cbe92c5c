#pragma once
// The transmitter's squares and gauge on real widgets: the transfer panel's two shapes and its
// progress gauge.

#include "core/transfer/Transmitter.h"

namespace Mendrova {

class TFlatGauge;
class TShape;

// Each change is painted before the call returns, so it is on the screen for the whole wait that
// follows.
class TShapeSquares : public TSignalSquares {
public:
    TShapeSquares(TShape* clock, TShape* data) : FClock(clock), FData(data) {}
    void SetClock(TLevel level) override { Paint(FClock, level); }
    void SetData(TLevel level) override { Paint(FData, level); }

private:
    static void Paint(TShape* square, TLevel level);
    TShape* FClock;
    TShape* FData;
};

class TGaugeProgress : public TProgressGauge {
public:
    explicit TGaugeProgress(TFlatGauge* gauge) : FGauge(gauge) {}
    void ResetProgress(int max) override;
    void AddProgress() override;

private:
    TFlatGauge* FGauge;
};

}  // namespace Mendrova
