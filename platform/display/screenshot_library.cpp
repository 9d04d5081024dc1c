// Loading libpng and giflib by their sonames, once a process each.
#include "screenshot_library.h"

#include "gdi/shared_library.h"

namespace win16 {

namespace {

// Each loader hands LoadOnce its function table and a lambda that opens the library and looks up
// one symbol per entry of the header's list. The lambda succeeds only if the library and every
// symbol were found.
constexpr char kPng[] = "libpng16.so.16";
constexpr char kGif[] = "libgif.so.7";

PngLibrary pngFunctions;
GifLibrary gifFunctions;

} // namespace

// Works only where library, ok and why are in scope. The && skips each lookup after a failure, so
// a null library is never searched and *why keeps the first reason.
#define WIN16_FIND(table, file, symbol)                                                            \
    ok = ok && FindFunction(library, file, #symbol, &table.symbol, why);
#define WIN16_FIND_PNG(symbol) WIN16_FIND(pngFunctions, kPng, symbol)
#define WIN16_FIND_GIF(symbol) WIN16_FIND(gifFunctions, kGif, symbol)

const PngLibrary* LoadPng(std::string* error) {
    return LoadOnce(
        pngFunctions,
        [](std::string* why) {
            void* library = OpenSharedLibrary(kPng, kPng, why);
            bool ok = library != nullptr;
            WIN16_PNG_FUNCTIONS(WIN16_FIND_PNG)
            return ok;
        },
        error);
}

const GifLibrary* LoadGif(std::string* error) {
    return LoadOnce(
        gifFunctions,
        [](std::string* why) {
            void* library = OpenSharedLibrary(kGif, kGif, why);
            bool ok = library != nullptr;
            WIN16_GIF_FUNCTIONS(WIN16_FIND_GIF)
            return ok;
        },
        error);
}

} // namespace win16
