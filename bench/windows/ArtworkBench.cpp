// The pictures are drawn at start-up, before the first window paints: their drawing must stay
// a small part of the 0.3 s the program has for that.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "windows/artwork/Artwork.h"
#include "windows/platform/Fonts.h"

namespace Mendrova {
namespace {

// What the main window shows at once: the Basic and Advanced tiles, cells, markers, headers,
// patch, target, icon and cursors.
void DrawMainWindowPictures()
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

// The dialogs' pictures, drawn when a dialog first opens.
void DrawDialogPictures()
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
    for (auto _ : state) {
        Artwork::DropCache();
        DrawMainWindowPictures();
        DrawDialogPictures();
    }
}
BENCHMARK(BM_FirstDrawingOfEveryPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawMainWindowPictures(benchmark::State& state)
{
    for (auto _ : state) {
        Artwork::DropCache();
        DrawMainWindowPictures();
    }
}
BENCHMARK(BM_DrawMainWindowPictures)->Unit(benchmark::kMillisecond);

void BM_DrawEveryPicture(benchmark::State& state)
{
    for (auto _ : state) {
        Artwork::DropCache();
        DrawMainWindowPictures();
        DrawDialogPictures();
    }
}
BENCHMARK(BM_DrawEveryPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Mendrova
