// Loading SDL2 by its shared library's name, once a process.
#include "sdl_library.h"

#include "gdi/shared_library.h"

namespace win16 {

namespace {

SdlLibrary functions;

} // namespace

const SdlLibrary* LoadSdl(std::string* error) {
    return LoadOnce(
        functions,
        [](std::string* why) {
            // Kept loaded to the end: SDL's threads and atexit work outlive the back end.
            void* library = OpenSharedLibrary("libSDL2-2.0.so.0", "SDL2", why);
            bool ok = library != nullptr;
#define WIN16_SDL_LOAD(name, symbol)                                                               \
    ok = ok && FindFunction(library, "SDL2", #symbol, &functions.name, why);
            WIN16_SDL_FUNCTIONS(WIN16_SDL_LOAD)
#undef WIN16_SDL_LOAD
            return ok;
        },
        error);
}

} // namespace win16
