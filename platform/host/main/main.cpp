// The process entry point of every program built on the layer. It lives in a
// small static library linked into the program, because the program defines
// win16Program and WinMain while the layer itself is a shared library.
#include "host/host.h"

int main(int argc, char** argv) { return win16::HostMain(argc, argv, win16Program, WinMain); }
