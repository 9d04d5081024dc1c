// Linked with the kernel and the settings only: GDI's GetDeviceCaps is above
// them, so this call must stay undefined.
#include <windows.h>

namespace win16 {

int KernelAskingGdi() {
    return GetDeviceCaps(nullptr, BITSPIXEL);
}

} // namespace win16
