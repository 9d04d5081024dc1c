// A window as the layer keeps it, and the tree all windows hang in.
//
// The desktop window is the root; top-level windows are its children, each
// list ordered front to back (the first child is on top). A window rectangle
// is kept in its parent's client coordinates, as Windows reports it; the
// client area lies inside it by the frame and caption its style asks for.
// A destroyed window loses its handle at once, but its memory lives on until
// no call into its procedure is still running.
#pragma once

#include "gdi/region.h"
#include "window_class.h"

#include <windows.h>

#include <string>
#include <vector>

namespace win16 {

// What a window's place in the tree gives, kept until the tree changes: the
// stage's window is painted every step, and its rectangles and visible
// region would otherwise be worked out anew, walking its ancestors and
// their siblings, several times per paint.
struct WindowGeometry {
    uint64_t rectsEpoch = 0; // 0: never computed
    Rect window, client;     // screen coordinates
    uint64_t visibleEpoch = 0;
    int screenWidth = 0, screenHeight = 0;
    Region visible; // VisibleRegion of the client area
};

struct Window {
    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    Window* parent = nullptr;
    Window* owner = nullptr;
    std::vector<Window*> children; // front to back
    DWORD style = 0;
    DWORD exStyle = 0;
    Rect rect; // window rectangle, parent's client coordinates
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    UINT_PTR id = 0; // child id (hMenu of CreateWindow)
    std::string text;
    std::vector<uint8_t> extra; // cbWndExtra bytes
    LONG_PTR userData = 0;

    Region update;        // client coordinates
    bool erase = false;   // WM_ERASEBKGND owed with the next BeginPaint
    bool ncPaint = false; // the frame needs drawing
    HDC ownDC = nullptr;  // CS_OWNDC
    int paintDepth = 0;   // nested WM_PAINT sends
    bool sizeSent = false;

    int calls = 0; // window procedure calls running
    bool destroying = false;
    bool dead = false; // handle freed

    mutable WindowGeometry geometry;
};

// RECT has 16-bit fields: coordinates are truncated on the way out.
inline RECT ToRECT(const Rect& r) {
    return RECT{SHORT(r.left), SHORT(r.top), SHORT(r.right), SHORT(r.bottom)};
}
inline Rect FromRECT(const RECT& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}

// FrameInsets of a style that has a frame.
Rect FramedInsets(DWORD style, DWORD exStyle);
// The frame widths and caption height of a style (left, top, right, bottom).
// Most windows drawn every frame (the stage, its parent) have no frame and
// need no look at the metrics.
inline Rect FrameInsets(DWORD style, DWORD exStyle) {
    if (!(style & (WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)) && !(exStyle & WS_EX_DLGMODALFRAME))
        return Rect{0, 0, 0, 0};
    return FramedInsets(style, exStyle);
}

Window* WindowFromHandle(HWND handle);
Window* Desktop();
bool IsDesktop(const Window* w);

// Every change of a window's rectangle, style, visibility or place among its
// siblings calls this, so that the geometry kept from before is worked out
// again when it is next asked for.
void GeometryChanged();

// Screen coordinates of the window rectangle and of the client area.
Rect WindowRectOnScreen(const Window* w);
Rect ClientRectOnScreen(const Window* w);
// The client area's size, at (0, 0).
Rect ClientRectLocal(const Window* w);

// The window and every ancestor are visible.
bool IsShown(const Window* w);
// The top-level window that holds w (w itself for top-level ones; null for the desktop).
Window* TopLevelOf(Window* w);
bool IsDescendant(const Window* ancestor, const Window* w);

// Visits the window and its descendants, parents before children, front to
// back. The visit may destroy windows: children are looked up again by handle.
template <class F> void ForEachInTree(Window* w, F&& f) {
    HWND handle = w->handle;
    f(w);
    w = WindowFromHandle(handle);
    if (!w || w->children.empty())
        return;
    std::vector<HWND> kids;
    kids.reserve(w->children.size());
    for (Window* c : w->children)
        kids.push_back(c->handle);
    for (HWND k : kids)
        if (Window* c = WindowFromHandle(k))
            ForEachInTree(c, f);
}

// The screen area a window may draw on: its client area (or whole window)
// clipped by its ancestors, by the windows in front of it and, with
// WS_CLIPCHILDREN, by its children. Empty while it is hidden.
enum class WindowArea : uint8_t { Client, Whole };
Region VisibleRegion(const Window* w, WindowArea area);
// The same for the client area, kept with the window until the tree changes.
const Region& ClientVisibleRegion(const Window* w);

// Calls a window procedure, keeping the window's memory alive meanwhile.
LRESULT CallProcedure(Window* w, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendTo(Window* w, UINT message, WPARAM wParam, LPARAM lParam);

// Unlinks and frees a destroyed window whose calls have all returned.
void ReleaseIfUnused(Window* w);

} // namespace win16

namespace win16 {
// Copies a window text into a program's buffer of `size` bytes (with the
// terminating zero); the number of characters copied.
int CopyWindowText(const std::string& text, LPSTR buffer, int size);
} // namespace win16
