// The program's entry point on Windows: the C runtime calls main, which runs
// the program's start-up tables, WinMain and the exit tables in the order the
// Linux host keeps (system start-up after ordinary, system exit before
// ordinary). A saver (a .SCR file) first reads the command lines of Windows 95
// and later (saver_lines.cpp).
#include "idle.h"
#include "saver_lines.h"

#include <win16/program.h>

#include <cstring>

namespace {

void Run(const WIN16ROUTINE* table, HINSTANCE instance) {
    for (; table && *table; ++table)
        (*table)(instance);
}

// The command line after the program's name, as Windows hands it to WinMain.
char* CommandTail() {
    char* p = GetCommandLineA();
    if (*p == '"') {
        ++p;
        while (*p && *p != '"')
            ++p;
        if (*p)
            ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

bool IsSaverFile(HINSTANCE instance) {
    char name[MAX_PATH];
    const DWORD n = GetModuleFileNameA(instance, name, sizeof name);
    return n >= 4 && n < sizeof name && lstrcmpiA(name + n - 4, ".scr") == 0;
}

} // namespace

int main() {
    HINSTANCE instance = Win16ThisModule();
    char* line = CommandTail();
    if (IsSaverFile(instance)) {
        SaverStart start = SaverLineStart(line);
        if (start.exitNow)
            return 0;
        line = start.line;
        IdlePacing(true);
    }
    Run(win16Program.startupOrdinary, instance);
    Run(win16Program.startupSystem, instance);
    const int status = WinMain(instance, nullptr, line, SW_SHOWDEFAULT);
    Run(win16Program.exitSystem, instance);
    Run(win16Program.exitOrdinary, instance);
    return status;
}
