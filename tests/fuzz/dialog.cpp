// Fuzz target over dialog templates: the input is a template, parsed and,
// when it parses, made into a dialog with its font and controls on the
// headless display, then destroyed.
#include "fuzz_host.h"
#include "host/host.h"
#include "user/dialog/dialog_manager.h"

#include <windows.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    win16::DialogTemplate t;
    if (!win16::ParseDialogTemplate(bytes.data(), bytes.size(), &t))
        return 0;
    HWND dialog = win16::DialogFromTemplate(win16::HostInstance(), t, nullptr,
                                            fuzz::DialogProcedure, 0, win16::DialogMode::Modeless);
    if (dialog)
        DestroyWindow(dialog);
    return 0;
}
