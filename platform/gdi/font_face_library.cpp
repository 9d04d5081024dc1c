// Loading FreeType and fontconfig by their sonames, once a process.
#include "font_face_library.h"

#include "shared_library.h"

namespace win16 {

namespace {

constexpr char kFreeType[] = "libfreetype.so.6";
constexpr char kFontconfig[] = "libfontconfig.so.1";

FontLibraries functions;

} // namespace

const FontLibraries* LoadFontLibraries(std::string* error) {
    return LoadOnce(
        functions,
        [](std::string* why) {
            void* freetype = OpenSharedLibrary(kFreeType, kFreeType, why);
            void* fontconfig =
                freetype ? OpenSharedLibrary(kFontconfig, kFontconfig, why) : nullptr;
            bool ok = fontconfig != nullptr;
#define WIN16_FIND(library, file, symbol)                                                          \
    ok = ok && FindFunction(library, file, #symbol, &functions.symbol, why);
#define WIN16_FIND_FREETYPE(symbol) WIN16_FIND(freetype, kFreeType, symbol)
#define WIN16_FIND_FONTCONFIG(symbol) WIN16_FIND(fontconfig, kFontconfig, symbol)
            WIN16_FREETYPE_FUNCTIONS(WIN16_FIND_FREETYPE)
            WIN16_FONTCONFIG_FUNCTIONS(WIN16_FIND_FONTCONFIG)
#undef WIN16_FIND_FONTCONFIG
#undef WIN16_FIND_FREETYPE
#undef WIN16_FIND
            return ok;
        },
        error);
}

} // namespace win16
