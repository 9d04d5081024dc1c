// Loading SDL2 by its shared library's name, once a process.
#include "sdl_library.h"

#include <dlfcn.h>

namespace win16 {

const SdlLibrary* LoadSdl(std::string* error) {
    static SdlLibrary library;
    static bool loaded = false;
    static std::string failure;
    if (!loaded && failure.empty()) {
        // Kept loaded to the end: SDL's threads and atexit work outlive the back end.
        void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            failure = std::string("SDL2 could not be loaded: ") + (why ? why : "no reason given");
        }
#define WIN16_SDL_LOAD(name, symbol)                                                               \
    if (handle && failure.empty()) {                                                               \
        library.name = reinterpret_cast<decltype(&symbol)>(dlsym(handle, #symbol));                \
        if (!library.name)                                                                         \
            failure = "SDL2 has no function " #symbol;                                             \
    }
        WIN16_SDL_FUNCTIONS(WIN16_SDL_LOAD)
#undef WIN16_SDL_LOAD
        loaded = failure.empty();
    }
    if (!loaded) {
        *error = failure;
        return nullptr;
    }
    return &library;
}

} // namespace win16
