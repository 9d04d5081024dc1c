// DestroyWindow: WM_DESTROY to the window and then to its children, handles
// freed, the area it covered repainted, activation passed on.
#include "kernel/handles.h"
#include "paint.h"
#include "user_state.h"
#include "window_ops.h"

#include <algorithm>

namespace win16 {

namespace {

std::vector<HWND> HandlesOf(const std::vector<Window*>& windows) {
    std::vector<HWND> handles;
    for (Window* w : windows)
        if (!w->dead)
            handles.push_back(w->handle);
    return handles;
}

// WM_DESTROY goes to a window before its children. A child that the parent's
// handler destroyed itself is gone by then and is not told twice.
void SendDestroy(Window* w) {
    w->destroying = true;
    HWND handle = w->handle;
    SendTo(w, WM_DESTROY, 0, 0);
    if (!WindowFromHandle(handle))
        return;
    for (HWND child : HandlesOf(w->children)) {
        Window* c = WindowFromHandle(child);
        if (c && !c->destroying)
            SendDestroy(c);
    }
}

void Unlink(Window* w) {
    std::vector<Window*> kids = w->children;
    for (Window* c : kids)
        if (!c->dead)
            Unlink(c);
    if (!w->dead)
        SendTo(w, WM_NCDESTROY, 0, 0);
    UserState& user = TheUser();
    if (user.focus == w)
        user.focus = nullptr;
    if (user.active == w)
        user.active = nullptr;
    if (user.capture == w)
        user.capture = nullptr;
    ForgetWindowDCs(w);
    if (w->parent) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    }
    w->children.clear();
    w->parent = nullptr;
    w->owner = nullptr;
    --w->cls->windows;
    HandleDelete(uintptr_t(w->handle));
    w->dead = true;
    GeometryChanged();
    ReleaseIfUnused(w);
}

} // namespace

bool DestroyWindowTree(Window* w) {
    if (!w || IsDesktop(w) || w->destroying)
        return false;
    HWND handle = w->handle;
    w->destroying = true;
    // Owned pop-ups go first, as their owner's life bounds theirs.
    for (HWND other : HandlesOf(Desktop()->children)) {
        Window* o = WindowFromHandle(other);
        if (o && o->owner == w)
            DestroyWindowTree(o);
    }
    if (!WindowFromHandle(handle))
        return true;
    if ((w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent)
        SendTo(w->parent, WM_PARENTNOTIFY, WM_DESTROY, LPARAM(handle));
    if (!WindowFromHandle(handle))
        return true;

    Region covered = VisibleRegion(w, WindowArea::Whole);
    w->style &= ~WS_VISIBLE;
    GeometryChanged();
    UserState& user = TheUser();
    bool wasActive = user.active && IsDescendant(w, user.active);
    Window* top = TopLevelOf(w);
    if (user.focus && IsDescendant(w, user.focus))
        user.focus = nullptr;
    if (wasActive)
        user.active = nullptr;

    SendDestroy(w);
    if (Window* still = WindowFromHandle(handle))
        Unlink(still);
    ExposeScreen(covered);
    RefreshOpenDCs();
    if (wasActive)
        ActivateNextWindow(top);
    return true;
}

} // namespace win16
