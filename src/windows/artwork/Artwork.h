#pragma once
// Every picture, cursor and icon of the program, drawn by our own code. The pictures are drawn
// when the program is built and linked into it (tools/pictures); at run time each is taken from
// there, or drawn at first use where the build has none, and kept. The cursors are drawn at
// first use. Pictures are 24-bit; a see-through picture's key colour is its bottom-left pixel, and
// its see-through copy is 32-bit.

#include <functional>

#include <QCursor>
#include <QImage>

#include "core/editor/DataType.h"

namespace Mendrova::Artwork {

// The editor's pictures: palette tiles, cell and marker pictures, row headers, the patch and the
// sensor target, each of the size PictureSize gives.
const QImage& Picture(TPicture picture);

// The picture's SeeThroughCopy, as a see-through picture component draws it: baked for the
// pictures the window shows so (the palette tiles and the row headers), made at first use for
// the others.
const QImage& SeeThroughPicture(TPicture picture);

// 32 x 32, 16 colours, white lettering on navy.
const QImage& ProgramIcon();

// Screen cursors 35 ("myCur1", dragging) and 36 ("myCur2", over the palette).
QCursor DragCursor();
QCursor PaletteCursor();

// The about box (417 x 311).
const QImage& AboutPicture();

// The value dialogs: background (298 x 298), OK and Cancel faces (103 x 30), plus (26 x 26),
// minus (32 x 20).
const QImage& ValueDialogBackground();
const QImage& OkFace();
const QImage& CancelFace();
const QImage& PlusGlyph();
const QImage& MinusGlyph();

// The transfer overlay's cancel button face (98 x 26) and the instruction picture (586 x 337).
const QImage& TransferCancelGlyph();
const QImage& InstructionPicture();

// The overwrite question's bands: a white band with a warning triangle (489 x 83) and a plain
// light-grey band (473 x 58).
const QImage& WarningBand();
const QImage& GreyBand();

// Every picture above with the key it is kept under, each taken or drawn as its own function
// would: for the build, which bakes them, and for checking them.
void ForEachPicture(const std::function<void(int key, const QImage& picture)>& use);

// Forgets every picture and cursor, so that the next use takes or draws it afresh. For measuring
// only: it invalidates every reference handed out before.
void DropCache();

// While one lives, every picture is drawn by the code, as where the build baked none: for
// measuring the drawing and for checking the baked pictures against it. Its start and its end
// forget every picture, as DropCache does.
class TLiveDrawing {
public:
    TLiveDrawing();
    ~TLiveDrawing();
    TLiveDrawing(const TLiveDrawing&) = delete;
    TLiveDrawing& operator=(const TLiveDrawing&) = delete;
};

}  // namespace Mendrova::Artwork
