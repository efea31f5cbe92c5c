/*
 * Checks that a colour change is painted before the call returns, and that the paints alone carry
 * a readable signal. An event filter records both squares at each paint, the transmitter sends a
 * block through them, and the decoder reads the block back from that record. A second test covers
 * the limits of the progress gauge.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>

#include "tests/core/transfer/SignalDecoder.h"
#include "tests/core/transfer/SignalRecorder.h"
#include "windows/platform/Components.h"
#include "windows/platform/SignalSquares.h"

namespace Mendrova {
namespace {

using Testing::TSquareLevels;

// Anything but pure white counts as black.
TLevel LevelOf(const TShape& shape) { return shape.BrushColor() == QColor(Qt::white) ? TLevel::White : TLevel::Black; }

// What the sensors see: the colours of both squares each time one of them is painted.
class TPaintWatch : public QObject {
public:
    TPaintWatch(TShape& clock, TShape& data) : FClock(clock), FData(data)
    {
        clock.installEventFilter(this);
        data.installEventFilter(this);
    }
    std::vector<TSquareLevels> Seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Seen.push_back({LevelOf(FClock), LevelOf(FData)});
        // False lets the event go on, so the square still paints itself.
        return false;
    }

private:
    TShape& FClock;
    TShape& FData;
};

TEST(SignalSquares, PaintEachChangeBeforeReturningAndCarryTheSignal)
{
    QWidget panel;
    panel.resize(218, 491);
    TShape clock(&panel, "Shape4"), data(&panel, "Shape5");
    clock.setGeometry(80, 100, 60, 60);
    data.setGeometry(80, 300, 60, 60);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    TShapeSquares squares(&clock, &data);
    // Installed after the window is exposed, so the first paints are not counted.
    TPaintWatch watch(clock, data);
    squares.SetClock(TLevel::White);
    ASSERT_EQ(watch.Seen.size(), 1u);  // painted without returning to the event loop
    EXPECT_EQ(clock.BrushColor(), QColor(255, 255, 255));
    squares.SetData(TLevel::Black);
    ASSERT_EQ(watch.Seen.size(), 2u);
    EXPECT_EQ(data.BrushColor(), QColor(0, 0, 0));
    // The point (110, 130) is the middle of the clock square: 80 + 30 and 100 + 30.
    EXPECT_EQ(QColor(panel.grab().toImage().pixel(110, 130)), QColor(Qt::white));

    // A framed block read back from the paints alone, on a fake clock.
    squares.SetData(TLevel::White);
    // Drops the paints made so far and starts from both squares white, the state the transmission
    // begins in.
    watch.Seen = {{TLevel::White, TLevel::White}};
    Testing::TSignalRecorder world;
    TTransmitter transmitter(squares, world, world, world);
    transmitter.SendFramedBlock(TBlockId::Routine, {0x0B, 0x01, 0x0A});
    const auto decoded = Testing::DecodeSignal(watch.Seen);
    EXPECT_EQ(decoded.Error, "");
    ASSERT_EQ(decoded.Blocks.size(), 1u);
    EXPECT_EQ(decoded.Blocks[0], (Testing::TDecodedBlock{1, {0x0B, 0x01, 0x0A}, 0}));
}

TEST(GaugeProgress, ResetsToZeroAndStopsAtItsMaximum)
{
    TFlatGauge gauge(nullptr, "FlatGauge1");
    gauge.SetMax(100);
    gauge.SetProgress(40);
    TGaugeProgress progress(&gauge);
    progress.ResetProgress(7);
    EXPECT_EQ(gauge.Min(), 0);
    EXPECT_EQ(gauge.Progress(), 0);
    EXPECT_EQ(gauge.Max(), 7);
    // Nine steps against a maximum of 7, so the last two must have no effect.
    for (int i = 0; i < 9; ++i)
        progress.AddProgress();
    EXPECT_EQ(gauge.Progress(), 7);
}

}  // namespace
}  // namespace Mendrova
