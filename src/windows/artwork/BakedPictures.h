#pragma once
// The pictures drawn when the program was built, linked into it as raw pixels. The file starts
// with the index: the number of pictures, then one entry a picture. Each picture's colour table
// and pixels lie at multiples of 16 bytes from the start, so that a QImage can use them in place.

#include <cstdint>
#include <span>

namespace Mendrova::Artwork {

struct TBakedPicture {
    std::int32_t Key;  // the key the picture is kept under
    std::int32_t Width, Height;
    std::int32_t Format;  // a QImage::Format
    std::int32_t BytesPerLine;
    std::int32_t ColorCount;  // the colour table's length, 0 for a picture without one
    std::uint32_t Colors;     // offsets from the start of the file
    std::uint32_t Pixels;
};

inline constexpr std::size_t BakedAlignment = 16;

// The linked file; empty where the program was built without it.
std::span<const unsigned char> BakedPictures();

}  // namespace Mendrova::Artwork
