// The window calls of the API: thin checks of the handles, then the window
// manager does the work.
#include "message_queue.h"
#include "paint.h"
#include "user_state.h"
#include "window_ops.h"

#include <algorithm>
#include <strings.h>

using namespace win16;

ATOM WINAPI RegisterClass(const WNDCLASS* wndClass) {
    return wndClass ? ClassRegister(*wndClass, ClassScope::Program) : 0;
}

BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance) {
    return ClassUnregister(className, instance);
}

BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wndClass) {
    WindowClass* c = ClassFind(className, instance);
    if (!c || !wndClass)
        return FALSE;
    *wndClass = WNDCLASS{c->style, c->proc,   c->classExtra, c->windowExtra, c->instance,
                         c->icon,  c->cursor, c->background, c->menuName,    className};
    return TRUE;
}

int WINAPI GetClassName(HWND window, LPSTR className, int maxCount) {
    Window* w = WindowFromHandle(window);
    return w ? CopyWindowText(w->cls->name, className, maxCount) : 0;
}

HWND WINAPI CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowIn(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}

HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                           int y, int width, int height, HWND parent, HMENU menu,
                           HINSTANCE instance, LPVOID param) {
    return CreateWindowIn(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}

BOOL WINAPI DestroyWindow(HWND window) {
    return DestroyWindowTree(WindowFromHandle(window));
}

BOOL WINAPI IsWindow(HWND window) {
    return WindowFromHandle(window) != nullptr;
}

BOOL WINAPI IsWindowVisible(HWND window) {
    Window* w = WindowFromHandle(window);
    return w && IsShown(w);
}

BOOL WINAPI IsWindowEnabled(HWND window) {
    Window* w = WindowFromHandle(window);
    return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsChild(HWND parent, HWND window) {
    Window* p = WindowFromHandle(parent);
    Window* w = WindowFromHandle(window);
    if (!p || !w || p == w)
        return FALSE;
    for (Window* x = w; x && (x->style & WS_CHILD); x = x->parent)
        if (x->parent == p)
            return TRUE;
    return FALSE;
}

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return FALSE;
    bool wasDisabled = w->style & WS_DISABLED;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (wasDisabled != !enable) {
        if (!enable && TheUser().focus && IsDescendant(w, TheUser().focus))
            FocusWindow(nullptr);
        SendTo(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

BOOL WINAPI ShowWindow(HWND window, int command) {
    Window* w = WindowFromHandle(window);
    if (!w || IsDesktop(w))
        return FALSE;
    return ShowWindowAs(w, command);
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
    return PlaceWindow(WindowFromHandle(window), nullptr, x, y, width, height, flags);
}

BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                         UINT flags) {
    Window* w = WindowFromHandle(window);
    if (!w || IsDesktop(w))
        return FALSE;
    HWND handle = w->handle;
    UINT place = flags & ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW);
    if (!PlaceWindow(w, insertAfter, x, y, width, height, place))
        return FALSE;
    if (!WindowFromHandle(handle))
        return TRUE;
    if (flags & SWP_HIDEWINDOW)
        ShowWindowAs(w, SW_HIDE);
    else if (flags & SWP_SHOWWINDOW)
        ShowWindowAs(w, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (!(flags & SWP_NOACTIVATE) && !(w->style & WS_CHILD) && IsShown(w))
        ActivateWindow(w);
    return TRUE;
}

BOOL WINAPI BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void WINAPI GetWindowRect(HWND window, LPRECT rect) {
    Window* w = WindowFromHandle(window);
    if (w && rect)
        *rect = ToRECT(WindowRectOnScreen(w));
}

void WINAPI GetClientRect(HWND window, LPRECT rect) {
    Window* w = WindowFromHandle(window);
    if (w && rect)
        *rect = ToRECT(ClientRectLocal(w));
}

void WINAPI ClientToScreen(HWND window, LPPOINT point) {
    Window* w = WindowFromHandle(window);
    if (!w || !point)
        return;
    Rect c = ClientRectOnScreen(w);
    point->x = SHORT(point->x + c.left);
    point->y = SHORT(point->y + c.top);
}

void WINAPI ScreenToClient(HWND window, LPPOINT point) {
    Window* w = WindowFromHandle(window);
    if (!w || !point)
        return;
    Rect c = ClientRectOnScreen(w);
    point->x = SHORT(point->x - c.left);
    point->y = SHORT(point->y - c.top);
}

void WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    Window* f = from ? WindowFromHandle(from) : Desktop();
    Window* t = to ? WindowFromHandle(to) : Desktop();
    if (!f || !t || !points)
        return;
    Rect a = ClientRectOnScreen(f), b = ClientRectOnScreen(t);
    for (UINT i = 0; i < count; ++i) {
        points[i].x = SHORT(points[i].x + a.left - b.left);
        points[i].y = SHORT(points[i].y + a.top - b.top);
    }
}

void WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return;
    Rect in = FrameInsets(style, exStyle);
    rect->left = SHORT(rect->left - in.left);
    rect->top = SHORT(rect->top - in.top - (menu ? GetSystemMetrics(SM_CYMENU) : 0));
    rect->right = SHORT(rect->right + in.right);
    rect->bottom = SHORT(rect->bottom + in.bottom);
}

void WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    AdjustWindowRectEx(rect, style, menu, 0);
}

HWND WINAPI GetParent(HWND window) {
    Window* w = WindowFromHandle(window);
    if (!w || IsDesktop(w))
        return nullptr;
    if (w->style & WS_CHILD)
        return IsDesktop(w->parent) ? nullptr : w->parent->handle;
    return w->owner ? w->owner->handle : nullptr;
}

HWND WINAPI SetParent(HWND window, HWND parent) {
    Window* w = WindowFromHandle(window);
    Window* p = parent ? WindowFromHandle(parent) : Desktop();
    if (!w || !p || IsDesktop(w) || IsDescendant(w, p))
        return nullptr;
    Window* old = w->parent;
    HWND oldHandle = old ? old->handle : nullptr;
    Region covered = VisibleRegion(w, WindowArea::Whole);
    auto& siblings = old->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    p->children.insert(p->children.begin(), w);
    w->parent = p;
    GeometryChanged();
    ExposeScreen(covered);
    ExposeScreen(VisibleRegion(w, WindowArea::Whole));
    RefreshOpenDCs();
    return oldHandle;
}

HWND WINAPI GetWindow(HWND window, UINT relation) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return nullptr;
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->handle;
    if (relation == GW_OWNER)
        return w->owner ? w->owner->handle : nullptr;
    if (!w->parent)
        return nullptr;
    const auto& s = w->parent->children;
    auto it = std::find(s.begin(), s.end(), w);
    switch (relation) {
    case GW_HWNDFIRST:
        return s.front()->handle;
    case GW_HWNDLAST:
        return s.back()->handle;
    case GW_HWNDNEXT:
        return it + 1 == s.end() ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV:
        return it == s.begin() ? nullptr : (*(it - 1))->handle;
    default:
        return nullptr;
    }
}

HWND WINAPI GetTopWindow(HWND window) {
    return GetWindow(window ? window : GetDesktopWindow(), GW_CHILD);
}

HWND WINAPI GetNextWindow(HWND window, UINT relation) {
    return GetWindow(window, relation);
}

HWND WINAPI GetDesktopWindow(void) {
    return Desktop() ? Desktop()->handle : nullptr;
}

HWND WINAPI FindWindow(LPCSTR className, LPCSTR windowName) {
    if (!Desktop())
        return nullptr;
    for (Window* w : Desktop()->children) {
        if (className && !IS_INTRESOURCE(className) && strcasecmp(w->cls->name.c_str(), className))
            continue;
        if (className && IS_INTRESOURCE(className) && w->cls->atom != ATOM(uintptr_t(className)))
            continue;
        if (windowName && w->text != windowName)
            continue;
        return w->handle;
    }
    return nullptr;
}

HWND WINAPI GetActiveWindow(void) {
    Window* w = TheUser().active;
    return w ? w->handle : nullptr;
}

HWND WINAPI SetActiveWindow(HWND window) {
    HWND old = GetActiveWindow();
    Window* w = WindowFromHandle(window);
    if (w && !(w->style & WS_CHILD) && !IsDesktop(w))
        ActivateWindow(w);
    return old;
}

HWND WINAPI GetFocus(void) {
    Window* w = TheUser().focus;
    return w ? w->handle : nullptr;
}

HWND WINAPI SetFocus(HWND window) {
    Window* w = nullptr;
    if (window) {
        w = WindowFromHandle(window);
        if (!w || IsDesktop(w) || (w->style & WS_DISABLED))
            return nullptr;
    }
    Window* old = FocusWindow(w);
    return old ? old->handle : nullptr;
}

HWND WINAPI GetCapture(void) {
    Window* w = TheUser().capture;
    return w ? w->handle : nullptr;
}

HWND WINAPI SetCapture(HWND window) {
    HWND old = GetCapture();
    TheUser().capture = WindowFromHandle(window);
    return old;
}

void WINAPI ReleaseCapture(void) {
    TheUser().capture = nullptr;
}

int WINAPI GetDlgCtrlID(HWND window) {
    Window* w = WindowFromHandle(window);
    return w ? int(w->id) : 0;
}

void WINAPI SetWindowText(HWND window, LPCSTR text) {
    SendMessage(window, WM_SETTEXT, 0, LPARAM(text ? text : ""));
}

int WINAPI GetWindowText(HWND window, LPSTR text, int maxCount) {
    if (!text || maxCount <= 0)
        return 0;
    text[0] = 0;
    return int(SendMessage(window, WM_GETTEXT, WPARAM(maxCount), LPARAM(text)));
}

int WINAPI GetWindowTextLength(HWND window) {
    return int(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

HINSTANCE WINAPI GetWindowInstance(HWND window) {
    Window* w = WindowFromHandle(window);
    return w ? w->instance : nullptr;
}
