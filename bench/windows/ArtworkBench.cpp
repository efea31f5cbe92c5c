// The pictures are drawn when the program is built and taken from what it baked at start-up,
// before the first window paints; a picture without a baked copy is drawn there. The drawing is
// measured with every picture drawn live, and the taking beside it.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "windows/artwork/Artwork.h"
#include "windows/platform/Fonts.h"

namespace Mendrova {
namespace {

// What the main window shows at once: the Basic and Advanced tiles, cells, markers, headers,
// patch, target, icon and cursors.
void UseMainWindowPictures()
{
    for (int n = 1; n <= PaletteIconCount; ++n)
        benchmark::DoNotOptimize(Artwork::Picture(PaletteIconPicture(n)).constBits());
    for (TPicture picture : {TPicture::FlatImage30, TPicture::FlatImage32, TPicture::FlatImage33, TPicture::FlatImage35,
                             TPicture::FlatImage36, TPicture::FlatImage37, TPicture::FlatImage39, TPicture::FlatImage40,
                             TPicture::FlatImage41, TPicture::FlatImage42, TPicture::FlatImage43, TPicture::FlatImage44,
                             TPicture::FlatImage45, TPicture::FlatImage46})
        benchmark::DoNotOptimize(Artwork::Picture(picture).constBits());
    benchmark::DoNotOptimize(Artwork::ProgramIcon().constBits());
    benchmark::DoNotOptimize(Artwork::DragCursor());
    benchmark::DoNotOptimize(Artwork::PaletteCursor());
}

// The dialogs' pictures, taken when a dialog first opens.
void UseDialogPictures()
{
    for (const QImage* image : {&Artwork::AboutPicture(), &Artwork::ValueDialogBackground(), &Artwork::OkFace(),
                                &Artwork::CancelFace(), &Artwork::PlusGlyph(), &Artwork::MinusGlyph(),
                                &Artwork::TransferCancelGlyph(), &Artwork::InstructionPicture(), &Artwork::WarningBand(),
                                &Artwork::GreyBand()})
        benchmark::DoNotOptimize(image->constBits());
}

// The first drawing in the process: the fonts are loaded and their glyphs rendered here too.
void BM_FirstDrawingOfEveryPicture(benchmark::State& state)
{
    const Artwork::TLiveDrawing live;
    for (auto _ : state) {
        Artwork::DropCache();
        UseMainWindowPictures();
        UseDialogPictures();
    }
}
BENCHMARK(BM_FirstDrawingOfEveryPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawMainWindowPictures(benchmark::State& state)
{
    const Artwork::TLiveDrawing live;
    for (auto _ : state) {
        Artwork::DropCache();
        UseMainWindowPictures();
    }
}
BENCHMARK(BM_DrawMainWindowPictures)->Unit(benchmark::kMillisecond);

void BM_DrawEveryPicture(benchmark::State& state)
{
    const Artwork::TLiveDrawing live;
    for (auto _ : state) {
        Artwork::DropCache();
        UseMainWindowPictures();
        UseDialogPictures();
    }
}
BENCHMARK(BM_DrawEveryPicture)->Unit(benchmark::kMillisecond);

// What start-up does in their place: the baked main window's pictures, the cursors drawn.
void BM_TakeMainWindowPictures(benchmark::State& state)
{
    for (auto _ : state) {
        Artwork::DropCache();
        UseMainWindowPictures();
    }
}
BENCHMARK(BM_TakeMainWindowPictures)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Mendrova
