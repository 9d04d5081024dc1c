// GetWindowLong and its relatives: the window's own fields at negative
// offsets, the class's extra bytes at offsets from 0, each access checked
// against cbWndExtra.
#include "user_state.h"
#include "window.h"

#include <cstdio>
#include <cstring>

using namespace win16;

namespace {

enum class Access : uint8_t { Read, Write };

// Reads or writes `size` bytes of extra memory; false when they do not fit.
bool ExtraBytes(Window* w, int offset, size_t size, void* value, Access access) {
    if (offset < 0 || size_t(offset) + size > w->extra.size())
        return false;
    if (access == Access::Read)
        std::memcpy(value, w->extra.data() + offset, size);
    else
        std::memcpy(w->extra.data() + offset, value, size);
    return true;
}

template <class T> T ReadExtra(Window* w, int index) {
    T value{};
    return ExtraBytes(w, index, sizeof value, &value, Access::Read) ? value : T{};
}

// Stores `value` and gives the one it replaced; 0 and no change when it does not fit.
template <class T> T SwapExtra(Window* w, int index, T value) {
    T old{};
    if (!ExtraBytes(w, index, sizeof old, &old, Access::Read))
        return T{};
    ExtraBytes(w, index, sizeof value, &value, Access::Write);
    return old;
}

LONG_PTR ReadField(Window* w, int index, bool* ok) {
    *ok = true;
    switch (index) {
    case GWL_WNDPROC:
        return LONG_PTR(w->proc);
    case GWL_STYLE:
        return LONG_PTR(LONG(w->style));
    case GWL_EXSTYLE:
        return LONG_PTR(LONG(w->exStyle));
    case GWL_ID:
        return LONG_PTR(w->id);
    case GWL_HINSTANCE:
        return LONG_PTR(w->instance);
    case GWL_HWNDPARENT: {
        Window* p = (w->style & WS_CHILD) ? w->parent : w->owner;
        return p && !IsDesktop(p) ? LONG_PTR(p->handle) : 0;
    }
    case GWL_USERDATA:
        return w->userData;
    default:
        *ok = false;
        return 0;
    }
}

LONG_PTR WriteField(Window* w, int index, LONG_PTR value, bool* ok) {
    bool readable;
    LONG_PTR old = ReadField(w, index, &readable);
    *ok = true;
    switch (index) {
    case GWL_WNDPROC:
        if (!value) {
            *ok = false;
            return 0;
        }
        w->proc = WNDPROC(value);
        return old;
    case GWL_STYLE:
        w->style = DWORD(value);
        GeometryChanged();
        return old;
    case GWL_EXSTYLE:
        w->exStyle = DWORD(value);
        GeometryChanged();
        return old;
    case GWL_ID:
        w->id = UINT_PTR(value);
        return old;
    case GWL_HINSTANCE:
        w->instance = HINSTANCE(value);
        return old;
    case GWL_USERDATA:
        w->userData = value;
        return old;
    default:
        *ok = false;
        return 0;
    }
}

// A procedure address does not fit the 32 bits of GetWindowLong on this host.
bool FitsLong(int index, LONG_PTR value, const char* call) {
    if (index != GWL_WNDPROC || LONG_PTR(LONG(value)) == value)
        return true;
    static bool reported = false;
    if (!reported) {
        std::fprintf(stderr, "%s: GWL_WNDPROC needs the Ptr form on this host\n", call);
        reported = true;
    }
    return false;
}

} // namespace

LONG_PTR WINAPI GetWindowLongPtr(HWND window, int index) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return 0;
    bool ok;
    if (index < 0)
        return ReadField(w, index, &ok);
    return ReadExtra<LONG_PTR>(w, index);
}

LONG_PTR WINAPI SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return 0;
    bool ok;
    if (index < 0)
        return WriteField(w, index, value, &ok);
    return SwapExtra<LONG_PTR>(w, index, value);
}

LONG WINAPI GetWindowLong(HWND window, int index) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return 0;
    if (index < 0) {
        bool ok;
        LONG_PTR v = ReadField(w, index, &ok);
        return FitsLong(index, v, "GetWindowLong") ? LONG(v) : 0;
    }
    return ReadExtra<LONG>(w, index);
}

LONG WINAPI SetWindowLong(HWND window, int index, LONG value) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return 0;
    if (index < 0) {
        bool ok;
        LONG_PTR readable = ReadField(w, index, &ok);
        if (!FitsLong(index, readable, "SetWindowLong"))
            return 0;
        return LONG(WriteField(w, index, LONG_PTR(value), &ok));
    }
    return SwapExtra<LONG>(w, index, value);
}

WORD WINAPI GetWindowWord(HWND window, int index) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return 0;
    if (index < 0) {
        bool ok;
        return WORD(ReadField(w, index, &ok));
    }
    return ReadExtra<WORD>(w, index);
}

WORD WINAPI SetWindowWord(HWND window, int index, WORD value) {
    Window* w = WindowFromHandle(window);
    if (!w || index < 0)
        return 0;
    return SwapExtra<WORD>(w, index, value);
}

LONG WINAPI GetClassLong(HWND window, int index) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return 0;
    const WindowClass& c = *w->cls;
    switch (index) {
    case GCW_STYLE:
        return LONG(c.style);
    case GCW_CBWNDEXTRA:
        return c.windowExtra;
    case GCW_CBCLSEXTRA:
        return c.classExtra;
    default:
        break;
    }
    LONG value = 0;
    if (index >= 0 && size_t(index) + sizeof value <= c.classBytes.size())
        std::memcpy(&value, c.classBytes.data() + index, sizeof value);
    return value;
}

WORD WINAPI GetClassWord(HWND window, int index) {
    return WORD(GetClassLong(window, index));
}
