// SDL2, loaded when the sdl back end opens and not before: a headless or
// X11 run never maps SDL and the libraries it pulls in (sound, codecs,
// input), which would be most of such a process's resident memory.
//
// The functions the back end calls, found by name in SDL's shared library;
// the types and constants are SDL's own headers'.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

namespace win16 {

#define WIN16_SDL_FUNCTIONS(F)                                                                     \
    F(BlitScaled, SDL_UpperBlitScaled)                                                             \
    F(BlitSurface, SDL_UpperBlit)                                                                  \
    F(CloseAudioDevice, SDL_CloseAudioDevice)                                                      \
    F(CreateRGBSurfaceWithFormat, SDL_CreateRGBSurfaceWithFormat)                                  \
    F(CreateWindow, SDL_CreateWindow)                                                              \
    F(DestroyWindow, SDL_DestroyWindow)                                                            \
    F(FillRect, SDL_FillRect)                                                                      \
    F(FreeSurface, SDL_FreeSurface)                                                                \
    F(GetCurrentVideoDriver, SDL_GetCurrentVideoDriver)                                            \
    F(GetDesktopDisplayMode, SDL_GetDesktopDisplayMode)                                            \
    F(GetError, SDL_GetError)                                                                      \
    F(GetQueuedAudioSize, SDL_GetQueuedAudioSize)                                                  \
    F(GetWindowSurface, SDL_GetWindowSurface)                                                      \
    F(GetWindowWMInfo, SDL_GetWindowWMInfo)                                                        \
    F(InitSubSystem, SDL_InitSubSystem)                                                            \
    F(LockSurface, SDL_LockSurface)                                                                \
    F(OpenAudioDevice, SDL_OpenAudioDevice)                                                        \
    F(PauseAudioDevice, SDL_PauseAudioDevice)                                                      \
    F(PollEvent, SDL_PollEvent)                                                                    \
    F(QueueAudio, SDL_QueueAudio)                                                                  \
    F(QuitSubSystem, SDL_QuitSubSystem)                                                            \
    F(SetHint, SDL_SetHint)                                                                        \
    F(ShowCursor, SDL_ShowCursor)                                                                  \
    F(UnlockSurface, SDL_UnlockSurface)                                                            \
    F(UpdateWindowSurface, SDL_UpdateWindowSurface)                                                \
    F(UpdateWindowSurfaceRects, SDL_UpdateWindowSurfaceRects)                                      \
    F(WaitEventTimeout, SDL_WaitEventTimeout)

struct SdlLibrary {
#define WIN16_SDL_POINTER(name, symbol) decltype(&symbol) name = nullptr;
    WIN16_SDL_FUNCTIONS(WIN16_SDL_POINTER)
#undef WIN16_SDL_POINTER
};

// SDL's functions, loaded on the first call; null with the reason in
// *error when the library or one of its functions is missing.
const SdlLibrary* LoadSdl(std::string* error);

} // namespace win16
