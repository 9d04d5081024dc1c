// The layer's demo for `make run`: a window that shows what the kernel
// services see (its own DOS path, the Windows directory, the clocks, a
// profile entry that counts the runs) and moves a square across the screen
// in the idle time of its message loop. A key or a click ends it, and so do
// 30 seconds.
#include <toolhelp.h>
#include <win16/program.h>
#include <windows.h>

#include <cstring>

const WIN16PROGRAM win16Program = {nullptr, nullptr, nullptr, nullptr};

namespace {

HINSTANCE instance;
UINT runs;
int squareX;

void Line(HDC dc, int y, const char* text) {
    TextOut(dc, 16, y, text, lstrlen(text));
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    char text[300], buffer[260];
    LoadString(instance, 1, text, sizeof text);
    Line(dc, 16, text);
    LoadString(instance, 2, text, sizeof text);
    Line(dc, 36, text);
    GetModuleFileName(instance, buffer, sizeof buffer);
    wsprintf(text, "Programm: %s", buffer);
    Line(dc, 66, text);
    GetWindowsDirectory(buffer, sizeof buffer);
    wsprintf(text, "Windows-Verzeichnis: %s, Start Nummer %u", buffer, runs);
    Line(dc, 86, text);
    TIMERINFO info{sizeof(TIMERINFO), 0, 0};
    TimerCount(&info);
    wsprintf(text, "TimerCount: %lu ms, BIOS: %lu Ticks", info.dwmsSinceStart,
             Win16BiosTickCount());
    Line(dc, 106, text);
    RECT square;
    SetRect(&square, squareX, 140, squareX + 40, 180);
    FillRect(dc, &square, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EndPaint(window, &ps);
}

LRESULT CALLBACK DemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

int PASCAL WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
    instance = inst;
    runs = GetPrivateProfileInt("Demo", "Runs", 0, "DEMO.INI") + 1;
    char text[16];
    wsprintf(text, "%u", runs);
    WritePrivateProfileString("Demo", "Runs", text, "DEMO.INI");

    WNDCLASS wc;
    std::memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "Win16Demo";
    RegisterClass(&wc);
    char title[64];
    LoadString(inst, 1, title, sizeof title);
    HWND window =
        CreateWindow("Win16Demo", title, WS_OVERLAPPEDWINDOW, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                     GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, inst, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    DWORD start = GetCurrentTime(), last = start;
    MSG msg;
    for (;;) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return int(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        DWORD now = GetCurrentTime();
        if (now - start > 30000) {
            DestroyWindow(window);
            continue;
        }
        if (now - last >= 40) {
            last = now;
            squareX = int((now - start) / 5 % 600);
            InvalidateRect(window, nullptr, FALSE);
            UpdateWindow(window);
        }
    }
}
