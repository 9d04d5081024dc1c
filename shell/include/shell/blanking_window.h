// The saver's run: the black, cursor-less full-screen window "BlackBox"
// with the scene inside it, and the message loop that gives the animation
// tasks every moment no message waits.
#pragma once

#include <windows.h>

constexpr char BLANKING_CLASS_NAME[] = "BlackBox";

// Registers "BlackBox" with `procedure` and creates the blanking window;
// the window, or 0 when it could not be made.
HWND CreateBlankingWindow(WNDPROC procedure);
LRESULT CALLBACK BlankingWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Ties the scene to the window, then hands every message to BlankingWndProc.
LRESULT CALLBACK SaverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the saver until its window is closed: the wParam of the WM_QUIT
// that ended the run, or 0 at once when no window appeared.
WPARAM RunSaver();
