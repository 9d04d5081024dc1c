// Fuzz target over resource files: the input is a .res image. What the
// build's resource check accepts becomes the program's resources, and the
// layer's and the picture loader's run-time readers use every entry: string
// tables, icons and cursors (loaded and drawn), bitmaps and dialogs.
#include "fuzz_host.h"
#include "gfx/dib_loader.h"
#include "gfx/palette.h"
#include "host/host.h"
#include "kernel/module.h"
#include "kernel/res_format.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

LPCSTR NameOf(const win16::ResId& id, std::string* text) {
    if (id.isId)
        return MAKEINTRESOURCE(id.id);
    text->clear();
    for (char16_t c : id.text)
        *text += char(c < 0x100 ? c : '?');
    return text->c_str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    std::vector<win16::ResEntry> entries;
    std::string error;
    if (!win16::ParseResFile(bytes.data(), bytes.size(), &entries, &error) ||
        !win16::CheckResContents(entries, &error))
        return 0;
    win16::Module* module = win16::ProgramModule();
    std::vector<win16::ResEntry> saved = module->resources;
    win16::ModuleReleaseResourceHandles(module);
    module->resources = entries;
    module->resourceHandles.assign(entries.size(), 0);
    module->iconHandles.assign(entries.size(), 0);
    HINSTANCE instance = win16::HostInstance();
    HDC screen = GetDC(nullptr);
    std::string name;
    for (const win16::ResEntry& e : entries) {
        if (!e.type.isId)
            continue;
        LPCSTR n = NameOf(e.name, &name);
        switch (e.type.id) {
        case win16::kRtString: {
            char text[256];
            for (UINT i = 0; i < 16 && e.name.isId; ++i)
                LoadString(instance, UINT((e.name.id - 1u) * 16u + i), text, sizeof text);
            break;
        }
        case win16::kRtGroupIcon:
            DrawIcon(screen, 3, 5, LoadIcon(instance, n));
            break;
        case win16::kRtGroupCursor:
            LoadCursor(instance, n);
            break;
        case win16::kRtBitmap:
            if (e.name.isId) {
                Palette palette;
                DeleteObject(LoadDibBitmap(instance, e.name.id, palette));
            }
            break;
        case win16::kRtDialog:
            if (HWND dialog = CreateDialogParam(instance, n, nullptr, fuzz::DialogProcedure, 0))
                DestroyWindow(dialog);
            break;
        default:
            break;
        }
    }
    ReleaseDC(nullptr, screen);
    win16::ModuleReleaseResourceHandles(module);
    module->resources = saved;
    module->resourceHandles.assign(saved.size(), 0);
    module->iconHandles.assign(saved.size(), 0);
    return 0;
}
