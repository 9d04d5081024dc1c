// The installer's message boxes: one formatting routine that takes a format
// text or a string-table id, splits an optional caption off the front of the
// result at a byte 7, beeps as `beepSetting` says and shows the box, and
// short forms with the styles the installer uses.
#pragma once

#include <windows.h>

#include <cstdint>

// Text size of a formatted box, the terminating zero included.
constexpr int MESSAGE_BOX_BUFFER = 512;
// Size of the buffer a string-table format is loaded into.
constexpr int MESSAGE_FORMAT_BUFFER = 256;

// 1: every box is preceded by MessageBeep with its style; 2: the next box
// beeps, later ones do not; 0: no beep.
extern std::int16_t beepSetting;

// `format` is a format text, or a string-table id made with MAKEINTRESOURCE.
int MessageBoxF(HWND owner, UINT style, LPCSTR format, ...);
int MessageBoxOk(HWND owner, LPCSTR format, ...);
int MessageBoxError(HWND owner, LPCSTR format, ...);
int MessageBoxInfo(HWND owner, LPCSTR format, ...);
int MessageBoxInfoCancel(HWND owner, LPCSTR format, ...);
int MessageBoxYesNo(HWND owner, LPCSTR format, ...);
