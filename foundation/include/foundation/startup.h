// The library's start-up and exit routines, which each program lists in its
// start-up and exit tables (<win16/program.h>): start-up caches the
// well-known directories, seeds the random generator and loads the
// environment strings; shut-down undoes it in reverse.
#pragma once

#include <windows.h>

void FoundationStartup(HINSTANCE instance);
void FoundationShutdown(HINSTANCE instance);
