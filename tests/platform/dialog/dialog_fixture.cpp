#include "dialog_fixture.h"

#include "user/input.h"

#include <algorithm>
#include <map>

namespace dialogtest {

namespace {

constexpr UINT kRunAction = WM_USER + 77;
std::vector<std::function<void()>> pending;
HWND helper = nullptr;

LRESULT CALLBACK HelperProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == kRunAction && !pending.empty()) {
        std::function<void()> action = pending.front();
        pending.erase(pending.begin());
        action();
        return 0;
    }
    return DefWindowProc(w, m, wp, lp);
}

int KeyCode(const std::string& name) {
    static const std::map<std::string, int> names = {
        {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},
        {"SPACE", VK_SPACE},   {"F4", VK_F4},
    };
    auto it = names.find(name);
    if (it != names.end())
        return it->second;
    return name.size() == 1 ? name[0] : 0;
}

} // namespace

void PressKeys(const std::vector<std::string>& keys) {
    using win16::InputKey;
    using win16::KeyAction;
    if (keys.empty())
        return;
    std::string key = keys.front();
    std::vector<std::string> rest(keys.begin() + 1, keys.end());
    if (key.rfind("alt+", 0) == 0) {
        InputKey(VK_MENU, KeyAction::Down);
        InputKey(KeyCode(key.substr(4)), KeyAction::Down);
        InputKey(KeyCode(key.substr(4)), KeyAction::Up);
        InputKey(VK_MENU, KeyAction::Up);
    } else if (key.rfind("shift+", 0) == 0) {
        // The shift state is read when the key is handled: it stays down
        // until then.
        InputKey(VK_SHIFT, KeyAction::Down);
        rest.insert(rest.begin(), {key.substr(6), "shift-up"});
    } else if (key == "shift-up") {
        InputKey(VK_SHIFT, KeyAction::Up);
    } else {
        InputKey(KeyCode(key), KeyAction::Down);
        InputKey(KeyCode(key), KeyAction::Up);
    }
    // A key goes to the window that has the focus when it is pressed, so the
    // next one waits until this one has been handled.
    if (!rest.empty())
        RunFromLoop([rest] { PressKeys(rest); });
}

void ClickAt(int x, int y) {
    win16::InputMouseTo(x, y);
    win16::InputButton(win16::MouseButton::Left, win16::KeyAction::Down);
    win16::InputButton(win16::MouseButton::Left, win16::KeyAction::Up);
}

void RunFromLoop(std::function<void()> action) {
    if (!helper) {
        WNDCLASS c{};
        c.lpfnWndProc = HelperProc;
        c.lpszClassName = "DialogTestHelper";
        RegisterClass(&c);
        // Never shown, so it takes no part in activation.
        helper = CreateWindow("DialogTestHelper", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr);
    }
    pending.push_back(std::move(action));
    PostMessage(helper, kRunAction, 0, 0);
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> out;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w != helper)
            out.push_back(w);
    return out;
}

void DialogTest::SetUp() {
    before = TopLevelWindows();
}

void DialogTest::TearDown() {
    for (HWND w : TopLevelWindows())
        if (std::find(before.begin(), before.end(), w) == before.end())
            DestroyWindow(w);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    pending.clear();
}

} // namespace dialogtest
