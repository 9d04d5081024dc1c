// The module calls of KERNEL: the program's file as a DOS path, its module
// handle by name and its usage count.
#include "codepage.h"
#include "module.h"

#include <cstring>

using namespace win16;

int WINAPI GetModuleFileName(HINSTANCE instance, LPSTR name, int size) {
    Module* m = ModuleOf(instance);
    if (!m || !name || size <= 0)
        return 0;
    size_t n = m->dosPath.size() < size_t(size - 1) ? m->dosPath.size() : size_t(size - 1);
    std::memcpy(name, m->dosPath.data(), n);
    name[n] = 0;
    return int(n);
}

HMODULE WINAPI GetModuleHandle(LPCSTR moduleName) {
    Module* m = ProgramModule();
    if (!m || !moduleName)
        return nullptr;
    // The module name, or a file name whose last part names it.
    std::string name = moduleName;
    name = name.substr(name.find_last_of("\\/:") + 1);
    size_t dot = name.find('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return EqualNoCase1252(name, m->name) ? m->instance : nullptr;
}

int WINAPI GetModuleUsage(HINSTANCE instance) {
    return ModuleOf(instance) ? 1 : 0;
}
