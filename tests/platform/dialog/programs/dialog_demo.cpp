// The dialog demo, driven by host scripts: "/about" shows the About box as a
// modal dialog and prints the result of DialogBox and where its OK button
// is; "/status" shows the modeless status window (whose procedure swallows
// WM_CLOSE) with a stand-in "StatusBar" class, keeps it up for a second of
// the program's clock, says whether it is still open, and then beeps and
// asks a message box of several paragraphs over it, printing the button
// chosen.
#include "../dialog_test_ids.h"

#include <win16/program.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

const WIN16PROGRAM win16Program = {nullptr, nullptr, nullptr, nullptr};

namespace {

HINSTANCE instance;

void Centre(HWND window) {
    RECT r, screen;
    GetWindowRect(window, &r);
    GetWindowRect(GetDesktopWindow(), &screen);
    int x = (screen.left + screen.right + r.left - r.right) / 2;
    int y = (screen.top + screen.bottom + r.top - r.bottom) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        Centre(dialog);
        RECT ok, all;
        GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
        GetWindowRect(dialog, &all);
        std::printf("ok at %d %d\n", (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
        std::printf("dialog at %d %d %d %d\n", all.left, all.top, all.right, all.bottom);
        std::fflush(stdout);
        return FALSE;
    }
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(dialog, int(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK StatusProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_CLOSE:
        return TRUE; // the user cannot close the status window
    case WM_INITDIALOG:
        // The installer names its window at run time; the caption follows.
        SetWindowText(dialog, "Tarvelin BildschirmSchoner-Installation");
        Centre(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

// The stand-in progress bar: WM_USER + 4 sets the full scale, WM_USER + 2
// the filled part, drawn in the highlight colour.
LRESULT CALLBACK StatusBarProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_USER + 4:
        SetWindowLong(w, 0, LONG(lp));
        InvalidateRect(w, nullptr, TRUE);
        return 0;
    case WM_USER + 2:
        SetWindowLong(w, 4, LONG(lp));
        InvalidateRect(w, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        RECT r;
        GetClientRect(w, &r);
        FrameRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
        LONG full = GetWindowLong(w, 0), done = GetWindowLong(w, 4);
        if (full > 0) {
            RECT bar{SHORT(r.left + 1), SHORT(r.top + 1),
                     SHORT(r.left + 1 + MulDiv(r.right - r.left - 2, done, full)),
                     SHORT(r.bottom - 1)};
            HBRUSH blue = CreateSolidBrush(RGB(0, 0, 128));
            FillRect(dc, &bar, blue);
            DeleteObject(blue);
        }
        EndPaint(w, &ps);
        return 0;
    }
    default:
        return DefWindowProc(w, m, wp, lp);
    }
}

void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

const char paragraphs[] =
    "Installation erfolgreich beendet.\n\nDer Bildschirmschoner wurde in Ihr Windows - "
    "Verzeichnis kopiert.\n\nVerwenden Sie bitte das Symbol 'Desktop' aus der Systemsteuerung, "
    "um den ScreenSaver einzurichten und zu testen.\n\nHier k\xF6nnen Sie auch auf Wunsch ein "
    "neues Hintergrundbild w\xE4hlen.";

int Status() {
    WNDCLASS c{};
    c.lpfnWndProc = StatusBarProc;
    c.cbWndExtra = 8;
    c.hInstance = instance;
    c.lpszClassName = "StatusBar";
    RegisterClass(&c);
    HWND status = CreateDialog(instance, "Status", nullptr, StatusProc);
    if (!status)
        return 3;
    RECT r;
    GetWindowRect(status, &r);
    std::printf("status at %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
    SetDlgItemText(status, IDC_ARCHIVE, "C:\\INST\\TARVELIN.ARJ");
    SetDlgItemText(status, IDC_FILE, "C:\\WINDOWS\\TARVELIN.SCR");
    SetDlgItemText(status, IDC_BYTES, "123 Byte");
    SendDlgItemMessage(status, IDC_GAUGE, WM_USER + 4, 0, 200);
    SendDlgItemMessage(status, IDC_GAUGE, WM_USER + 2, 0, 120);
    DWORD start = GetCurrentTime();
    while (GetCurrentTime() - start < 1000)
        Pump();
    std::printf("status %s\n", IsWindow(status) && IsWindowVisible(status) ? "open" : "closed");
    // The installer beeps before each of its boxes.
    MessageBeep(MB_ICONINFORMATION);
    int answer = MessageBox(status, paragraphs, "Tarvelin BildschirmSchoner-Installation",
                            MB_ICONINFORMATION | MB_OKCANCEL);
    std::printf("message box %d\n", answer);
    DestroyWindow(status);
    return 0;
}

} // namespace

int PASCAL WinMain(HINSTANCE self, HINSTANCE, LPSTR commandLine, int) {
    instance = self;
    if (std::strstr(commandLine, "/status"))
        return Status();
    int result = DialogBox(instance, "config", nullptr, AboutProc);
    std::printf("dialog %d\n", result);
    return 0;
}
