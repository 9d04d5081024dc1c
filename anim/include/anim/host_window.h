// The window class LumoAnimation: a child window in which one stage lives.
// Each window creates its stage when it is created, keeps the stage's
// pointer in its window extra bytes, lets the stage paint it, realizes the
// stage's palette, passes mouse activity on to its parent and deletes the
// stage when it is destroyed.
#pragma once

#include <windows.h>

class Animation;

constexpr char ANIM_CLASS_NAME[] = "LumoAnimation";
// No parameters; returns the window's stage pointer, or 0.
constexpr UINT WM_ANIM_GETSTAGE = WM_USER + 263;
// The stage pointer sits at this offset of the window extra bytes; bytes
// 0 to 3 are not used.
constexpr int ANIM_STAGE_OFFSET = 4;
constexpr int ANIM_WINDOW_EXTRA = ANIM_STAGE_OFFSET + sizeof(void*);

LRESULT CALLBACK AnimWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Start-up routine: registers the class.
void AnimRegisterClass(HINSTANCE instance);
// Exit routine: unregisters it.
void AnimUnregisterClass(HINSTANCE instance);

// The stage stored in a host window, or null.
Animation* AnimWindowStage(HWND window);
