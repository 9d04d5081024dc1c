// Small window and text helpers both programs share: centring a window over
// another, and reading texts from the program's string table through one
// static buffer, or once into a heap copy that lives for the whole run.
#pragma once

#include <windows.h>

// The program's instance, set by its start-up routine before any text is
// read; 0 until then, which finds no texts.
extern HINSTANCE moduleInstance;
// Text 1 of the string table, loaded once at start-up and kept (null before).
extern char* titleText;

// Size of the buffer LoadText fills.
constexpr int TEXT_BUFFER_SIZE = 256;

// Moves the window, keeping its size and z-order, so that its centre is that
// of `reference`; a null reference means the window's parent, or the
// desktop window when it has none. The result of SetWindowPos.
BOOL CentreWindow(HWND window, HWND reference);
// The top-left corner that centres a window rectangle over a reference
// rectangle, in 16-bit arithmetic truncating toward zero.
POINT CentredPosition(const RECT& window, const RECT& reference);
// The text of the program's string table, in a static buffer that the next
// call overwrites; an id without text gives the empty string.
const char* LoadText(UINT id);
// `*cache`, made a heap copy of LoadText (id) on the first call; null when
// that copy cannot be made (the next call tries again).
const char* CachedText(char** cache, UINT id);
