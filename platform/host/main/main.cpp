// The process entry point of every program built on the layer. It lives in a
// small static library linked into the program, because the program defines
// win16Program and WinMain while the layer itself is a shared library.
#include "host/host.h"

// A program may leave out its usage text; its version comes from the build.
extern "C" const char win16ProgramUsage[] __attribute__((weak));
extern "C" const char win16ProgramVersion[] __attribute__((weak));

int main(int argc, char** argv) {
    return win16::HostMain(argc, argv, win16Program, WinMain,
                           win16::ProgramTexts{win16ProgramUsage, win16ProgramVersion});
}
