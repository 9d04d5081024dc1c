// The input rules that end the saver, shared by the blanking window and the
// animation window: a key or button press, or a mouse movement out of the
// 100-pixel square around the first position, closes the blanking window.
#pragma once

#include <windows.h>

// Distance from the first mouse position at which a movement ends the saver.
constexpr int MOUSE_SQUARE_HALF = 50;

// 1 when the message was consumed (the caller returns 0 and does nothing
// else with it), 0 otherwise.
int SaverInputFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The animation window's procedure: the filter first, then the class's own.
LRESULT CALLBACK AnimInputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
