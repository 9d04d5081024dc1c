// The shell's module-wide values and its start-up routine.
#include "shell/shell_values.h"

#include "foundation/window_text.h"

#include "resource_ids.h"

HWND mainWindow = nullptr;
int cursorHideCount = 0;
RECT mouseSquare = {0, 0, 0, 0};
WNDPROC previousAnimProc = nullptr;

void ShellStartup(HINSTANCE instance) {
    moduleInstance = instance;
    CachedText(&titleText, IDS_TITLE);
}
