// libpng and giflib, loaded by the first screenshot and the first recording:
// a run that writes no picture maps neither (nor zlib below libpng).
#pragma once

#include <gif_lib.h>
#include <png.h>

#include <string>

namespace win16 {

// The two lists name the libpng and giflib functions the program may call, and are the one place
// to add another. Each takes a macro F and applies it to each name: here F declares the pointer
// members of a table, in the loaders it looks the same names up. A caller gets a filled table from
// LoadPng or LoadGif and calls through its members.
#define WIN16_PNG_FUNCTIONS(F)                                                                     \
    F(png_create_info_struct)                                                                      \
    F(png_create_write_struct)                                                                     \
    F(png_destroy_write_struct)                                                                    \
    F(png_init_io)                                                                                 \
    F(png_set_IHDR)                                                                                \
    F(png_set_longjmp_fn)                                                                          \
    F(png_write_end)                                                                               \
    F(png_write_info)                                                                              \
    F(png_write_row)

// EGifGCBToExtension packs a graphics control block into the bytes that EGifPutExtension writes.
// The Leader, Block and Trailer calls, in that order, write an extension of several blocks.
#define WIN16_GIF_FUNCTIONS(F)                                                                     \
    F(EGifCloseFile)                                                                               \
    F(EGifGCBToExtension)                                                                          \
    F(EGifOpenFileHandle)                                                                          \
    F(EGifPutExtension)                                                                            \
    F(EGifPutExtensionBlock)                                                                       \
    F(EGifPutExtensionLeader)                                                                      \
    F(EGifPutExtensionTrailer)                                                                     \
    F(EGifPutImageDesc)                                                                            \
    F(EGifPutLine)                                                                                 \
    F(EGifPutScreenDesc)                                                                           \
    F(EGifSetGifVersion)                                                                           \
    F(GifFreeMapObject)                                                                            \
    F(GifMakeMapObject)

// decltype does not evaluate its operand, so naming the function here takes its exact type from
// the library's header without making the program link against the library.
#define WIN16_PICTURE_POINTER(symbol) decltype(&::symbol) symbol = nullptr;
// png_set_longjmp_fn is listed because libpng's png_jmpbuf is a macro that calls it, not a
// function that could be looked up.
struct PngLibrary {
    WIN16_PNG_FUNCTIONS(WIN16_PICTURE_POINTER)
};
struct GifLibrary {
    WIN16_GIF_FUNCTIONS(WIN16_PICTURE_POINTER)
};
#undef WIN16_PICTURE_POINTER

// Each library's functions, loaded on the first call; null with the reason
// in *error when the library or one of its functions is missing.
const PngLibrary* LoadPng(std::string* error);
const GifLibrary* LoadGif(std::string* error);

} // namespace win16
