// GDI's word that a realization changed the system palette: every top-level
// window hears of it, so that each can realize its own palette again.
#include "user_startup.h"
#include "window.h"

namespace win16 {

void UserSystemPaletteChanged(HWND realizer) {
    Window* desktop = Desktop();
    if (!desktop)
        return;
    std::vector<HWND> windows;
    for (Window* w : desktop->children)
        windows.push_back(w->handle);
    for (HWND h : windows)
        if (Window* w = WindowFromHandle(h))
            SendTo(w, WM_PALETTECHANGED, WPARAM(realizer), 0);
}

} // namespace win16
