// DefDlgProc, the window procedure of the dialog class: the dialog
// procedure sees every message first; what it leaves (returns FALSE for)
// gets the dialog manager's defaults, and the rest DefWindowProc's.
#include "dialog_manager.h"

namespace win16 {

namespace {

// Messages whose answer is the dialog procedure's own value, not just "handled".
bool AnswersWithValue(UINT message) {
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

void SetDefaultButton(HWND dialog, DialogState* state, WORD id) {
    // The old default button becomes an ordinary one, the new one gets the
    // thicker frame.
    if (state->hasDefault)
        if (HWND old = GetDlgItem(dialog, state->defaultId))
            if (SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    state->defaultId = id;
    state->hasDefault = true;
    if (HWND now = GetDlgItem(dialog, id))
        if (SendMessage(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)
            SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT EraseBackground(HWND dialog, HDC dc) {
    if (!dc)
        return 0;
    HBRUSH brush =
        HBRUSH(SendMessage(dialog, WM_CTLCOLOR, WPARAM(dc), MAKELPARAM(0, CTLCOLOR_DLG)));
    if (!brush)
        brush = HBRUSH(GetStockObject(WHITE_BRUSH));
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT Defaults(HWND dialog, DialogState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return EraseBackground(dialog, HDC(wParam));
    case WM_CLOSE:
        // Closing through the system menu or Alt+F4 is the Cancel button.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    LPARAM(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_SETFONT:
        state->font = HFONT(wParam);
        return 0;
    case WM_GETFONT:
        return LRESULT(state->font);
    case DM_GETDEFID:
        return state->hasDefault ? MAKELONG(state->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        SetDefaultButton(dialog, state, WORD(wParam));
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                state->focusSave = focus;
            return 0;
        }
        if (state->focusSave && IsWindow(state->focusSave) && IsChild(dialog, state->focusSave)) {
            SetFocus(state->focusSave);
            return 0;
        }
        return DefWindowProc(dialog, message, wParam, lParam);
    case WM_KEYDOWN:
        // With the focus on the dialog itself the keys arrive here even in a
        // loop without IsDialogMessage.
        if (DialogKey(dialog, dialog, wParam))
            return 0;
        return DefWindowProc(dialog, message, wParam, lParam);
    case WM_GETDLGCODE:
        return 0;
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

} // namespace

} // namespace win16

using namespace win16;

LRESULT WINAPI DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = DialogStateOf(dialog);
    if (!state)
        return DefWindowProc(dialog, message, wParam, lParam);
    if (state->proc) {
        INT_PTR handled = state->proc(dialog, message, wParam, lParam);
        if (message == WM_NCDESTROY || !IsWindow(dialog)) {
            DialogStateDelete(dialog);
            return DefWindowProc(dialog, message, wParam, lParam);
        }
        state = DialogStateOf(dialog);
        if (!state)
            return handled;
        if (handled)
            return AnswersWithValue(message) ? LRESULT(handled) : LRESULT(TRUE);
        if (message == WM_INITDIALOG)
            return FALSE;
    }
    if (message == WM_NCDESTROY) {
        DialogStateDelete(dialog);
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    return Defaults(dialog, state, message, wParam, lParam);
}
