// The status window's procedure.
#include "setup/status_window.h"

#include "foundation/window_text.h"

HWND statusDialog = nullptr;

INT_PTR CALLBACK StatusDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_CLOSE:
        // Closing it (Alt+F4, the system menu) would leave the extraction
        // without its window: the request is swallowed.
        return TRUE;
    case WM_INITDIALOG:
        SetWindowText(dialog, titleText);
        // It has no owner, so this centres it on the screen.
        CentreWindow(dialog, nullptr);
        return FALSE;
    default:
        return FALSE;
    }
}
