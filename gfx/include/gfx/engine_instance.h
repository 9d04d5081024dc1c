// The module instance whose resources hold the engine's pictures and property
// table, and which owns the engine's window class. Every start-up routine of
// the engine receives it from Windows and records it here, so that objects
// created later (a bitmap object, the window class) find "the program's
// instance" without the program handing it to each of them.
#pragma once

#include <windows.h>

// Null until the first start-up routine of the engine has run.
HINSTANCE EngineInstance();
void SetEngineInstance(HINSTANCE instance);
