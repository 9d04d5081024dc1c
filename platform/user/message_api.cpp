// The message calls: posting, sending, retrieving and dispatching.
//
// Retrieval follows Windows' order: posted messages (input included) first,
// then WM_QUIT once PostQuitMessage was called, then WM_PAINT for a window
// with something to paint; only then is the queue empty and the host idle.
#include "desktop.h"
#include "idle.h"
#include "kernel/clock.h"
#include "kernel/working_set.h"
#include "message_queue.h"
#include "paint.h"
#include "user_state.h"
#include "window.h"

namespace win16 {

namespace {

MSG MakeMessage(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    const UserState& user = TheUser();
    MSG m{w, message, wParam, lParam, ClockMs(), POINT{SHORT(user.cursorX), SHORT(user.cursorY)}};
    return m;
}

bool TakeMessage(const MessageFilter& filter, bool remove, MSG* out) {
    if (TheQueue().Take(filter, remove, out))
        return true;
    UserState& user = TheUser();
    if (user.quitPosted && filter.TakesMessage(WM_QUIT)) {
        *out = MakeMessage(nullptr, WM_QUIT, WPARAM(user.quitCode), 0);
        if (remove)
            user.quitPosted = false;
        return true;
    }
    PaintDesktop();
    if (filter.TakesMessage(WM_PAINT)) {
        Window* w = FindWindowToPaint(filter.window ? WindowFromHandle(filter.window) : nullptr);
        if (w) {
            *out = MakeMessage(w->handle, WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

char CharacterOf(WPARAM key, const uint8_t* keys) {
    bool shift = keys[VK_SHIFT] & 0x80;
    bool control = keys[VK_CONTROL] & 0x80;
    bool caps = keys[VK_CAPITAL] & 0x01;
    if (key >= 'A' && key <= 'Z') {
        if (control)
            return char(key - 'A' + 1);
        return char((shift != caps) ? key : key - 'A' + 'a');
    }
    // The characters of a German keyboard, in code page 1252.
    if (key >= '0' && key <= '9')
        return shift ? "=!\"\xA7$%&/()"[key - '0'] : char(key);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return char('0' + (key - VK_NUMPAD0));
    static const struct {
        WPARAM key;
        char plain, shifted;
    } oem[] = {
        {VK_OEM_7, '\xE4', '\xC4'}, {VK_OEM_3, '\xF6', '\xD6'}, {VK_OEM_1, '\xFC', '\xDC'},
        {VK_OEM_4, '\xDF', '?'},    {VK_OEM_PLUS, '+', '*'},    {VK_OEM_COMMA, ',', ';'},
        {VK_OEM_PERIOD, '.', ':'},  {VK_OEM_MINUS, '-', '_'},   {VK_OEM_2, '#', '\''},
        {VK_OEM_102, '<', '>'},     {VK_OEM_5, '^', '\xB0'},
    };
    for (const auto& o : oem)
        if (key == o.key)
            return shift ? o.shifted : o.plain;
    switch (key) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return 27;
    case VK_TAB:
        return '\t';
    case VK_BACK:
        return 8;
    default:
        return 0;
    }
}

} // namespace

} // namespace win16

using namespace win16;

BOOL WINAPI PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !WindowFromHandle(window))
        return FALSE;
    return TheQueue().Post(MakeMessage(window, message, wParam, lParam));
}

void WINAPI PostQuitMessage(int exitCode) {
    TheUser().quitPosted = true;
    TheUser().quitCode = exitCode;
}

LRESULT WINAPI SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendTo(WindowFromHandle(window), message, wParam, lParam);
}

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return proc ? proc(window, message, wParam, lParam) : 0;
    return CallProcedure(w, proc, message, wParam, lParam);
}

BOOL WINAPI PeekMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    TrimStartupPages(TrimPoint::FirstMessage);
    if (!msg)
        return FALSE;
    MessageFilter filter{window, filterMin, filterMax};
    bool main = OnMainStack();
    // The host's input and script events join the queue at idle points only.
    if (TakeMessage(filter, remove & PM_REMOVE, msg) ||
        (main && IdleCollectInput() && TakeMessage(filter, remove & PM_REMOVE, msg))) {
        TheUser().lastMessage = *msg;
        if (main)
            IdleNotePoll(false);
        return TRUE;
    }
    if (!main) {
        ClockIdleStep();
        return FALSE;
    }
    IdleNotePoll(true);
    IdleAfterEmptyPeek();
    return FALSE;
}

BOOL WINAPI GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    TrimStartupPages(TrimPoint::FirstMessage);
    if (!msg)
        return FALSE;
    MessageFilter filter{window, filterMin, filterMax};
    for (;;) {
        bool main = OnMainStack();
        if (TakeMessage(filter, true, msg) ||
            (main && IdleCollectInput() && TakeMessage(filter, true, msg))) {
            TheUser().lastMessage = *msg;
            if (main)
                IdleNotePoll(false);
            return msg->message != WM_QUIT;
        }
        if (main)
            IdleBlock();
        else
            ClockIdleStep();
    }
}

BOOL WINAPI WaitMessage(void) {
    MSG msg;
    while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        if (OnMainStack())
            IdleBlock();
    return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    char c = CharacterOf(msg->wParam, TheUser().keys);
    if (!c)
        return FALSE;
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    return TheQueue().PostFront(
        MakeMessage(msg->hwnd, charMessage, WPARAM(uint8_t(c)), msg->lParam));
}

LRESULT WINAPI DispatchMessage(const MSG* msg) {
    if (!msg)
        return 0;
    Window* w = WindowFromHandle(msg->hwnd);
    if (!w)
        return 0;
    return SendTo(w, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI InSendMessage(void) {
    return FALSE;
}

DWORD WINAPI GetMessagePos(void) {
    const MSG& m = TheUser().lastMessage;
    return DWORD(MAKELONG(m.pt.x, m.pt.y));
}

LONG WINAPI GetMessageTime(void) {
    return LONG(TheUser().lastMessage.time);
}

BOOL WINAPI GetInputState(void) {
    MessageFilter input{nullptr, WM_KEYFIRST, WM_MOUSELAST};
    MSG m;
    return TheQueue().Take(input, false, &m) &&
           (m.message <= WM_KEYLAST || m.message >= WM_MOUSEFIRST);
}

DWORD WINAPI GetQueueStatus(UINT) {
    return TheQueue().Empty() ? 0 : 0x00FF;
}
