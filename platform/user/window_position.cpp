// Placing and showing windows: SetWindowPos, MoveWindow and ShowWindow all
// end here. Nothing is copied on screen: what changed is invalidated and
// repainted by the windows concerned.
#include "paint.h"
#include "user_state.h"
#include "window_ops.h"

#include <algorithm>

namespace win16 {

namespace {

bool Reorder(Window* w, HWND insertAfter) {
    auto& siblings = w->parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), w);
    size_t old = size_t(it - siblings.begin());
    siblings.erase(it);
    size_t at = 0;
    if (insertAfter == HWND_BOTTOM) {
        at = siblings.size();
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST &&
               insertAfter != HWND_NOTOPMOST) {
        Window* after = WindowFromHandle(insertAfter);
        auto a = std::find(siblings.begin(), siblings.end(), after);
        at = a == siblings.end() ? old : size_t(a - siblings.begin()) + 1;
    }
    siblings.insert(siblings.begin() + long(at), w);
    return at != old;
}

} // namespace

bool PlaceWindow(Window* w, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    if (!w || IsDesktop(w))
        return false;
    HWND handle = w->handle;
    Region before = VisibleRegion(w, WindowArea::Whole);
    Rect old = w->rect;
    Rect r = old;
    if (!(flags & SWP_NOMOVE))
        r = Rect{x, y, x + old.Width(), y + old.Height()};
    if (!(flags & SWP_NOSIZE))
        r = Rect{r.left, r.top, r.left + std::max(width, 0), r.top + std::max(height, 0)};
    bool moved = r.left != old.left || r.top != old.top;
    bool sized = r.Width() != old.Width() || r.Height() != old.Height();
    w->rect = r;
    if (!(flags & SWP_NOZORDER))
        Reorder(w, insertAfter);
    if (flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;
    GeometryChanged();
    if (!IsShown(w))
        ClearUpdate(w);

    if (!(flags & SWP_NOREDRAW)) {
        Region after = VisibleRegion(w, WindowArea::Whole);
        Region uncovered = before;
        uncovered.Subtract(after);
        if (moved || sized || (flags & SWP_FRAMECHANGED)) {
            // The contents moved with the window: all of it is drawn again.
            ExposeScreen(after);
        } else {
            Region gained = after;
            gained.Subtract(before);
            ExposeScreen(gained);
        }
        ExposeScreen(uncovered);
    }
    RefreshOpenDCs();

    bool first = !w->sizeSent && (sized || moved || IsShown(w));
    if (moved || first) {
        Rect c = ClientRectOnScreen(w);
        Rect pc = w->parent ? ClientRectOnScreen(w->parent) : Rect{};
        SendTo(w, WM_MOVE, 0, MAKELPARAM(c.left - pc.left, c.top - pc.top));
    }
    if (!WindowFromHandle(handle))
        return true;
    if (sized || first) {
        w->sizeSent = true;
        Rect c = ClientRectLocal(w);
        SendTo(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    }
    return true;
}

bool ShowWindowAs(Window* w, int command) {
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    HWND handle = w->handle;
    if (command == SW_HIDE) {
        if (!wasVisible)
            return false;
        SendTo(w, WM_SHOWWINDOW, FALSE, 0);
        if (!WindowFromHandle(handle))
            return true;
        UserState& user = TheUser();
        bool wasActive = user.active == w;
        if (user.focus && IsDescendant(w, user.focus))
            FocusWindow(nullptr);
        PlaceWindow(w, nullptr, 0, 0, 0, 0,
                    SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (wasActive && WindowFromHandle(handle)) {
            // The next window in line takes over (w hears WA_INACTIVE); with none, nothing is
            // active.
            ActivateNextWindow(w);
            if (user.active == w)
                user.active = nullptr;
        }
        return true;
    }
    if (!wasVisible) {
        SendTo(w, WM_SHOWWINDOW, TRUE, 0);
        if (!WindowFromHandle(handle))
            return false;
        PlaceWindow(w, nullptr, 0, 0, 0, 0,
                    SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (!w->sizeSent) {
        PlaceWindow(w, nullptr, 0, 0, 0, 0,
                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
    if (activate && WindowFromHandle(handle) && !(w->style & WS_CHILD) && IsShown(w))
        ActivateWindow(w);
    return wasVisible;
}

void ActivateWindow(Window* w) {
    UserState& user = TheUser();
    if (w == user.active)
        return;
    Window* old = user.active;
    HWND oldHandle = old ? old->handle : nullptr;
    HWND handle = w ? w->handle : nullptr;
    user.active = w;
    if (old) {
        SendTo(old, WM_NCACTIVATE, FALSE, 0);
        if (WindowFromHandle(oldHandle))
            SendTo(old, WM_ACTIVATE, WA_INACTIVE, LPARAM(handle));
    }
    if (!WindowFromHandle(handle) || user.active != w)
        return;
    PlaceWindow(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!WindowFromHandle(handle))
        return;
    SendTo(w, WM_NCACTIVATE, TRUE, 0);
    SendTo(w, WM_ACTIVATE, WA_ACTIVE, LPARAM(WindowFromHandle(oldHandle) ? oldHandle : nullptr));
    if (WindowFromHandle(handle))
        SendTo(w, WM_QUERYNEWPALETTE, 0, 0);
}

Window* FocusWindow(Window* w) {
    UserState& user = TheUser();
    HWND handle = w ? w->handle : nullptr;
    if (w) {
        Window* top = TopLevelOf(w);
        if (top && top != user.active)
            ActivateWindow(top);
        if (!WindowFromHandle(handle))
            return nullptr;
    }
    Window* old = user.focus;
    if (old == w)
        return old;
    HWND oldHandle = old ? old->handle : nullptr;
    user.focus = w;
    if (old)
        SendTo(old, WM_KILLFOCUS, WPARAM(handle), 0);
    if (WindowFromHandle(handle) && user.focus == w)
        SendTo(w, WM_SETFOCUS, WPARAM(WindowFromHandle(oldHandle) ? oldHandle : nullptr), 0);
    return WindowFromHandle(oldHandle);
}

void ActivateNextWindow(const Window* leaving) {
    if (!Desktop())
        return;
    for (Window* w : Desktop()->children)
        if (w != leaving && !w->dead && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) {
            ActivateWindow(w);
            return;
        }
}

} // namespace win16
