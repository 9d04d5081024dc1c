// A small Win32 program the Wine tests drive the saver and the installer
// with, as the Display settings and the system would:
//   wintool texts TITLE          the texts of the visible top-level windows
//                                TITLE and of their controls, one a line
//                                (code page 1252)
//   wintool owned SCR            a window of its own, SCR /c:HWND, and
//                                whether the About box that comes is owned by it
//   wintool preview SCR SECONDS  a 152x112 window at (100, 100), SCR /p HWND
//                                in it; after 3 s the saver's child window,
//                                after SECONDS more the window destroyed: the
//                                saver's exit status
//   wintool profile              SCRNSAVE.EXE of SYSTEM.INI's [boot], read
//                                with the profile functions
//   wintool screensave           what the installer does last: the system
//                                starts the chosen saver
// Results go to stdout; the exit status is 0 when the step worked.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

BOOL CALLBACK PrintText(HWND window, LPARAM) {
    char text[512];
    GetWindowTextA(window, text, sizeof text);
    std::printf("%s\n", text);
    return TRUE;
}

struct TitleSearch {
    const char* title;
    int found;
};

BOOL CALLBACK PrintTitled(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TitleSearch*>(param);
    char title[256];
    GetWindowTextA(window, title, sizeof title);
    if (IsWindowVisible(window) && std::strcmp(title, search->title) == 0) {
        ++search->found;
        PrintText(window, 0);
        EnumChildWindows(window, PrintText, 0);
    }
    return TRUE;
}

int Texts(const char* title) {
    TitleSearch search{title, 0};
    EnumWindows(PrintTitled, reinterpret_cast<LPARAM>(&search));
    return search.found ? 0 : 1;
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, HBRUSH(GetStockObject(GRAY_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow(DWORD style, int x, int y, int w, int h) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WinToolWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowA("WinToolWindow", "Vorschau", style, x, y, w, h, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

void Pump(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const LONG left = LONG(end - GetTickCount());
        if (left <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left), QS_ALLINPUT);
    }
}

bool Start(const char* program, const char* arguments, PROCESS_INFORMATION* process) {
    char line[1024];
    std::snprintf(line, sizeof line, "\"%s\" %s", program, arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          process) != 0;
}

// Waits for the process while keeping this thread's windows answering.
DWORD WaitExit(HANDLE process, DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        if (LONG(end - GetTickCount()) <= 0)
            return 259;
        Pump(50);
    }
    DWORD status = 0;
    GetExitCodeProcess(process, &status);
    return status;
}

struct OwnedSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwned(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    char title[256];
    GetWindowTextA(window, title, sizeof title);
    if (std::strcmp(title, "Tarvelin BildschirmSchoner") == 0 && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

int Owned(const char* saver) {
    HWND owner = MakeWindow(WS_OVERLAPPEDWINDOW, 50, 50, 300, 200);
    char arguments[64];
    std::snprintf(arguments, sizeof arguments, "/c:%llu",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(owner)));
    PROCESS_INFORMATION process{};
    if (!Start(saver, arguments, &process))
        return 2;
    OwnedSearch search{owner, nullptr};
    for (int i = 0; i < 200 && !search.found; ++i) {
        Pump(50);
        EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.found)
        return 3;
    const bool owned = GetWindow(search.found, GW_OWNER) == owner;
    std::printf("%s\n", owned ? "owned" : "not owned");
    std::fflush(stdout);
    // The test ends the box with Enter; its status comes last.
    std::printf("%lu\n", WaitExit(process.hProcess, 30000));
    return owned ? 0 : 4;
}

int Preview(const char* saver, int seconds) {
    HWND window = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 152, 112);
    char arguments[64];
    std::snprintf(arguments, sizeof arguments, "/p %llu",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    PROCESS_INFORMATION process{};
    if (!Start(saver, arguments, &process))
        return 2;
    std::printf("started\n");
    std::fflush(stdout);
    DWORD early = WaitExit(process.hProcess, 3000);
    // The saver's window inside ours: its class and size.
    if (HWND child = GetWindow(window, GW_CHILD)) {
        char name[64];
        GetClassNameA(child, name, sizeof name);
        RECT r{};
        GetWindowRect(child, &r);
        std::printf("child %s %ldx%ld+%ld+%ld\n", name, r.right - r.left, r.bottom - r.top, r.left,
                    r.top);
    } else {
        std::printf("no child\n");
    }
    std::fflush(stdout);
    if (early == 259)
        early = WaitExit(process.hProcess, DWORD(seconds) * 1000);
    if (early != 259) {
        std::printf("ended early %lu\n", early);
        return 3;
    }
    DestroyWindow(window);
    const DWORD status = WaitExit(process.hProcess, 10000);
    std::printf("%lu\n", status);
    return status == 259 ? 4 : 0;
}

int Profile() {
    char value[MAX_PATH];
    GetPrivateProfileStringA("boot", "SCRNSAVE.EXE", "", value, sizeof value, "SYSTEM.INI");
    std::printf("%s\n", value);
    return value[0] ? 0 : 1;
}

int ScreenSave() {
    DefWindowProcA(GetDesktopWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "texts") == 0)
        return Texts(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "owned") == 0)
        return Owned(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "preview") == 0)
        return Preview(argv[2], std::atoi(argv[3]));
    if (argc >= 2 && std::strcmp(argv[1], "profile") == 0)
        return Profile();
    if (argc >= 2 && std::strcmp(argv[1], "screensave") == 0)
        return ScreenSave();
    std::fprintf(stderr,
                 "wintool: texts TITLE | owned SCR | preview SCR SECONDS | profile | screensave\n");
    return 2;
}
