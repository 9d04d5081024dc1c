// The About box: centred on the screen, closed by OK, Enter, Escape or the
// system menu's Close.
#include "about_box.h"

#include "foundation/window_text.h"

int ShowAboutBox() {
    return DialogBox(moduleInstance, ABOUT_DIALOG, nullptr, AboutDlgProc);
}

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CentreWindow(dialog, nullptr);
        return FALSE; // the dialog manager's default focus stays
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(dialog, int(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}
