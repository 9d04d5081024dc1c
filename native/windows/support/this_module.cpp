// The instance of the module (program or DLL) the calling code is linked
// into: the linker's symbol for the start of that module's image.
#include <win16/program.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

HINSTANCE Win16ThisModule(void) {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}
