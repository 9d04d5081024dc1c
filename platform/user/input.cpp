// Input to messages, and the cursor calls of the API.
#include "input.h"

#include "gdi/surface.h"
#include "kernel/clock.h"
#include "kernel/not_built.h"
#include "message_queue.h"
#include "user_state.h"
#include "window_ops.h"

#include <algorithm>
#include <cstdlib>

namespace win16 {

namespace {

struct LastClick {
    HWND window = nullptr;
    UINT message = 0;
    uint32_t time = 0;
    int x = 0, y = 0;
};
LastClick lastClick;

bool KeyDown(int vk) {
    return TheUser().keys[vk & 0xFF] & 0x80;
}

WPARAM MouseKeyState() {
    WPARAM state = 0;
    if (KeyDown(VK_LBUTTON))
        state |= MK_LBUTTON;
    if (KeyDown(VK_RBUTTON))
        state |= MK_RBUTTON;
    if (KeyDown(VK_MBUTTON))
        state |= MK_MBUTTON;
    if (KeyDown(VK_SHIFT))
        state |= MK_SHIFT;
    if (KeyDown(VK_CONTROL))
        state |= MK_CONTROL;
    return state;
}

MSG InputMessage(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    const UserState& user = TheUser();
    return MSG{w->handle, message,   wParam,
               lParam,    ClockMs(), POINT{SHORT(user.cursorX), SHORT(user.cursorY)}};
}

// The mouse message for the pointer's place over w: client messages inside
// the client area, non-client ones (with screen coordinates) over the frame.
MSG MouseMessage(Window* w, UINT clientMessage, WPARAM keys) {
    const UserState& user = TheUser();
    Rect c = ClientRectOnScreen(w);
    if (c.Contains(user.cursorX, user.cursorY) || TheUser().capture == w)
        return InputMessage(w, clientMessage, keys,
                            MAKELPARAM(user.cursorX - c.left, user.cursorY - c.top));
    return InputMessage(w, clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE, HTBORDER,
                        MAKELPARAM(user.cursorX, user.cursorY));
}

Window* MouseTarget() {
    UserState& user = TheUser();
    if (user.capture && !user.capture->dead)
        return user.capture;
    return WindowAtPoint(user.cursorX, user.cursorY);
}

} // namespace

Window* WindowAtPoint(int x, int y) {
    if (!Desktop())
        return nullptr;
    Window* found = nullptr;
    const std::vector<Window*>* level = &Desktop()->children;
    for (;;) {
        Window* hit = nullptr;
        for (Window* w : *level)
            if (!w->dead && (w->style & WS_VISIBLE) && WindowRectOnScreen(w).Contains(x, y)) {
                hit = w;
                break;
            }
        if (!hit || (hit->style & WS_DISABLED))
            return found;
        found = hit;
        if (!ClientRectOnScreen(hit).Contains(x, y))
            return found;
        level = &hit->children;
    }
}

void InputReset() {
    UserState& user = TheUser();
    user.cursorX = TheScreen().width / 2;
    user.cursorY = TheScreen().height / 2;
    lastClick = LastClick{};
}

void InputKey(int vk, KeyAction action) {
    UserState& user = TheUser();
    vk &= 0xFF;
    bool wasDown = KeyDown(vk);
    if (action == KeyAction::Down) {
        user.keys[vk] = uint8_t((user.keys[vk] ^ (wasDown ? 0 : 1)) | 0x80);
    } else {
        user.keys[vk] &= 0x01;
    }
    bool alt = KeyDown(VK_MENU) || (vk == VK_MENU && action == KeyAction::Up);
    bool system = (alt && !KeyDown(VK_CONTROL)) || vk == VK_F10;
    UINT message = action == KeyAction::Down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                             : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lParam = 1;
    if (alt)
        lParam |= LPARAM(1) << 29;
    if (action == KeyAction::Up || wasDown)
        lParam |= LPARAM(1) << 30;
    if (action == KeyAction::Up)
        lParam |= LPARAM(1) << 31;
    Window* target = user.focus ? user.focus : user.active;
    if (target && !target->dead)
        TheQueue().Post(InputMessage(target, message, WPARAM(vk), lParam));
}

void InputMouseTo(int x, int y) {
    UserState& user = TheUser();
    const Screen& s = TheScreen();
    x = std::clamp(x, 0, std::max(s.width - 1, 0));
    y = std::clamp(y, 0, std::max(s.height - 1, 0));
    if (x == user.cursorX && y == user.cursorY)
        return;
    user.cursorX = x;
    user.cursorY = y;
    if (Window* w = MouseTarget())
        TheQueue().PostMouseMove(MouseMessage(w, WM_MOUSEMOVE, MouseKeyState()));
}

void InputButton(MouseButton button, KeyAction action) {
    static const int keys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    static const UINT downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    int index = int(button);
    UserState& user = TheUser();
    if (action == KeyAction::Down)
        user.keys[keys[index]] |= 0x80;
    else
        user.keys[keys[index]] &= 0x01;
    Window* w = MouseTarget();
    if (!w)
        return;
    UINT message = downs[index] + (action == KeyAction::Up ? 1 : 0);
    if (action == KeyAction::Down) {
        uint32_t now = ClockMs();
        bool doubled =
            (w->cls->style & CS_DBLCLKS) && lastClick.window == w->handle &&
            lastClick.message == message && now - lastClick.time <= GetDoubleClickTime() &&
            std::abs(user.cursorX - lastClick.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
            std::abs(user.cursorY - lastClick.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (doubled) {
            lastClick = LastClick{};
            message += 2;
        } else {
            lastClick = LastClick{w->handle, message, now, user.cursorX, user.cursorY};
        }
        // A click on an inactive top-level window activates it.
        Window* top = TopLevelOf(w);
        if (top && top != user.active && !(top->style & WS_DISABLED))
            ActivateWindow(top);
    }
    TheQueue().Post(MouseMessage(w, message, MouseKeyState()));
}

void InputCloseRequest() {
    Window* w = TheUser().active;
    if (!w && Desktop() && !Desktop()->children.empty())
        w = Desktop()->children.front();
    if (w && !w->dead)
        TheQueue().Post(InputMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0));
}

} // namespace win16

using namespace win16;

int WINAPI ShowCursor(BOOL show) {
    UserState& user = TheUser();
    user.cursorCount += show ? 1 : -1;
    return user.cursorCount;
}

void WINAPI GetCursorPos(LPPOINT point) {
    if (point)
        *point = POINT{SHORT(TheUser().cursorX), SHORT(TheUser().cursorY)};
}

void WINAPI SetCursorPos(int x, int y) {
    const Screen& s = TheScreen();
    TheUser().cursorX = std::clamp(x, 0, std::max(s.width - 1, 0));
    TheUser().cursorY = std::clamp(y, 0, std::max(s.height - 1, 0));
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    UserState& user = TheUser();
    HCURSOR old = user.cursor;
    user.cursor = cursor;
    user.noCursor = cursor == nullptr;
    if (cursor && cursor != LoadCursor(nullptr, IDC_ARROW))
        ReportMissing("SetCursor: cursor shapes other than the arrow");
    return old;
}

HCURSOR WINAPI GetCursor(void) {
    return TheUser().cursor;
}

void WINAPI ClipCursor(LPCRECT) {
}

SHORT WINAPI GetKeyState(int virtualKey) {
    uint8_t k = TheUser().keys[virtualKey & 0xFF];
    return SHORT(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    return SHORT((TheUser().keys[virtualKey & 0xFF] & 0x80) ? 0x8000 : 0);
}
