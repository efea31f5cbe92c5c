// The file of pictures drawn by the build (tools/pictures), taken into the program whole by the
// assembler, so that the pictures are read where they lie, without a copy.

#include "windows/artwork/BakedPictures.h"

#ifndef MENDROVA_BAKED_PICTURES
#error "the build names the file of baked pictures in MENDROVA_BAKED_PICTURES"
#endif

// Hidden, so that code in the program reaches them directly, also in a position-independent
// executable.
extern "C" {
__attribute__((visibility("hidden"))) extern const unsigned char mendrova_baked_pictures[];
__attribute__((visibility("hidden"))) extern const std::uint64_t mendrova_baked_pictures_size;
}

asm(".pushsection .rodata.mendrova_baked_pictures, \"a\", %progbits\n"
    ".balign 16\n"
    ".globl mendrova_baked_pictures\n"
    ".hidden mendrova_baked_pictures\n"
    "mendrova_baked_pictures:\n"
    ".incbin \"" MENDROVA_BAKED_PICTURES "\"\n"
    ".Lmendrova_baked_pictures_end:\n"
    ".balign 8\n"
    ".globl mendrova_baked_pictures_size\n"
    ".hidden mendrova_baked_pictures_size\n"
    "mendrova_baked_pictures_size:\n"
    ".quad .Lmendrova_baked_pictures_end - mendrova_baked_pictures\n"
    ".popsection\n");

namespace Mendrova::Artwork {

std::span<const unsigned char> BakedPictures()
{
    return {mendrova_baked_pictures, std::size_t(mendrova_baked_pictures_size)};
}

}  // namespace Mendrova::Artwork
