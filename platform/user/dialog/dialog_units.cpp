// Dialog units for programs: the system font's base units, and the conversion
// of a rectangle in a dialog's units to its pixels, with the dialog's font.
#include "dialog_manager.h"
#include "dialog_state.h"

#include <windows.h>

using namespace win16;

DWORD WINAPI GetDialogBaseUnits(void) {
    int x = 0, y = 0;
    BaseUnits(nullptr, &x, &y);
    return DWORD(MAKELONG(x, y));
}

void WINAPI MapDialogRect(HWND dialog, RECT* rect) {
    DialogState* state = DialogStateOf(dialog);
    if (!state || !rect)
        return;
    rect->left = SHORT(MulDiv(rect->left, state->baseX, 4));
    rect->right = SHORT(MulDiv(rect->right, state->baseX, 4));
    rect->top = SHORT(MulDiv(rect->top, state->baseY, 8));
    rect->bottom = SHORT(MulDiv(rect->bottom, state->baseY, 8));
}
