// The command lines Windows 95 and later start a saver with, turned into the
// ones the saver knows from Windows 3.1.
#pragma once

#include <windows.h>

struct SaverStart {
    char* line;   // what WinMain gets
    bool exitNow; // nothing to run (/a)
};

// /s: the saver. /c, /c:HWND: the About box (owned by HWND). /p HWND: the
// saver inside a child of HWND. /a: nothing, exit 0. Any other line as is.
SaverStart SaverLineStart(char* line);
