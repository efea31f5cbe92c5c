#pragma once
// The fixed design of the main window: where its areas lie in the form's client area.

#include "core/editor/DataType.h"

namespace Mendrova::Layout {

inline constexpr TSize ClientSize{901, 507};

inline constexpr TRect FlatPanel3 = Bounds(6, 4, 218, 491);   // the transfer area
inline constexpr TRect FlatTab1 = Bounds(232, 4, 655, 241);   // the palette strip, as designed
inline constexpr TRect FlatTab2 = Bounds(262, 261, 625, 237); // the program-page strip
inline constexpr TRect FlatScrollbar1 = Bounds(264, 480, 622, 17);
inline constexpr TRect Panel1 = Bounds(800, 125, 55, 55);     // the drag image, as designed
inline constexpr int RowHeaderLeft = 232;

// The program pages' scroll boxes fill FlatTab2's page area; their origin in the form.
inline constexpr TPoint PageOrigin{263, 282};
inline constexpr TSize PageSize{623, 215};
// The inside of a program page without the strip of its own horizontal scroll bar, which
// FlatScrollbar1 covers: the only place where a drop is taken.
inline constexpr int PageScrollBarHeight = 17;
inline constexpr TRect PageClient = Bounds(PageOrigin.X, PageOrigin.Y, PageSize.Width, PageSize.Height - PageScrollBarHeight);
// The grid scroll bar runs 570 positions short of the page's content width.
inline constexpr int GridScrollSlack = 570;

// Headings of the Basic palette page (DotumChe 16 px bold).
struct THeading {
    const char* Caption;
    TPoint Position;
};
inline constexpr THeading Headings[] = {
    {"Motion Commands", {32, 16}},
    {"Time", {272, 16}},
    {"Optical Sensor", {416, 16}},
};

// The rounded frames of the Advanced palette page.
inline constexpr TRect Shape1 = Bounds(51, 66, 177, 97);
inline constexpr TRect Shape2 = Bounds(243, 66, 177, 97);
inline constexpr TRect Shape3 = Bounds(435, 66, 94, 97);

// The transfer area (within FlatPanel3).
inline constexpr TRect TntPanel1 = Bounds(16, 8, 185, 23);
inline constexpr TRect FlatScrollbar2 = Bounds(10, 455, 191, 17);
inline constexpr int TargetLeft = 48;
inline constexpr int UpperTargetTop = 120;  // FlatImage37
inline constexpr int LowerTargetTop = 220;  // FlatImage38

}  // namespace Mendrova::Layout
