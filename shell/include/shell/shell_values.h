// The shell's module-wide values: the blanking window, how often it hid the
// cursor, the square around the first mouse position, and the animation
// window's own procedure that the input filter stands in front of.
#pragma once

#include <windows.h>

extern HWND mainWindow;
extern int cursorHideCount;
// Not yet set while its left and top are both 0.
extern RECT mouseSquare;
extern WNDPROC previousAnimProc;

// System start-up routine: keeps the instance and loads the title text.
void ShellStartup(HINSTANCE instance);
