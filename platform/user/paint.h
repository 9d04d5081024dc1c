// Update regions and the device contexts USER hands out for windows.
//
// A window's update region grows by invalidation and by exposure (a window in
// front of it moved away) and shrinks by validation and BeginPaint. Every
// context given out for a window is remembered, so that when windows move or
// change their z-order each one is moved to its window's new place and
// clipped to what is visible of it now.
#pragma once

#include "window.h"

namespace win16 {

enum class Erase : uint8_t { No, Yes };

// Adds `area` (client coordinates) to w's update region; a window that does
// not clip its children passes the part over each child on to that child.
void InvalidateClient(Window* w, const Region& area, Erase erase);
// The same for one rectangle, as InvalidateRect gives it.
void InvalidateClientRect(Window* w, const Rect& area, Erase erase);
void ValidateClient(Window* w, const Region& area);
// Every window that shows part of `area` (screen coordinates) repaints that part.
void ExposeScreen(const Region& area);
// A window that was hidden forgets what it owed.
void ClearUpdate(Window* w);

// The first shown window, parents before children, front to back, that has
// something to paint; only w and its descendants when w is given.
Window* FindWindowToPaint(Window* within);
bool NeedsPaint(const Window* w);

// Opens a context for w (whole window or client area), clipped to `paint`
// (screen coordinates) when given; null when GDI has no handle left.
HDC OpenWindowDC(Window* w, WindowArea area, const Region* paint);
// ReleaseDC / EndPaint: 1 when dc was one of w's contexts.
int CloseWindowDC(HDC dc);
// Moves every open context to its window's current place.
void RefreshOpenDCs();
// DestroyWindow: w's own context is freed, other open contexts draw nowhere.
void ForgetWindowDCs(Window* w);

} // namespace win16
