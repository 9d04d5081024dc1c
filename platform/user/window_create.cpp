// CreateWindow: finds the class, links the new window into the tree, sends
// the creation messages and shows the window when its style asks for it.
#include "gdi/surface.h"
#include "kernel/handles.h"
#include "user_state.h"
#include "window_ops.h"

namespace win16 {

namespace {

// Where an overlapped window goes when the program leaves it to Windows.
void DefaultPlacement(DWORD style, int* x, int* y, int* width, int* height) {
    bool overlapped = !(style & (WS_POPUP | WS_CHILD));
    const Screen& screen = TheScreen();
    if (*x == CW_USEDEFAULT) {
        *x = overlapped ? 16 : 0;
        *y = overlapped ? 16 : 0;
    }
    if (*width == CW_USEDEFAULT) {
        *width = overlapped ? screen.width * 3 / 4 : 0;
        *height = overlapped ? screen.height * 3 / 4 : 0;
    }
}

} // namespace

HWND CreateWindowIn(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
    WindowClass* cls = ClassFind(className, instance);
    if (!cls || !Desktop())
        return nullptr;
    Window* parentWindow = Desktop();
    Window* owner = nullptr;
    if (style & WS_CHILD) {
        parentWindow = WindowFromHandle(parent);
        if (!parentWindow)
            return nullptr;
    } else if (parent) {
        Window* o = WindowFromHandle(parent);
        if (!o)
            return nullptr;
        owner = TopLevelOf(o);
    }
    DefaultPlacement(style, &x, &y, &width, &height);

    Window* w = new (std::nothrow) Window;
    if (!w)
        return nullptr;
    w->handle = HandleAs<HWND>(HandleNew(HandleKind::Window, w));
    if (!w->handle) {
        delete w;
        return nullptr;
    }
    w->cls = cls;
    ++cls->windows;
    w->parent = parentWindow;
    w->owner = owner;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->rect = Rect{x, y, x + (width > 0 ? width : 0), y + (height > 0 ? height : 0)};
    w->proc = cls->proc;
    w->instance = instance;
    w->id = (style & WS_CHILD) ? UINT_PTR(menu) : 0;
    if (title && !IS_INTRESOURCE(title))
        w->text = title;
    w->extra.assign(size_t(cls->windowExtra), 0);
    parentWindow->children.insert(parentWindow->children.begin(), w);
    GeometryChanged();

    HWND handle = w->handle;
    CREATESTRUCT cs{param,    instance, menu,        parent, SHORT(height), SHORT(width),
                    SHORT(y), SHORT(x), LONG(style), title,  className,     exStyle};
    if (!SendTo(w, WM_NCCREATE, 0, LPARAM(&cs)) || !WindowFromHandle(handle)) {
        if (Window* still = WindowFromHandle(handle))
            DestroyWindowTree(still);
        return nullptr;
    }
    if (SendTo(w, WM_CREATE, 0, LPARAM(&cs)) == -1 || !WindowFromHandle(handle)) {
        if (Window* still = WindowFromHandle(handle))
            DestroyWindowTree(still);
        return nullptr;
    }
    if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendTo(parentWindow, WM_PARENTNOTIFY, WM_CREATE, LPARAM(handle));
    if ((style & WS_VISIBLE) && WindowFromHandle(handle))
        ShowWindowAs(w, SW_SHOW);
    return WindowFromHandle(handle) ? handle : nullptr;
}

} // namespace win16
