// The About box the option c shows instead of a settings dialog.
#pragma once

#include <windows.h>

constexpr char ABOUT_DIALOG[] = "config";

// Modal, without owner; the dialog's result once it is closed.
int ShowAboutBox();
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
