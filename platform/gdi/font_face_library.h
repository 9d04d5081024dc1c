// FreeType and fontconfig, loaded when the first font is made: a program
// that draws no text (the saver's animation) maps neither, nor expat, zlib
// and brotli below them, and reads no font cache.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace win16 {

#define WIN16_FREETYPE_FUNCTIONS(F)                                                                \
    F(FT_Done_Face)                                                                                \
    F(FT_Done_FreeType)                                                                            \
    F(FT_Get_Char_Index)                                                                           \
    F(FT_Init_FreeType)                                                                            \
    F(FT_Load_Glyph)                                                                               \
    F(FT_New_Face)                                                                                 \
    F(FT_Select_Charmap)                                                                           \
    F(FT_Select_Size)                                                                              \
    F(FT_Set_Pixel_Sizes)

#define WIN16_FONTCONFIG_FUNCTIONS(F)                                                              \
    F(FcCacheCopySet)                                                                              \
    F(FcConfigCreate)                                                                              \
    F(FcConfigDestroy)                                                                             \
    F(FcConfigParseAndLoadFromMemory)                                                              \
    F(FcDirCacheRead)                                                                              \
    F(FcDirCacheUnload)                                                                            \
    F(FcFontSetAdd)                                                                                \
    F(FcFontSetCreate)                                                                             \
    F(FcFontSetDestroy)                                                                            \
    F(FcFontSetList)                                                                               \
    F(FcObjectSetBuild)                                                                            \
    F(FcObjectSetDestroy)                                                                          \
    F(FcPatternCreate)                                                                             \
    F(FcPatternDestroy)                                                                            \
    F(FcPatternDuplicate)                                                                          \
    F(FcPatternGetBool)                                                                            \
    F(FcPatternGetDouble)                                                                          \
    F(FcPatternGetInteger)                                                                         \
    F(FcPatternGetString)

struct FontLibraries {
#define WIN16_FONT_POINTER(symbol) decltype(&::symbol) symbol = nullptr;
    WIN16_FREETYPE_FUNCTIONS(WIN16_FONT_POINTER)
    WIN16_FONTCONFIG_FUNCTIONS(WIN16_FONT_POINTER)
#undef WIN16_FONT_POINTER
};

// The functions, loaded on the first call; null with the reason in *error
// when a library or one of its functions is missing (then on every call).
const FontLibraries* LoadFontLibraries(std::string* error);

} // namespace win16
