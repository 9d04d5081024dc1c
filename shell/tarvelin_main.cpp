// tarvelin's entry point: one instance at a time, then the command line.
#include "about_box.h"
#include "shell/blanking_window.h"
#include "shell/command_line.h"

#include <win16/program.h>
#include <windows.h>

namespace {

void About(void*) {
    ShowAboutBox();
}
void Saver(void*) {
    RunSaver();
}

} // namespace

int PASCAL WinMain(HINSTANCE, HINSTANCE previous, LPSTR commandLine, int) {
    if (previous)
        return 1;
    WalkCommandLine(commandLine, CommandActions{About, Saver, nullptr});
    return 0;
}
