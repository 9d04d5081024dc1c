// How USER and GDI meet: USER owns windows and knows which part of the
// screen each may draw on; GDI owns device contexts and pixels. USER asks GDI
// for a context that draws on the screen at a window's origin, clipped to the
// window's visible region, and keeps that region up to date; GDI tells USER
// when a palette realization changed the system palette.
#pragma once

#include "region.h"

#include <windows.h>

namespace win16 {

// --- GDI provides ---

// A context that draws on the screen with its origin at (originX, originY)
// and clipped to `visible` (screen coordinates). `owner` is the window it
// belongs to (0 for the whole screen, GetDC(0)). Null when out of handles.
HDC CreateScreenDC(HWND owner, int originX, int originY, const Region& visible);

// Moves a screen context to a new origin and visible region, keeping the rest
// of its state (CS_OWNDC windows, and each BeginPaint of a window context).
void SetScreenDCArea(HDC dc, int originX, int originY, const Region& visible);

// Puts a reused context's state back to the defaults (GetDC of a class
// without CS_OWNDC gets a fresh state each time).
void ResetDCState(HDC dc);

// The window a screen context belongs to; 0 for memory contexts and GetDC(0).
HWND ScreenDCOwner(HDC dc);

// Frees a screen context (ReleaseDC, DestroyWindow of a CS_OWNDC window).
void DeleteScreenDC(HDC dc);

// Who hears that a realization in `realizer`'s context changed the system
// palette: USER, once it runs, sends WM_PALETTECHANGED to every top-level
// window. GDI knows nothing above it, so USER sets this at its start.
void SetSystemPaletteChangedHook(void (*hook)(HWND realizer));

} // namespace win16
