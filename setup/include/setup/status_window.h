// The installer's modeless status window: what is being unpacked, where to,
// how large it is, and a progress bar. The user cannot close it; it goes
// away when the installation has succeeded or when the program ends.
#pragma once

#include <windows.h>

// The status window; null before it is created.
extern HWND statusDialog;

INT_PTR CALLBACK StatusDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
